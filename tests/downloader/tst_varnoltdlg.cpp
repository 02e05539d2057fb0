// The download tool's dialog: the disk poll and the image list, a boot
// loader that never answers (the boot frame again every 3000 ms until
// Exit), Exit starting the operator program again while Esc and closing
// the window leave it stopped, and a port that cannot be opened.
#include "VarnoltFixture.h"
#include "tests/common/TimeScale.h"

#include <QKeyEvent>

class TestVarnoltDlg : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ModalDriver::CancelAll(); }
    void disksAndImagesFollowThePoll();
    void silentBootLoaderGetsTheBootFrameUntilExit();
    void escAndCloseLeaveSmtStopped_data();
    void escAndCloseLeaveSmtStopped();
    void portThatCannotOpen();

private:
    static QStringList Rows(const QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    static QStringList Entries(const QComboBox* combo)
    {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        return entries;
    }
};

void TestVarnoltDlg::disksAndImagesFollowThePoll()
{
    VarnoltFixture f;
    QVERIFY(f.Start({}, false));
    QVERIFY(f.portOpened);
    auto* combo = f.Child<QComboBox>("IDC_COMBO_DRIVE");
    auto* list = f.Child<QListWidget>("IDC_LIST_FILE");
    QTest::qWait(2 * CVarnoltDlg::kPollMs);
    QCOMPARE(combo->count(), 0);
    for (const char* b : {"IDC_BUTTON_UP", "IDC_BUTTON_DOWN", "IDC_BUTTON_START"})
        QVERIFY2(!f.Button(b)->isEnabled(), b);
    QVERIFY(!f.Button("IDC_BUTTON_OPEN")->isVisible());
    QVERIFY(!f.Progress()->isVisible());

    // A disk arrives: listed, its images sorted, the first selected.
    QDir().mkpath(f.DiskPath() + "/dir.bin");
    for (const char* name : {"b.bin", "Image.BIN", ".bin", "a.bin.old", "readme.txt", "fw.binx"})
        QVERIFY(VarnoltFixture::WriteFile(f.DiskPath() + '/' + name, "x"));
    QVERIFY(f.WaitForListed());
    QCOMPARE(Entries(combo), QStringList{f.DiskPath()});
    QCOMPARE(Rows(list), (QStringList{"a.bin.old", "b.bin", "fw.binx", "Image.BIN"}));
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(!f.Button("IDC_BUTTON_UP")->isEnabled());
    QVERIFY(f.Button("IDC_BUTTON_DOWN")->isEnabled());

    // Up and Down walk the list; at its ends they turn off.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(f.Button("IDC_BUTTON_DOWN"), Qt::LeftButton);
    QCOMPARE(list->currentRow(), 3);
    QVERIFY(!f.Button("IDC_BUTTON_DOWN")->isEnabled());
    QVERIFY(f.Button("IDC_BUTTON_UP")->isEnabled());
    QTest::mouseClick(f.Button("IDC_BUTTON_UP"), Qt::LeftButton);
    QCOMPARE(list->currentRow(), 2);

    // A second disk: both listed in order, the first chosen; choosing the
    // other lists its images.
    QDir().mkpath(f.SecondDiskPath());
    QVERIFY(VarnoltFixture::WriteFile(f.SecondDiskPath() + "/other.bin", "y"));
    QTRY_COMPARE(Entries(combo), (QStringList{f.DiskPath(), f.SecondDiskPath()}));
    QCOMPARE(combo->currentIndex(), 0);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(Rows(list), QStringList{"other.bin"});

    // Both gone: everything empty and off.
    QVERIFY(QDir(f.DiskPath()).removeRecursively());
    QVERIFY(QDir(f.SecondDiskPath()).removeRecursively());
    QTRY_COMPARE(combo->count(), 0);
    QCOMPARE(list->count(), 0);
    for (const char* b : {"IDC_BUTTON_UP", "IDC_BUTTON_DOWN", "IDC_BUTTON_OPEN", "IDC_BUTTON_START"})
        QVERIFY2(!f.Button(b)->isEnabled(), b);
    QCOMPARE(f.smt.ends, 1);
    QVERIFY(f.smt.starts.isEmpty());
}

void TestVarnoltDlg::silentBootLoaderGetsTheBootFrameUntilExit()
{
    VarnoltFixture f;
    QVERIFY(f.Start({{QStringLiteral("fw.bin"), QByteArray(3000, 'f')}}));
    f.boot->Faults().silent = true;
    const qint64 pressed = f.boot->Now();
    f.PressStart();
    QTRY_VERIFY_WITH_TIMEOUT(f.boot->BootFrameTimes().size() >= 2, 8000 * TimeScale());

    // A disk arriving meanwhile is listed, but Start stays off.
    QDir().mkpath(f.SecondDiskPath());
    QTRY_COMPARE(f.Child<QComboBox>("IDC_COMBO_DRIVE")->count(), 2);
    QVERIFY(!f.Button("IDC_BUTTON_START")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(f.boot->BootFrameTimes().size() >= 3, 8000 * TimeScale());

    // Each frame is written at least 3000 ms after the one before, the
    // first after Start; it reaches the boot loader some time after it was
    // written (later on a loaded machine), so the n-th frame (from 0) comes
    // no sooner than n * 3000 ms after Start. The gaps between arrivals
    // stay under 4500 ms: it keeps sending.
    const QList<qint64> times = f.boot->BootFrameTimes();
    for (int i = 0; i < times.size(); ++i) {
        const qint64 since = times.at(i) - pressed;
        QVERIFY2(since >= 2980 * i, qPrintable(QStringLiteral("frame %1 at %2 ms").arg(i).arg(since)));
        if (i > 0) {
            const qint64 gap = times.at(i) - times.at(i - 1);
            QVERIFY2(gap < 4500, qPrintable(QString::number(gap)));
        }
    }
    for (const ReceivedFrame& frame : f.sim.Received()) {
        QCOMPARE(frame.type, quint8(0xFA));
        QCOMPARE(frame.id, quint16(0x33));
    }
    QVERIFY(!f.Progress()->isVisible());
    QVERIFY(f.smt.starts.isEmpty());

    QTest::mouseClick(f.Button("IDC_BUTTON_EXIT"), Qt::LeftButton);
    QCOMPARE(f.smt.starts, QStringList{QDir::currentPath()});
    QVERIFY(!f.dlg->isVisible());
    QCOMPARE(f.dlg->result(), int(QDialog::Accepted));
    const int sent = f.boot->BootFrameTimes().size();
    QTest::qWait(3500);
    QCOMPARE(f.boot->BootFrameTimes().size(), sent);
}

void TestVarnoltDlg::escAndCloseLeaveSmtStopped_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("window closed") << false;
}

void TestVarnoltDlg::escAndCloseLeaveSmtStopped()
{
    QFETCH(bool, escape);
    VarnoltFixture f;
    QVERIFY(f.Start({{QStringLiteral("fw.bin"), QByteArray(3000, 'f')}}));
    f.boot->Faults().silent = true;
    f.PressStart();
    QTRY_COMPARE(f.boot->BootFrameTimes().size(), 1);
    if (escape) {
        QTest::keyClick(f.dlg.get(), Qt::Key_Escape);
    } else {
        QCloseEvent close;
        QApplication::sendEvent(f.dlg.get(), &close);
    }
    QVERIFY(!f.dlg->isVisible());
    QCOMPARE(f.dlg->result(), int(QDialog::Rejected));
    QVERIFY(f.smt.starts.isEmpty());
    // The download ended with the dialog.
    QTest::qWait(3500);
    QCOMPARE(f.boot->BootFrameTimes().size(), 1);
}

void TestVarnoltDlg::portThatCannotOpen()
{
    VarnoltFixture f;
    f.WatchForMessage();
    QVERIFY(f.Start({}, false, "/dev/no-such-port"));
    QCOMPARE(f.WaitForMessage(0).text, QStringLiteral("串口打开失败"));
    QVERIFY(!f.portOpened);
    QCOMPARE(f.smt.ends, 1);
    // No poll: the disk is never listed.
    QDir().mkpath(f.DiskPath());
    QTest::qWait(3 * CVarnoltDlg::kPollMs);
    QCOMPARE(f.Child<QComboBox>("IDC_COMBO_DRIVE")->count(), 0);
    QVERIFY(!f.Button("IDC_BUTTON_START")->isEnabled());
    QTest::mouseClick(f.Button("IDC_BUTTON_EXIT"), Qt::LeftButton);
    QCOMPARE(f.smt.starts, QStringList{QDir::currentPath()});
}

QTEST_MAIN(TestVarnoltDlg)
#include "tst_varnoltdlg.moc"
