// The screens as the operator sees them, in each language: the program
// started as main starts it with that language in smt.ini, against the
// simulated controller and with every page registered. Pictures of the
// self-check, the reset question, the home page, the pages whose keys lead
// into other folders or show the machine's state, the settings gate's
// keypad, the restart dialog and the help dialog go to <build>/screens/ as
// <name>_<language>.png.

#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MachineCommTest.h"
#include "core/ParamDictionary.h"
#include "core/SystemSettings.h"
#include "core/base/Tool.h"
#include "params/FormParamSetSysAdvance.h"
#include "shell/AeroButton.h"
#include "shell/DlgParamNumSet.h"
#include "shell/DlgResetConfirm.h"
#include "shell/DlgSysRestartSet.h"
#include "shell/FormSmt.h"
#include "shell/FormSysSet.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "tests/app/ProgramStart.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/ScreenTranslator.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimManual.h"
#include "tools/ctrlsim/SimSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

namespace {

// The serial device of a machine's panel computer.
const char kMachinePort[] = "/dev/ttyS0";

void CopyIn(const QString& from)
{
    const QString to = QFileInfo(from).fileName();
    QFile::remove(to);
    QVERIFY2(QFile::copy(from, to), qPrintable(from));
}

bool Save(QWidget* w, const QString& name, const QString& language)
{
    QCoreApplication::processEvents();
    return w->grab().save(QStringLiteral(SMT_BINARY_DIR "/screens/%1_%2.png").arg(name, language));
}

// Pictures the self-check as it appears: against the simulated controller
// it is over before a modal watcher would see it.
class SelfCheckPicture : public QObject
{
public:
    explicit SelfCheckPicture(const QString& language) : m_language(language) { qApp->installEventFilter(this); }
    ~SelfCheckPicture() override { qApp->removeEventFilter(this); }
    bool saved = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !saved && watched->inherits("dlgMachineCheck")) {
            auto* dlg = static_cast<QWidget*>(watched);
            QCoreApplication::sendPostedEvents(dlg, QEvent::LayoutRequest);
            saved = dlg->grab().save(
                QStringLiteral(SMT_BINARY_DIR "/screens/dlgMachineCheck_%1.png").arg(m_language));
        }
        return false;
    }

private:
    QString m_language;
};

} // namespace

class TestOperatorScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void screens_data();
    void screens();
};

void TestOperatorScreens::initTestCase()
{
    qputenv("SMT_SIM_CAMERA", "1");
    CopyIn(QStringLiteral(SMT_BINARY_DIR "/smt_param.db"));
    for (const QString& language : ScreenTranslator::Languages())
        CopyIn(QStringLiteral(SMT_BINARY_DIR "/translations/smt_%1.qm").arg(language));
    CopyIn(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss"));
    QVERIFY(QDir().mkpath(QStringLiteral(SMT_BINARY_DIR "/screens")));
}

void TestOperatorScreens::screens_data()
{
    ScreenTranslator::AddLanguageRows();
}

void TestOperatorScreens::screens()
{
    QFETCH(QString, language);
    WriteStartLanguage(ScreenTranslator::LanguageId(language));
    // The controller of a set-up machine, as `make run` starts it.
    CtrlSim sim;
    ParamDictionary dictionary;
    QCOMPARE(dictionary.Load(QStringLiteral("smt_param.db")), 0);
    sim.Tables().SizeFrom(dictionary);
    SimSettings::FillSystemTable(sim.Tables(), dictionary);
    QTranslator translator;
    S_SystemSettings settings;
    QVERIFY(StartProgramSettings(sim, translator, &settings));
    QCOMPARE(g_nLanguage, ScreenTranslator::LanguageId(language));

    // The self-check, then the reset question, each pictured as it opens.
    SelfCheckPicture selfCheck(language);
    QStringList dialogs;
    bool saved = true;
    std::function<void()> picture = [&]() {
        ModalDriver::WhenModal([&](QWidget* dlg) {
            const QString name = QString::fromLatin1(dlg->metaObject()->className());
            dialogs << name;
            saved = Save(dlg, name, language) && saved;
            if (qobject_cast<DlgResetConfirm*>(dlg))
                dlg->findChild<AeroButton*>()->click();
            else
                picture();
        });
    };
    picture();
    CreateMainWindow(settings);
    QPointer<FormSmt> window = g_pFormSmt;
    const auto closeDown = qScopeGuard([&] {
        ModalDriver::CancelAll();
        if (window)
            window->close();
        QTRY_VERIFY(window.isNull());
        QCoreApplication::removeTranslator(&translator);
        QFile::remove(QStringLiteral("smt.ini"));
    });
    QCOMPARE(dialogs, QStringList({QStringLiteral("DlgResetConfirm")}));
    QVERIFY(saved);
    QVERIFY(selfCheck.saved);
    QVERIFY(g_bOnline);

    SimMachine controller(sim);
    SimManualCommands numbers;
    numbers.toOrigin = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdToOrigZeroV"), 50));
    SimManual manual(sim, controller, numbers);
    SimSettings switches(sim, controller, SimSettings::Switches(dictionary));
    QTRY_VERIFY(!g_pFormSmt->m_bResetRequest);
    // The clock and the machine's state on their first tick.
    const QLabel* clock = g_pFormSmt->findChild<QLabel*>(QStringLiteral("label_time"));
    QVERIFY(clock);
    QTRY_VERIFY(!clock->text().isEmpty());
    QVERIFY(Save(g_pFormSmt, QStringLiteral("FormMain"), language));

    const int pages[] = {kPageDebug, kPageSysSet, kPageDateTimeSet, kPageSysAdvance, kPageSysInner,
                         kPageLanguageSet, kPageSysUpdate, kPageSystemSkin};
    for (int id : pages) {
        // The advanced page names the port serial.ini holds: pictured with
        // the device a machine has, not this run's pseudo-terminal.
        if (id == kPageSysAdvance)
            QSettings(QStringLiteral("serial.ini"), QSettings::IniFormat)
                .setValue(QStringLiteral("SerialComm/port"), QLatin1String(kMachinePort));
        QVERIFY(g_pFormSmt->OpenPage(id));
        QWidget* page = g_pFormSmt->CurrentPageEntry().page;
        QVERIFY(page);
        if (auto* advance = qobject_cast<FormParamSetSysAdvance*>(page))
            QVERIFY2(advance->m_pBtnCommSet->text().endsWith(QLatin1Char(':') + QLatin1String(kMachinePort)),
                     qPrintable(advance->m_pBtnCommSet->text()));
        // Every label shown is filled once the page has had its first tick.
        const auto placeholder = [page]() {
            for (const QLabel* label : page->findChildren<QLabel*>())
                if (label->isVisible() && label->text() == QLatin1String("TextLabel"))
                    return label->objectName();
            return QString();
        };
        QTRY_COMPARE(placeholder(), QString());
        QVERIFY(Save(g_pFormSmt, QString::fromLatin1(page->metaObject()->className()), language));
        if (id == kPageSysSet) {
            // The settings gate: the keypad asks for the code above the
            // main window's challenge, on two lines; an entry is masked.
            auto* sysSet = qobject_cast<FormSysSet*>(page);
            QVERIFY(sysSet);
            QString prompt;
            QString label;
            saved = false;
            ModalDriver::WhenModal([&](QWidget* dlg) {
                auto* pad = qobject_cast<DlgParamNumSet*>(dlg);
                if (!pad)
                    return;
                prompt = pad->m_strPrompt;
                label = dlg->findChild<QLabel*>(QStringLiteral("label_text"))->text();
                ModalDriver::Type(dlg, QStringLiteral("1234"));
                saved = Save(dlg, QStringLiteral("DlgParamNumSet_gate"), language);
                pad->reject();
            });
            QTest::mouseClick(sysSet->m_pBtnSysAdvanceSet, Qt::LeftButton);
            QVERIFY(saved);
            QCOMPARE(g_pFormSmt->m_strChallenge.size(), 10);
            QCOMPARE(prompt, QCoreApplication::translate("FormSysSet", "请输入设置密码") + QStringLiteral("\r\n")
                                 + g_pFormSmt->m_strChallenge);
            QCOMPARE(label.split(QStringLiteral("\r\n")).size(), 2);

            // The restart dialog, which no key of the page opens: built as
            // the page's restart slot builds it, over the page.
            saved = false;
            DlgSysRestartSet restart(sysSet);
            ModalDriver::WhenModal([&](QWidget* dlg) {
                saved = Save(dlg, QStringLiteral("DlgSysRestartSet"), language);
                qobject_cast<QDialog*>(dlg)->reject();
            });
            QCOMPARE(restart.exec(), 0);
            QVERIFY(saved);
        }
        if (id == kPageDateTimeSet) {
            QString help;
            ModalDriver::WhenModal([&](QWidget* dlg) {
                help = dlg->findChild<QObject*>(QStringLiteral("textEdit"))->property("plainText").toString();
                saved = Save(dlg, QStringLiteral("DlgHelpInfo"), language);
                dlg->close();
            });
            QTest::mouseClick(g_pFormSmt->m_pBtnInfo, Qt::LeftButton);
            QVERIFY(saved);
            QCOMPARE(help, g_HelpInfo.GetHelpText(HelpInfo::HelpIdOfPage(kPageDateTimeSet)));
        }
        g_pFormSmt->GoHome();
    }
}

QTEST_MAIN(TestOperatorScreens)
#include "tst_operatorscreens.moc"
