#pragma once
// One controller parameter as a parameter list page holds it: the caption,
// the dictionary key and what the dictionary says of it. Built once, when
// the page is built (ParamRows::Add).

#include "core/ParamInfo.h"

#include <boost/any.hpp>

#include <QString>
#include <QtGlobal>

struct ParamItem
{
    QString label;        // caption (translated page text plus suffix)
    QString key;          // dictionary name, e.g. "OriginDevX"
    QString unit;         // unit text ("mm", "%", ...) or empty
    boost::any value = 0; // unused by the list pages; kept for the callers
    quint32 type = 0;     // ParamValue type code, 0 when the key is unknown
    quint32 decimals = 0; // shown value = stored integer x 10^-decimals
    quint32 table = 0;    // parameter table id
    S_ParamRange range;   // maximum, minimum in shown units
    quint32 offset = 0;   // byte offset in the table copy
    quint32 size = 1;     // byte size of the value
};
