// Loading a work file against the simulated controller: the run data the
// controller holds afterwards (exact bytes), resuming the same program at
// its saved point and starting another one afresh, a load while the
// machine is offline or the controller does not answer, and a program
// without components. With the system stack offsets in use, Edit gives
// the program the offsets the controller holds, not the copy's; from a
// controller that does not answer it keeps the program's, after one
// stack's reads.

#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "program/ProgramFileEditMgr.h"
#include "program/ProgramFileLoadMgr.h"
#include "run/FormWorkFile.h"
#include "run/WorkFilePageRegistration.h"
#include "shell/FormSmt.h"
#include "shell/OperatorDialogBoxes.h"
#include "shell/PageRegistry.h"
#include "tests/common/HeldSysCopy.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/ShortSendWaits.h"
#include "tests/core/LinkFixture.h"
#include "tests/common/SharedDialogsOnly.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

namespace {

QByteArray LE(qint64 v, int width)
{
    QByteArray b;
    for (int i = 0; i < width; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

// The 20-byte station record: type, step (16 bit), X, Y, offset X, offset Y.
QByteArray StationRecord(int type, int step, qint32 x, qint32 y, qint32 devX, qint32 devY)
{
    return LE(type, 2) + LE(step, 2) + LE(x, 4) + LE(y, 4) + LE(devX, 4) + LE(devY, 4);
}

QString TipText(QWidget* dlg)
{
    QString text;
    for (QLabel* l : dlg->findChildren<QLabel*>())
        text += l->text();
    return text;
}

// Answers the next tip, keeping its text in `text`.
ModalDriver::Pending AnswerTip(QString* text, int timeoutMs = 10000)
{
    return ModalDriver::WhenModal(
        [text](QWidget* dlg) {
            *text = TipText(dlg);
            ModalDriver::Press(dlg, QStringLiteral("确定"));
        },
        timeoutMs);
}

} // namespace

class TestWorkFileLoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runDataOfStacksAndTrays_data();
    void runDataOfStacksAndTrays();
    void sameProgramResumesAnotherResets();
    void offlineLoadSendsNothingAndStays();
    void unansweredRunDataKeepsTheRunPageClosed();
    void unansweredStartElementGivesUpTheStoredRecord();
    void programWithoutComponentsIsRefused();
    void editTakesTheControllersStackOffsets_data();
    void editTakesTheControllersStackOffsets();

private:
    // Opens the work-file page and loads the file shown as `name`.
    void Load(const QString& name);
    int Addr(const char* name) const { return m_link.machine->GetParamAddr(QString::fromLatin1(name), 1); }
    QByteArray SimBytes(const char* name, int count) const
    {
        return m_link.sim->Tables().Bytes(1, Addr(name), count);
    }
    qint64 CopyValue(const char* name) const
    {
        boost::any v;
        m_link.machine->GetParamVal(QString::fromLatin1(name), 1, v);
        if (const quint16* u = boost::any_cast<quint16>(&v))
            return *u;
        if (const qint32* i = boost::any_cast<qint32>(&v))
            return *i;
        return -1;
    }
    bool RunPageShown() const { return m_window->CurrentPageEntry().pageId == kPageRun; }

    LinkFixture m_link;
    FormSmt* m_window = nullptr;
    FormWorkFile* m_page = nullptr;
};

void TestWorkFileLoad::initTestCase()
{
    RegisterWorkFilePage();
    RegisterOperatorDialogBoxes(); // as the program's start-up does
    // The run page stands in as an empty page.
    PageRegistry::Register(kPageRun, [] { return new QWidget; });
}

void TestWorkFileLoad::init()
{
    QDir(QStringLiteral("Files")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("Files")));
    QVERIFY(QFile::copy(QStringLiteral(SMT_TEST_DATA "/programs/trays.dpv"), QStringLiteral("Files/Trays.dpv")));
    QVERIFY(QFile::copy(QStringLiteral(SMT_TEST_DATA "/programs/single.dpv"), QStringLiteral("Files/single.dpv")));
    // Cut short before its last row: it reads as no program at all.
    QFile empty(QStringLiteral("Files/empty.dpv"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.write("separated\r\nEComponent,0,1,1,1,10,20,0,50,6\r\n");
    empty.close();

    Machine::ResetLastSeen();
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
    QVERIFY(m_link.Open());
}

void TestWorkFileLoad::cleanup()
{
    ModalDriver::CancelAll();
    delete m_window;
    m_window = nullptr;
    g_pFormSmt = nullptr;
    m_page = nullptr;
    m_link.Close();
}

void TestWorkFileLoad::Load(const QString& name)
{
    m_window->GoHome();
    m_window->OpenWorkFilePage();
    m_page = qobject_cast<FormWorkFile*>(m_window->CurrentPageEntry().page);
    QVERIFY(m_page);
    int index = -1;
    for (int i = 0; i < m_page->m_vecFiles.size(); ++i)
        index = m_page->m_vecFiles[i].name == name ? i : index;
    QVERIFY(index >= 0);
    m_page->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->setCurrentCell(index, 0);
    m_page->btnLoadClicked();
}

void TestWorkFileLoad::runDataOfStacksAndTrays_data()
{
    QTest::addColumn<int>("lostWrite"); // the n-th write's answer is lost, 0: none
    QTest::newRow("every answer") << 0;
    QTest::newRow("the first write's answer lost") << 1;
    QTest::newRow("the fourth write's answer lost") << 4;
}

void TestWorkFileLoad::runDataOfStacksAndTrays()
{
    QFETCH(int, lostWrite);
    m_link.sim->DropAckOf(SimAckKind::Write, lostWrite);
    Load(QStringLiteral("trays.dpv")); // "Trays.dpv" on disk
    QVERIFY(RunPageShown());
    QVERIFY(m_page->m_bNewRun);
    QCOMPARE(m_link.machine->LoadMgr()->GetProgramFileName(), QStringLiteral("Trays.dpv"));

    // Tray 65: 4 x 3 from (100, 100) to (130, 140.05) mm, start 5; tray 66:
    // 8 x 3 from (250, 100) to (320, 120), start 40. Steps truncate to
    // 0.01 mm; starts below 100 arrive whole.
    QCOMPARE(SimBytes("StationType_65", 20), StationRecord(0, 5, 1000, 2002, 4, 3));
    QCOMPARE(SimBytes("InhaleX_65", 8), LE(10000, 4) + LE(10000, 4));
    QCOMPARE(SimBytes("StationType_66", 20), StationRecord(0, 40, 1000, 1000, 8, 3));
    QCOMPARE(SimBytes("InhaleX_66", 8), LE(25000, 4) + LE(10000, 4));
    // Feeders: offset (0.5, -0.25) mm plus the fixed 0.02 mm of stack 1,
    // pitch 4 and 8 mm, pull speed 30 and 0.
    QCOMPARE(SimBytes("StationType_1", 20), StationRecord(30, 400, 0, 0, 52, -25));
    QCOMPARE(SimBytes("StationType_5", 20), StationRecord(0, 800, 0, 0, 0, 0));

    // The frames in order: per tray its station record then its pick
    // position, then the feeders, then the read requests of the trays'
    // start elements. Before each station record the part of it the load
    // does not set and the machine never read is read from the controller:
    // a tray's pull speed, a feeder's tape-pull position.
    // The last reads are not waited for: they may still be on their way.
    const auto reads = [this]() {
        QList<int> addresses;
        for (const ReceivedFrame& f : m_link.sim->Received()) {
            if (f.type == 0x02 && f.id == 1)
                addresses << (quint8(f.data[0]) | quint8(f.data[1]) << 8);
        }
        return addresses;
    };
    QTRY_COMPARE(reads(), QList<int>({Addr("StationType_65"), Addr("StationType_66"), Addr("StationX_1"),
                                      Addr("StationX_5"), Addr("StationStep_65"), Addr("StationStep_66")}));
    QList<QByteArray> writes;
    for (const ReceivedFrame& f : m_link.sim->Received()) {
        if (f.type == 0x82 && f.id == 1)
            writes << f.data;
    }
    QList<QByteArray> expected = {
        LE(Addr("StationType_65"), 2) + LE(20, 2) + StationRecord(0, 5, 1000, 2002, 4, 3),
        LE(Addr("InhaleX_65"), 2) + LE(8, 2) + LE(10000, 4) + LE(10000, 4),
        LE(Addr("StationType_66"), 2) + LE(20, 2) + StationRecord(0, 40, 1000, 1000, 8, 3),
        LE(Addr("InhaleX_66"), 2) + LE(8, 2) + LE(25000, 4) + LE(10000, 4),
        LE(Addr("StationType_1"), 2) + LE(20, 2) + StationRecord(30, 400, 0, 0, 52, -25),
        LE(Addr("StationType_5"), 2) + LE(20, 2) + StationRecord(0, 800, 0, 0, 0, 0),
    };
    // A write whose answer was lost goes once more, and only it: every
    // other frame, the reads above included, went once.
    if (lostWrite > 0)
        expected.insert(lostWrite, expected.at(lostWrite - 1));
    QCOMPARE(writes, expected);
}

void TestWorkFileLoad::sameProgramResumesAnotherResets()
{
    Load(QStringLiteral("trays.dpv"));
    QVERIFY(RunPageShown());
    Machine& m = *m_link.machine;
    QCOMPARE(int(m.m_nNextEc), 0);
    QCOMPARE(int(m.m_nSentEc), -1);

    // The run stopped at component 2; the controller has since taken ICs
    // from tray 65 up to element 7. Leaving the run page keeps the point.
    m.m_nNextEc = 2;
    m.UnloadWorkFile();
    QCOMPARE(int(m.m_nResumeEc), 2);
    QVERIFY(m_link.sim->Tables().Write(1, Addr("StationStep_65"), LE(7, 2)));
    m_link.sim->ClearReceived();

    Load(QStringLiteral("trays.dpv"));
    QVERIFY(RunPageShown());
    QVERIFY(!m_page->m_bNewRun);
    QCOMPARE(int(m.m_nNextEc), 2);
    QCOMPARE(int(m.m_nSentEc), 1);
    // The start element is neither written nor reset: the controller's
    // value comes back into the copy.
    QCOMPARE(SimBytes("StationStep_65", 2), LE(7, 2));
    QTRY_COMPARE(CopyValue("StationStep_65"), qint64(7));

    m.UnloadWorkFile();
    Load(QStringLiteral("single.dpv"));
    QVERIFY(RunPageShown());
    QVERIFY(m_page->m_bNewRun);
    QCOMPARE(int(m.m_nNextEc), 0);
    QCOMPARE(int(m.m_nSentEc), -1);
    QCOMPARE(int(m.m_nResumeEc), 0);
    QCOMPARE(m.m_strResumeFile, QStringLiteral("single.dpv"));
    QCOMPARE(int(m.m_nResumeEcCount), 4);
}

void TestWorkFileLoad::offlineLoadSendsNothingAndStays()
{
    g_bOnline = false;
    QString tip;
    AnswerTip(&tip);
    Load(QStringLiteral("trays.dpv"));
    QVERIFY2(tip.contains(OfflineTipText()), qPrintable(tip));
    QVERIFY(!RunPageShown());
    QCOMPARE(m_window->CurrentPageEntry().pageId, int(kPageWorkFile));
    QVERIFY(!m_link.machine->LoadMgr());
    QVERIFY(m_link.machine->m_strResumeFile.isEmpty());
    QCOMPARE(m_link.sim->ReceivedCount(), 0);
}

void TestWorkFileLoad::unansweredRunDataKeepsTheRunPageClosed()
{
    // A program was run before; its resume point must survive the failed load.
    m_link.machine->m_strResumeFile = QStringLiteral("single.dpv");
    m_link.machine->m_nResumeEcCount = 4;
    m_link.machine->m_nResumeEc = 3;
    m_link.sim->Faults().dropAcks = true;
    // The waiting dialog comes first; the tip follows it.
    SharedDialogsOnly shown;
    Load(QStringLiteral("trays.dpv"));
    QCOMPARE(shown.dialogs.tips, QStringList{QStringLiteral("运行数据未发送，请检查控制器连接")});
    QCOMPARE(shown.stray.texts, QStringList());
    QVERIFY(!RunPageShown());
    QVERIFY(!m_link.machine->LoadMgr());
    QCOMPARE(m_link.machine->m_strResumeFile, QStringLiteral("single.dpv"));
    QCOMPARE(int(m_link.machine->m_nResumeEc), 3);
}

void TestWorkFileLoad::unansweredStartElementGivesUpTheStoredRecord()
{
    Load(QStringLiteral("trays.dpv"));
    QVERIFY(RunPageShown());
    Machine& m = *m_link.machine;
    m.m_nNextEc = 2;
    m.UnloadWorkFile();
    // Resuming, tray 65's record waits for the controller's start element,
    // which does not come: the record is not sent.
    const int stepAt = Addr("StationStep_65");
    const FrameResponder::Answer usual = m_link.sim->Responder().Get(0x02, 1);
    m_link.sim->Responder().On(0x02, 1, [usual, stepAt](const ReceivedFrame& f) {
        return (quint8(f.data[0]) | quint8(f.data[1]) << 8) == stepAt ? QList<QByteArray>() : usual(f);
    });
    m_link.sim->ClearReceived();
    SharedDialogsOnly shown;
    Load(QStringLiteral("trays.dpv"));
    QCOMPARE(shown.dialogs.tips, QStringList{QStringLiteral("运行数据未发送，请检查控制器连接")});
    QCOMPARE(shown.stray.texts, QStringList());
    QVERIFY(!RunPageShown());
    QVERIFY(m_link.sim->Received().size() > 0);
    for (const ReceivedFrame& f : m_link.sim->Received())
        QVERIFY(f.type != 0x82);
    // What the load stored of the record is given up, not kept against
    // the controller's values.
    for (const char* name : {"StationX_65", "StationY_65", "StationDevX_65", "StationDevY_65"})
        QVERIFY2(!m.HoldsSysBytes(Addr(name), 4), name);
}

void TestWorkFileLoad::programWithoutComponentsIsRefused()
{
    SharedDialogsOnly shown;
    Load(QStringLiteral("empty.dpv"));
    QCOMPARE(shown.dialogs.tips, QStringList{QStringLiteral("工作文件错误")});
    QCOMPARE(shown.stray.texts, QStringList());
    QVERIFY(!RunPageShown());
    QVERIFY(!m_link.machine->LoadMgr());
    QCOMPARE(m_link.sim->ReceivedCount(), 0);
}

void TestWorkFileLoad::editTakesTheControllersStackOffsets_data()
{
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("lastId");      // the program's third stack, renumbered from 3
    QTest::addColumn<QList<int>>("stacks"); // ID, offset X, offset Y of each stack after Edit
    // The controller holds stack n's offset (100 + n, 200 + n), the copy
    // (700 + n, 800 + n) not held; the program has its own.
    QTest::newRow("controller answers") << true << 3 << QList<int>{1, 101, 201, 2, 102, 202, 3, 103, 203};
    QTest::newRow("controller silent") << false << 3 << QList<int>{1, 29, -29, 2, 3, 0, 3, -125, 1250};
    QTest::newRow("controller answers, the last stack numbered 99")
        << true << 99 << QList<int>{1, 101, 201, 2, 102, 202, 99, 199, 299};
}

void TestWorkFileLoad::editTakesTheControllersStackOffsets()
{
    QFETCH(bool, answers);
    QFETCH(int, lastId);
    QFETCH(QList<int>, stacks);
    if (lastId != 3) {
        QFile file(QStringLiteral("Files/single.dpv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        text.replace("Station,2,3,", "Station,2," + QByteArray::number(lastId) + ',');
        text.replace("EComponent,3,4,2,3,", "EComponent,3,4,2," + QByteArray::number(lastId) + ',');
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), qint64(text.size()));
        file.close();
    }
    PageRegistry::Register(kPageFileEditView, [] { return new QWidget; });
    const auto unregister = qScopeGuard([this] {
        m_window->GoHome(); // the stand-in page goes before its registration
        PageRegistry::Unregister(kPageFileEditView);
    });
    SimMachine controller(*m_link.sim);
    controller.SetBits(SimStatus::SysSTBias);
    QVERIFY(controller.SendStatus());
    QTRY_VERIFY(m_link.machine->IsSysSTBiasOpen());
    QList<int> offsetAt;
    for (const int n : {1, 2, lastId}) {
        offsetAt << Addr(qPrintable(QStringLiteral("StationDevX_%1").arg(n)));
        QVERIFY(m_link.sim->Tables().Write(1, offsetAt.last(), SysValueBytes({100 + n, 200 + n}, 4)));
        QVERIFY(PutSysValuesNotHeld(offsetAt.last(), {700 + n, 800 + n}));
    }
    m_window->OpenWorkFilePage();
    m_page = qobject_cast<FormWorkFile*>(m_window->CurrentPageEntry().page);
    QVERIFY(m_page);
    for (int i = 0; i < m_page->m_vecFiles.size(); ++i) {
        if (m_page->m_vecFiles[i].name == QLatin1String("single.dpv"))
            m_page->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->setCurrentCell(i, 0);
    }
    QVERIFY(m_link.sim->WaitForLineRead(5000 * TimeScale()));
    m_link.sim->ClearReceived();
    ShortSendWaits shortWaits(!answers);
    m_link.sim->Faults().silent = !answers;
    m_page->btnEditClicked();
    m_link.sim->Faults().silent = false;
    QCOMPARE(m_window->CurrentPageEntry().pageId, int(kPageFileEditView));
    ProgramFileEditMgr* edit = m_link.machine->m_pEditMgr;
    QVERIFY(edit);
    QList<int> shown;
    for (int i = 0; i < edit->GetStackCount(); ++i) {
        S_Station st;
        edit->GetStackRecord(st, i);
        shown << st.ID << st.DeltX << st.DeltY;
    }
    QCOMPARE(shown, stacks);
    // Each stack's offset read once; unanswered, the first stack's tries
    // and no more: the rest are not waited for one by one.
    QList<int> reads;
    for (const ReceivedFrame& f : m_link.Received(0x02, 1)) {
        const int at = quint8(f.data[0]) | quint8(f.data[1]) << 8;
        if (offsetAt.contains(at))
            reads << at;
    }
    QList<int> firstOnly;
    for (int i = 0; i < Machine::kSendTries; ++i)
        firstOnly << offsetAt[0];
    QCOMPARE(reads, answers ? offsetAt : firstOnly);
}

QTEST_MAIN(TestWorkFileLoad)
#include "tst_workfileload.moc"
