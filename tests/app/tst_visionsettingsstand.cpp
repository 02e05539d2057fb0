// What the operator sets on the vision pages stands, with every page and
// dialog registered as the program registers them, against the simulated
// controller and the synthetic cameras: a threshold or a scale factor set
// on 视觉标定 or 阈值调节, for either camera, is the one in use after the
// home page and the run page have been shown, and the page shows it when
// opened again. The page's key, the vision object, the machine's copy of
// the controller's table and the controller agree on it. A value the port
// never took changes none of them; one written and left unanswered is kept
// as set.

#include "../common/LinkState.h"
#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/OperatorWatch.h"
#include "app/PageRegistrations.h"
#include "calib/FormParamSetSysVisual.h"
#include "calib/FormThresholdRegulate.h"
#include "core/OfflineRefusal.h"
#include "core/base/FixedPoint.h"
#include "program/ProgramFileLoadMgr.h"
#include "shell/AeroButton.h"
#include "shell/ControllerVisionSettings.h"
#include "shell/PageEntry.h"
#include "tests/common/TimeScale.h"
#include "tools/ctrlsim/SimMotion.h"

#include <QRadioButton>
#include <QSlider>
#include <QtTest>

namespace {

// Where the controller keeps them in its system table.
enum { kThresholdUpAt = 1012, kThresholdDownAt = 1014, kFactorUpAt = 1016, kFactorDownAt = 1020 };

// How the value is set.
enum Setting {
    VisualThresholdKeypad,
    VisualThresholdPlus,
    VisualFactorKeypad,
    VisualFactorMeasured, // 更新 over a target of known size
    ThresholdSlider,
    ThresholdKeypad,
};

bool IsThreshold(int setting)
{
    return setting != VisualFactorKeypad && setting != VisualFactorMeasured;
}

bool OnThresholdPage(int setting)
{
    return setting == ThresholdSlider || setting == ThresholdKeypad;
}

qint32 LittleEndian(const QByteArray& bytes)
{
    qint32 v = 0;
    for (int i = bytes.size() - 1; i >= 0; --i)
        v = (v << 8) | quint8(bytes.at(i));
    return v;
}

} // namespace

class TestVisionSettingsStand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void setValueStandsOnEveryPage_data();
    void setValueStandsOnEveryPage();

private:
    // The controller starts with these, and the machine's copy and the
    // vision object take them in as at a start.
    void StartWithControllerValues();
    // The page of `setting` open with the camera in use; null otherwise.
    QWidget* OpenOn(int setting, bool up);
    // Sets the value on the open page; what it sets, in the parameter's
    // stored units.
    qint32 Set(QWidget* page, int setting, bool up);
    // The key's caption for the camera in use.
    static QString Shown(QWidget* page, int setting);
    // The value in use for the camera, as the vision object holds it, in
    // the parameter's stored units.
    qint32 InUse(bool threshold, bool up) const;
    qint32 Copy(int at, int size) const;
    qint32 Controller(int at, int size) const;
    void Enter(const QString& typed);
    // The home page, the run page and the home page again.
    bool ShowHomeAndRunPages();

    MainWindowOnLink m_link;
    std::unique_ptr<SimMotion> m_motion;
};

void TestVisionSettingsStand::initTestCase()
{
    RegisterPages();
}

void TestVisionSettingsStand::init()
{
    QVERIFY(m_link.Open());
    const Machine* machine = g_pMachine;
    m_motion = std::make_unique<SimMotion>(*m_link.sim, [machine](const char* name) {
        return machine->GetCmdNumber(QString::fromLatin1(name), 50);
    });
    VisionProcessor& vision = m_link.window->m_vision;
    vision.m_pCamera->SetSwitchDelay(0);
    vision.m_pCamera->Sim()->SetFrameInterval(0);
}

void TestVisionSettingsStand::cleanup()
{
    ModalDriver::CancelAll();
    m_motion.reset();
    m_link.Close();
}

void TestVisionSettingsStand::StartWithControllerValues()
{
    QByteArray block(12, '\0');
    auto put = [&block](int at, qint32 v, int size) {
        for (int i = 0; i < size; ++i)
            block[at - kThresholdUpAt + i] = char(quint32(v) >> (8 * i));
    };
    put(kThresholdUpAt, 120, 2);
    put(kThresholdDownAt, 90, 2);
    put(kFactorUpAt, 43207, 4);
    put(kFactorDownAt, 51000, 4);
    QVERIFY(m_link.sim->Tables().Write(1, kThresholdUpAt, block));
    quint8 read[12];
    QCOMPARE(g_pMachine->ReadSysBytes(kThresholdUpAt, int(sizeof read), read), 0);
    QVERIFY(TakeControllerVisionSettings(m_link.window->m_vision));
    QCOMPARE(int(m_link.window->m_vision.m_nThresholdUp), 120);
    QCOMPARE(m_link.window->m_vision.m_dFactorUp, 0.043207);
}

QWidget* TestVisionSettingsStand::OpenOn(int setting, bool up)
{
    if (OnThresholdPage(setting)) {
        if (!m_link.window->OpenPage(kPageThreshold))
            return nullptr;
        auto* page = qobject_cast<FormThresholdRegulate*>(m_link.window->m_curPage.page);
        if (page && !up)
            page->findChild<QRadioButton*>(QStringLiteral("radioBtn_DownV"))->click();
        return page && page->m_bUpCamera == up ? page : nullptr;
    }
    if (!m_link.window->OpenPage(kPageSysVisual))
        return nullptr;
    auto* page = qobject_cast<FormParamSetSysVisual*>(m_link.window->m_curPage.page);
    if (page && page->m_bUpCamera != up)
        page->m_pBtnCamera->click();
    return page && page->m_bUpCamera == up ? page : nullptr;
}

void TestVisionSettingsStand::Enter(const QString& typed)
{
    ModalDriver::WhenModal([typed](QWidget* pad) {
        ModalDriver::Entry(pad)->clear();
        ModalDriver::Type(pad, typed);
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
}

qint32 TestVisionSettingsStand::Set(QWidget* page, int setting, bool up)
{
    // Values the up camera's repairs keep as they are.
    const int threshold = up ? 140 : 77;
    switch (setting) {
    case VisualThresholdKeypad:
        Enter(QString::number(threshold));
        static_cast<FormParamSetSysVisual*>(page)->m_pBtnThreshold->click();
        return threshold;
    case VisualThresholdPlus: {
        const qint32 before = InUse(true, up);
        static_cast<FormParamSetSysVisual*>(page)->m_pBtnPlus->click(); // one step of 1
        return before + 1;
    }
    case VisualFactorKeypad:
        Enter(up ? QStringLiteral("0.047") : QStringLiteral("0.053"));
        static_cast<FormParamSetSysVisual*>(page)->m_pBtnFactor->click();
        return up ? 47000 : 53000;
    case VisualFactorMeasured: {
        auto* visual = static_cast<FormParamSetSysVisual*>(page);
        visual->m_pBtnUpdate->click();
        return qint32(FixedPoint::ToUnits(visual->m_dFactorX, 6));
    }
    case ThresholdSlider:
        page->findChild<QSlider*>(QStringLiteral("horizontalSlider"))->setValue(threshold);
        return threshold;
    default:
        Enter(QString::number(threshold));
        static_cast<FormThresholdRegulate*>(page)->m_pBtnThreshold->click();
        return threshold;
    }
}

QString TestVisionSettingsStand::Shown(QWidget* page, int setting)
{
    if (OnThresholdPage(setting))
        return static_cast<FormThresholdRegulate*>(page)->m_pBtnThreshold->text();
    auto* visual = static_cast<FormParamSetSysVisual*>(page);
    return (IsThreshold(setting) ? visual->m_pBtnThreshold : visual->m_pBtnFactor)->text();
}

qint32 TestVisionSettingsStand::InUse(bool threshold, bool up) const
{
    const VisionProcessor& v = m_link.window->m_vision;
    if (threshold)
        return up ? v.m_nThresholdUp : v.m_nThresholdDown;
    return qint32(FixedPoint::ToUnits(up ? v.m_dFactorUp : v.m_dFactorDown, 6));
}

qint32 TestVisionSettingsStand::Copy(int at, int size) const
{
    quint8 bytes[4] = {};
    g_pMachine->Tables().Read(1, at, size, bytes);
    return LittleEndian(QByteArray(reinterpret_cast<const char*>(bytes), size));
}

qint32 TestVisionSettingsStand::Controller(int at, int size) const
{
    return LittleEndian(m_link.sim->Tables().Bytes(1, at, size));
}

bool TestVisionSettingsStand::ShowHomeAndRunPages()
{
    m_link.window->GoHome();
    g_pMachine->InstallWorkFile(new ProgramFileLoadMgr);
    if (!m_link.window->OpenPage(kPageRun))
        return false;
    m_link.window->GoHome();
    return m_link.window->CurrentPageId() == kPageHome;
}

void TestVisionSettingsStand::setValueStandsOnEveryPage_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("link"); // LinkState
    const struct
    {
        Setting setting;
        const char* name;
    } settings[] = {
        {VisualThresholdKeypad, "视觉标定 threshold keypad"},
        {VisualThresholdPlus, "视觉标定 threshold +"},
        {VisualFactorKeypad, "视觉标定 factor keypad"},
        {VisualFactorMeasured, "视觉标定 更新"},
        {ThresholdSlider, "阈值调节 slider"},
        {ThresholdKeypad, "阈值调节 keypad"},
    };
    const struct
    {
        LinkState link;
        const char* name;
    } links[] = {{LinkOnline, "answered"}, {LinkUnanswered, "unanswered"}, {LinkPortRefuses, "port refusing"}};
    for (const auto& s : settings)
        for (const bool up : {true, false})
            for (const auto& l : links)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                             .arg(QString::fromUtf8(s.name), up ? QStringLiteral("up")
                                                                                : QStringLiteral("down"),
                                                  QString::fromLatin1(l.name))))
                    << int(s.setting) << up << int(l.link);
}

void TestVisionSettingsStand::setValueStandsOnEveryPage()
{
    QFETCH(int, setting);
    QFETCH(bool, up);
    QFETCH(int, link);
    const bool threshold = IsThreshold(setting);
    const int at = threshold ? (up ? kThresholdUpAt : kThresholdDownAt) : (up ? kFactorUpAt : kFactorDownAt);
    const int size = threshold ? 2 : 4;
    StartWithControllerValues();
    if (QTest::currentTestFailed())
        return;
    if (setting == VisualFactorMeasured) {
        // A target of known size in view: the up camera's component, or a
        // 4 mm mark under the head for the down camera.
        m_link.window->m_vision.m_pCamera->Sim()->SetMarks({SimMark{0, 0, 400}});
        m_link.window->m_vision.m_pCamera->Sim()->SetHeadPosition(0, 0);
    }
    QWidget* page = OpenOn(setting, up);
    QVERIFY(page);
    if (setting == VisualFactorMeasured) {
        auto* visual = static_cast<FormParamSetSysVisual*>(page);
        Enter(up ? QStringLiteral("2.7") : QStringLiteral("4"));
        visual->m_pBtnSizeX->click();
        QTRY_VERIFY_WITH_TIMEOUT(visual->m_bTargetFound && visual->m_fTargetWidthPx > 50, 5000 * TimeScale());
    }
    const qint32 before = InUse(threshold, up);
    QCOMPARE(Copy(at, size), before);
    const QString shownBefore = Shown(page, setting);

    OperatorWatch watch;
    qint32 set = 0;
    watch.Press(*m_link.sim, link, [&] { set = Set(page, setting, up); });
    QVERIFY(set != before);
    const qint32 expected = link == LinkPortRefuses ? before : set;
    QCOMPARE(watch.dialogs.tips, link == LinkPortRefuses ? QStringList{OfflineTipText()} : QStringList());
    QCOMPARE(InUse(threshold, up), expected);
    const QString shown = Shown(page, setting);
    QCOMPARE(shown == shownBefore, link == LinkPortRefuses);

    QVERIFY(ShowHomeAndRunPages());
    QCOMPARE(InUse(threshold, up), expected);
    QCOMPARE(Copy(at, size), expected);
    QCOMPARE(Controller(at, size), expected);
    page = OpenOn(setting, up);
    QVERIFY(page);
    QCOMPARE(Shown(page, setting), shown);
    QCOMPARE(InUse(threshold, up), expected);
    QCOMPARE(Controller(at, size), expected);
}

QTEST_MAIN(TestVisionSettingsStand)
#include "tst_visionsettingsstand.moc"
