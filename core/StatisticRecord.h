#pragma once
// The production record of one run: what was run, when, and how many boards
// and components were placed, in total and per material stack.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>

struct S_Statistic
{
    // Entry n counts the components taken from stack n (1 to 99) and is
    // stored in column "ST<n>"; entry 0 stays 0. Stack 100 has no count.
    static constexpr int kStackCount = 100;

    QString workFile;    // file name of the work file, without a directory
    QDateTime loadTime;  // when the work file was loaded
    QDateTime endTime;   // when it was unloaded
    quint32 numPCB = 0;  // boards
    quint32 numEC = 0;   // components
    std::array<quint32, kStackCount> ST{};
    QString remark;
};
