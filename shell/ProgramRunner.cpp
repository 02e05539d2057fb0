#include "shell/ProgramRunner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QTimer>

namespace ProgramRunner {

namespace {

QMutex& Lock()
{
    static QMutex lock;
    return lock;
}

Runner& Installed()
{
    static Runner runner;
    return runner;
}

} // namespace

S_ProgramResult Run(const QString& program, const QStringList& args)
{
    Runner runner;
    {
        // The worker thread runs programs too.
        QMutexLocker lock(&Lock());
        runner = Installed();
    }
    return runner ? runner(program, args) : RunProcess(program, args);
}

void SetRunner(Runner runner)
{
    QMutexLocker lock(&Lock());
    Installed() = std::move(runner);
}

S_ProgramResult RunProcess(const QString& program, const QStringList& args, int timeoutMs)
{
    const int kStartMs = 10000;
    const int kEndMs = 3000;
    S_ProgramResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, args);
    if (!process.waitForStarted(kStartMs)) {
        qWarning("cannot start %s: %s", qPrintable(program), qPrintable(process.errorString()));
        process.kill();
        process.waitForFinished(kEndMs);
        return result;
    }
    result.started = true;

    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop,
                     &QEventLoop::quit);
    limit.start(timeoutMs);
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process.state() != QProcess::NotRunning) {
        qWarning("%s did not end within %d ms: ended", qPrintable(program), timeoutMs);
        result.timedOut = true;
        process.kill();
        process.waitForFinished(kEndMs);
        return result;
    }
    result.crashed = process.exitStatus() != QProcess::NormalExit;
    result.exitCode = process.exitCode();
    if (!result.Succeeded())
        qWarning("%s ended with %s %d", qPrintable(program),
                 result.crashed ? "a crash, code" : "exit code", result.exitCode);
    return result;
}

QString FailureText(const QString& program, const S_ProgramResult& result)
{
    if (!result.started)
        return QCoreApplication::translate("ProgramRunner", "程序%1未安装或无法启动").arg(program);
    if (result.timedOut)
        return QCoreApplication::translate("ProgramRunner", "程序%1运行超时，已被终止").arg(program);
    if (result.crashed)
        return QCoreApplication::translate("ProgramRunner", "程序%1异常退出").arg(program);
    return QCoreApplication::translate("ProgramRunner", "程序%1执行失败，返回码%2")
        .arg(program)
        .arg(result.exitCode);
}

} // namespace ProgramRunner
