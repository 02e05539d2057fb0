/*
 * Maps a mode number to a program path and runs that program inside run(), leaving the result and
 * the failure text in members.
 */
#include "shell/ExternProcessThread.h"

#include <QDir>

ExternProcessThread::ExternProcessThread(QObject* parent)
    : QThread(parent)
{
}

ExternProcessThread::~ExternProcessThread()
{
    // run() writes to members of this object, so destruction blocks until the program has ended.
    wait();
}

void ExternProcessThread::SetMode(qint32 mode)
{
    m_nMode = mode;
}

QString ExternProcessThread::ProgramOfMode(qint32 mode)
{
    static const char* const kNames[] = {"Pellinor", "Teslund", "Brackwell", "ts_calibrate"};
    if (mode < 0 || mode >= int(sizeof kNames / sizeof kNames[0]))
        return QString();
    return QStringLiteral("%1/%2").arg(QDir::currentPath(), QLatin1String(kNames[mode]));
}

void ExternProcessThread::run()
{
    // Cleared first, so that a mode without a program does not leave the previous run's result.
    m_result = S_ProgramResult();
    m_strFailure.clear();
    const QString program = ProgramOfMode(m_nMode);
    if (program.isEmpty())
        return;
    m_result = ProgramRunner::Run(program);
    if (!m_result.Succeeded())
        m_strFailure = ProgramRunner::FailureText(program, m_result);
}
