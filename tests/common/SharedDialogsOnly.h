#pragma once
// An OperatorWatch that also closes a DlgTip or DlgConfirm a page opens of
// its own (not through ShowOperatorTip or AskOperatorConfirm), its text
// kept in `stray.texts`: a row reads that its page showed one, rather than
// waiting for an answer nobody gives.

#include "OperatorWatch.h"
#include "tests/common/StrayTipDialogs.h"

class SharedDialogsOnly : public OperatorWatch
{
public:
    using OperatorWatch::OperatorWatch;
    StrayTipDialogs stray;
};
