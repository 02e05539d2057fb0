#pragma once
// The production record of one run: what was run, when, and how many boards
// and components were placed, in total and per material stack.

#include "program/StackIds.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>

struct S_Statistic
{
    QString workFile;    // file name of the work file, without a directory
    QDateTime loadTime;  // when the work file was loaded
    QDateTime endTime;   // when it was unloaded
    quint32 numPCB = 0;  // boards
    quint32 numEC = 0;   // components
    // Entry n counts the components taken from stack n (StackIds::IsCounted)
    // and is stored in column "ST<n>"; entry 0 stays 0.
    std::array<quint32, StackIds::kRecords> ST{};
    QString remark;
};
