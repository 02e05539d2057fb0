// The USB-disk page over the main window, with a directory standing for
// the disk: the keys follow the disk, the copies in both directions with
// their tips, a disk gone at the press, and a copy that fails part way,
// which leaves the old target as it was.

#include "../common/MainWindowOnLink.h"
#include "../common/ShellDialogs.h"
#include "ParamPageSupport.h"
#include "app/PageRegistrations.h"
#include "core/SystemSettings.h"
#include "params/FormParamSetSysUsbBkRestore.h"
#include "params/ParamBkRestoreThread.h"
#include "params/ParamPagesRegistration.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/FileCopy.h"

using namespace ParamPageSupport;

namespace {

QString DiskDir()
{
    return QDir::current().absoluteFilePath(QStringLiteral("usbdisk"));
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

class TestUsbBackup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keysFollowTheDisk();
    void copies_data();
    void copies();
    void diskGoneAtThePress();
    void copyFailingPartWayKeepsTheTarget();
    void pictures_data();
    void pictures();

private:
    FormParamSetSysUsbBkRestore* OpenPage();
    // Presses `key` over the shell's dialogs, each answered with 确定 once
    // a disk tick fell while it was up; their texts in order ("key
    // enabled" after a tip shown with the key on).
    QStringList Press(AeroButton* key);

    MainWindowOnLink m_link;
    std::function<void()> m_answer;
};

void TestUsbBackup::initTestCase()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    qApp->setStyleSheet(ReadStyleSheet(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss")));
    RegisterParamPages();
    qputenv("SMT_USB_DIR", QFile::encodeName(DiskDir()));
}

void TestUsbBackup::init()
{
    QDir(DiskDir()).removeRecursively();
    QDir(QStringLiteral("SysParams")).removeRecursively();
    QFile::remove(QStringLiteral("smt.ini"));
    QFile::remove(QStringLiteral("serial.ini"));
    QVERIFY(QDir().mkpath(DiskDir()));
    QVERIFY(QDir().mkpath(QStringLiteral("SysParams")));
    QVERIFY(m_link.Open());
    QTRY_VERIFY(m_link.window->m_bUsbDisk);
}

void TestUsbBackup::cleanup()
{
    ModalDriver::CancelAll();
    FileCopyTest::SetBlockHook({});
    m_link.Close();
}

FormParamSetSysUsbBkRestore* TestUsbBackup::OpenPage()
{
    if (!m_link.window->OpenPage(kPageSysUsbBkRestore))
        return nullptr;
    return qobject_cast<FormParamSetSysUsbBkRestore*>(m_link.window->CurrentPageEntry().page);
}

QStringList TestUsbBackup::Press(AeroButton* key)
{
    // The real dialogs: a tip is up, modal, while the disk ticks.
    const ShellDialogs shellDialogs;
    QStringList texts;
    m_answer = [this, &texts, key]() {
        ModalDriver::WhenModal([this, &texts, key](QWidget* w) {
            texts << TipText(w);
            // The key is off while its copies run, also across a disk tick
            // that falls while a tip is up.
            for (QWidget* p = key; p; p = p->parentWidget())
                if (auto* page = qobject_cast<FormParamSetSysUsbBkRestore*>(p))
                    page->FollowDisk();
            if (texts.size() > 1 && key->isEnabled())
                texts << QStringLiteral("key enabled");
            m_answer();
            ModalDriver::Press(w, QStringLiteral("确定"));
        }, 3000);
    };
    m_answer();
    key->click();
    ModalDriver::CancelAll();
    return texts;
}

void TestUsbBackup::keysFollowTheDisk()
{
    FormParamSetSysUsbBkRestore* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(m_link.window->GetTitleText(), QStringLiteral("USB导入导出"));
    QLabel* label = page->findChild<QLabel*>(QStringLiteral("label_usbCheck"));
    QCOMPARE(label->text(), QStringLiteral("检测到U盘"));
    QVERIFY(page->m_pBtnLoadOutSysParam->isEnabled() && page->m_pBtnLoadInSysINI->isEnabled());
    QVERIFY(QDir(DiskDir()).removeRecursively());
    QTRY_COMPARE(label->text(), QStringLiteral("未检测到U盘"));
    QVERIFY(!page->m_pBtnLoadOutSysParam->isEnabled() && !page->m_pBtnLoadInSysINI->isEnabled());
    QVERIFY(QDir().mkpath(DiskDir()));
    QTRY_COMPARE(label->text(), QStringLiteral("检测到U盘"));
    QVERIFY(page->m_pBtnLoadInSysParam->isEnabled() && page->m_pBtnLoadOutSysINI->isEnabled());
}

void TestUsbBackup::copies_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("workFiles"); // present before, each with "work" content
    QTest::addColumn<QStringList>("diskFiles"); // present before, each with "disk" content
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<QStringList>("diskAfter"); // files on the disk with "work" content afterwards
    QTest::addColumn<QStringList>("workAfter"); // work files with "disk" content afterwards
    const QString params = QStringLiteral("SysParams/sys_params.smt");
    QTest::newRow("export parameters over an older file")
        << "out-param" << QStringList{params} << QStringList{"sys_params.smt"}
        << QStringList{"导出系统参数到U盘，确认则执行该操作", "导出完成！"} << QStringList{"sys_params.smt"}
        << QStringList();
    QTest::newRow("import parameters") << "in-param" << QStringList() << QStringList{"sys_params.smt"}
                                       << QStringList{"从U盘导入系统参数，确认则执行该操作", "导入完成！"}
                                       << QStringList() << QStringList{params};
    QTest::newRow("import configuration, serial.ini only")
        << "in-ini" << QStringList{"smt.ini"} << QStringList{"serial.ini"}
        << QStringList{"从U盘导入系统配置，确认则执行该操作", "导入完成！(serial.ini)"} << QStringList()
        << QStringList{"serial.ini"};
    QTest::newRow("export configuration, serial.ini missing")
        << "out-ini" << QStringList{"smt.ini"} << QStringList()
        << QStringList{"导出系统配置到U盘，确认则执行该操作", "导出完成！(smt.ini)", "导出失败！(serial.ini)"}
        << QStringList{"smt.ini"} << QStringList();
}

void TestUsbBackup::copies()
{
    QFETCH(QString, key);
    QFETCH(QStringList, workFiles);
    QFETCH(QStringList, diskFiles);
    QFETCH(QStringList, tips);
    QFETCH(QStringList, diskAfter);
    QFETCH(QStringList, workAfter);
    for (const QString& f : workFiles)
        WriteFile(f, "work");
    for (const QString& f : diskFiles)
        WriteFile(DiskDir() + QLatin1Char('/') + f, "disk");
    FormParamSetSysUsbBkRestore* page = OpenPage();
    QVERIFY(page);
    AeroButton* button = key == QLatin1String("out-param") ? page->m_pBtnLoadOutSysParam
                         : key == QLatin1String("in-param") ? page->m_pBtnLoadInSysParam
                         : key == QLatin1String("in-ini")   ? page->m_pBtnLoadInSysINI
                                                            : page->m_pBtnLoadOutSysINI;
    QCOMPARE(Press(button), tips);
    QVERIFY(button->isEnabled());
    for (const QString& f : diskAfter)
        QCOMPARE(ReadFile(DiskDir() + QLatin1Char('/') + f), QByteArray("work"));
    for (const QString& f : workAfter)
        QCOMPARE(ReadFile(f), QByteArray("disk"));
    // The configuration left on the machine is not touched by an import
    // of a file the disk does not hold.
    if (key == QLatin1String("in-ini"))
        QCOMPARE(ReadFile(QStringLiteral("smt.ini")), QByteArray("work"));
}

void TestUsbBackup::diskGoneAtThePress()
{
    WriteFile(QStringLiteral("SysParams/sys_params.smt"), "work");
    FormParamSetSysUsbBkRestore* page = OpenPage();
    QVERIFY(page);
    QVERIFY(page->m_pBtnLoadOutSysParam->isEnabled());
    // Pulled after the last tick, before the press.
    QVERIFY(QDir(DiskDir()).removeRecursively());
    QCOMPARE(Press(page->m_pBtnLoadOutSysParam),
             (QStringList{"导出系统参数到U盘，确认则执行该操作", "导出失败！(未检测到U盘)"}));
    QVERIFY(!QFile::exists(QStringLiteral("/sys_params.smt")));
    QVERIFY(!QDir(DiskDir()).exists());
    QCOMPARE(ReadFile(QStringLiteral("SysParams/sys_params.smt")), QByteArray("work"));
}

void TestUsbBackup::copyFailingPartWayKeepsTheTarget()
{
    const QByteArray old(5000, 'o');
    WriteFile(QStringLiteral("SysParams/sys_params.smt"), old);
    WriteFile(DiskDir() + QStringLiteral("/sys_params.smt"), QByteArray(200000, 'n'));
    // The disk is pulled after the first block of the copy.
    FileCopyTest::SetBlockHook([](qint64 copied) { return copied == 0; });
    FormParamSetSysUsbBkRestore* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(Press(page->m_pBtnLoadInSysParam), (QStringList{"从U盘导入系统参数，确认则执行该操作", "导入失败！"}));
    QCOMPARE(ReadFile(QStringLiteral("SysParams/sys_params.smt")), old);
}

void TestUsbBackup::pictures_data()
{
    PictureLanguages();
}

void TestUsbBackup::pictures()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    FormParamSetSysUsbBkRestore* page = OpenPage();
    QVERIFY(page);
    QTRY_VERIFY(page->m_pBtnLoadOutSysParam->isEnabled());
    QCOMPARE(Picture(m_link.window, QStringLiteral("FormParamSetSysUsbBkRestore"), language), QStringList());
}

QTEST_MAIN(TestUsbBackup)
#include "tst_usbbackup.moc"
