#pragma once
// Ends and starts the operator program, so the download tool has the
// serial port to itself while it runs. Both go through QProcess with an
// argument list; ending matches the exact process name and only processes
// of the same user.

#include <QString>

class SmtControl
{
public:
    virtual ~SmtControl() = default;
    // Ends every running operator program of this user and waits for that.
    virtual void EndSmt() = 0;
    // Starts the operator program of the directory `dir` there.
    virtual void StartSmt(const QString& dir) = 0;
};

class SmtProcess : public SmtControl
{
public:
    explicit SmtProcess(const QString& name = QStringLiteral("smt"));

    void EndSmt() override;
    void StartSmt(const QString& dir) override;

    // The arguments of the end command: forced, exact name, same user.
    QStringList EndArguments() const;

private:
    QString m_name;
};
