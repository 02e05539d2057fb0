#pragma once
// Runs one program of the working directory on its own thread and waits
// for it: mode 0 the file-conversion program, 1 the update program, 2 the
// firmware download program, 3 the touch-screen calibration tool; any
// other mode runs nothing. Set the mode before starting the thread; the
// result is readable once it has finished.

#include "shell/ProgramRunner.h"

#include <QThread>

class ExternProcessThread : public QThread
{
    Q_OBJECT

public:
    explicit ExternProcessThread(QObject* parent = nullptr);
    ~ExternProcessThread() override;

    void SetMode(qint32 mode);
    // The program of a mode ("<current directory>/<name>"); empty for a
    // mode without one.
    static QString ProgramOfMode(qint32 mode);

    // The last run; `started` stays false when nothing ran.
    S_ProgramResult Result() const { return m_result; }
    // The operator's message of a failed run; empty when it succeeded or
    // nothing ran.
    QString FailureText() const { return m_strFailure; }

protected:
    void run() override;

private:
    qint32 m_nMode = -1;
    S_ProgramResult m_result;
    QString m_strFailure;
};
