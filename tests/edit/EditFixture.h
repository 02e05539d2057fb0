#pragma once
// What the program edit tests share: an offline machine with the built
// parameter dictionary, a main window on its home page, programs written
// into Files/ of the scratch working directory, a recorder of the messages
// the program files report, and the texts of the dialogs that open.

#include "core/Machine.h"
#include "core/base/MessageSink.h"
#include "program/ProgramFileEditMgr.h"
#include "program/StackIds.h"
#include "shell/DlgConfirm.h"
#include "shell/DlgTip.h"
#include "shell/FormSmt.h"
#include "shell/OperatorDialogBoxes.h"
#include "tests/common/ModalDriver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>

namespace EditFixture {

// Keeps what the program and stack files tell the operator.
class RecordingSink : public MessageSink
{
public:
    void ShowConfirmation(const QString& text) override { messages << text; }
    void ShowConfirmationInfo(const QString& text) override { messages << text; }
    QStringList messages;
};

inline QString DialogText(QWidget* dlg)
{
    if (auto* tip = qobject_cast<DlgTip*>(dlg))
        return tip->m_strText;
    if (auto* confirm = qobject_cast<DlgConfirm*>(dlg))
        return confirm->m_strText;
    QString text;
    for (QLabel* l : dlg->findChildren<QLabel*>())
        text += l->text();
    return text;
}

// Answers the next dialog with `key`, keeping its text.
inline ModalDriver::Pending AnswerKeeping(QString* text, const QString& key = QStringLiteral("确定"))
{
    return ModalDriver::WhenModal([text, key](QWidget* dlg) {
        *text = DialogText(dlg);
        ModalDriver::Press(dlg, key);
    });
}

// Types `entry` on the next keypad or keyboard and confirms it; the tip that
// may follow is answered and its text kept in `tip`.
inline ModalDriver::Pending TypeAndConfirm(const QString& entry, QString* tip = nullptr)
{
    return ModalDriver::WhenModal([entry, tip](QWidget* dlg) {
        if (QLineEdit* line = ModalDriver::Entry(dlg))
            line->clear();
        ModalDriver::Type(dlg, entry);
        if (tip)
            AnswerKeeping(tip);
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
}

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file without its DATE and TIME lines.
inline QByteArray WithoutStamp(const QByteArray& bytes)
{
    QByteArray out;
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.startsWith("DATE,") && !line.startsWith("TIME,"))
            out += line + '\n';
    }
    return out;
}

// A program of `ec` components, `st` stacks (ids 1.., the last `trays` of
// them IC-tray stacks 60..) and panels: `pb` boards of a coordinate list,
// or, with `array`, a 4 x 4 array with `pb` skipped boards.
inline void WriteProgram(const QString& name, int ec, int st, int trays, int pb, bool array)
{
    ProgramFileEditMgr p;
    p.SetProgramFileName(name);
    for (int i = 0; i < st; ++i) {
        p.AddRecord(TABLE_ST, -1);
        S_Station s;
        p.GetStackRecord(s, i);
        s.ID = i < st - trays ? i + 1 : StackIds::kFirstIcTray + (i - (st - trays));
        s.Note = QStringLiteral("ST%1").arg(s.ID);
        p.SetStackRecord(s, i);
        if (StackIds::IsIcTray(s.ID))
            p.AddIcTray(s.ID);
    }
    for (int i = 0; i < ec; ++i) {
        p.AddRecord(TABLE_EC, -1);
        S_EComponent c;
        p.GetEcRecord(c, i);
        c.X = 1000 + 100 * i;
        c.Y = 2000 + 50 * i;
        c.STNo = 1;
        c.SetExplain(QStringLiteral("R%1").arg(i + 1));
        c.SetNote(QStringLiteral("ST1"));
        p.SetEcRecord(c, i);
    }
    if (array) {
        p.SetPanelType(PANEL_ARRAY);
        S_Panel def;
        p.GetPanelRecord(def, 0);
        def.X = 5000;
        def.Y = 4000;
        def.NumX = 4;
        def.NumY = 4;
        p.SetPanelRecord(def, 0);
        for (int i = 0; i < pb; ++i)
            p.AddRecord(TABLE_PB, i + 2);
    } else {
        p.SetPanelType(PANEL_COORD);
        for (int i = 1; i < pb; ++i)
            p.AddRecord(TABLE_PB, -1);
    }
    QVERIFY(p.WriteProgramFileInfo(name));
}

// The machine and the main window of one test.
class Bench
{
public:
    bool Open()
    {
        QDir(QStringLiteral("Files")).removeRecursively();
        QDir(QStringLiteral("SysParams")).removeRecursively();
        QFile::remove(QStringLiteral("Files"));
        QFile::remove(QStringLiteral("SysParams"));
        if (!QDir().mkpath(QStringLiteral("Files")) || !QDir().mkpath(QStringLiteral("SysParams")))
            return false;
        SetMessageSink(&sink);
        qputenv("SMT_SIM_CAMERA", "1");
        g_pMachine = new Machine;
        if (g_pMachine->LoadParamInfo(QStringLiteral(SMT_BINARY_DIR "/smt_param.db")) != 0)
            return false;
        // The pages' tips and questions, as the program's start-up installs
        // them before it builds the window.
        RegisterOperatorDialogBoxes();
        window = new FormSmt;
        g_pFormSmt = window;
        window->setWindowModality(Qt::NonModal);
        window->m_bResetRequest = false;
        window->show();
        window->GoHome();
        return true;
    }

    void Close()
    {
        ModalDriver::CancelAll();
        delete window;
        window = nullptr;
        g_pFormSmt = nullptr;
        SetOperatorDialogs(nullptr);
        delete g_pMachine;
        g_pMachine = nullptr;
        SetMessageSink(nullptr);
    }

    // A fresh edit manager read from the file, as the work-file page's
    // Edit key makes it.
    ProgramFileEditMgr* Edit(const QString& name)
    {
        delete g_pMachine->m_pEditMgr;
        g_pMachine->m_pEditMgr = new ProgramFileEditMgr(name, false);
        return g_pMachine->m_pEditMgr;
    }

    ProgramFileEditMgr* Program() const { return g_pMachine->m_pEditMgr; }

    FormSmt* window = nullptr;
    RecordingSink sink;
};

} // namespace EditFixture
