#pragma once
// Keys the vision calibration page and the threshold page share, under
// the link states: the rows of switching the camera and of positioning,
// a positioning move, the down camera's positioning with its teaching
// dialog, and what a threshold never written leaves.

#include "../common/EventLogChecks.h"
#include "../common/LinkState.h"
#include "../common/ModalDriver.h"
#include "../common/OperatorWatch.h"
#include "calib/DlgOrient.h"
#include "core/OfflineRefusal.h"
#include "shell/AeroButton.h"
#include "tools/ctrlsim/SimMotion.h"
#include "tests/common/HeldSysCopy.h"

#include <QAbstractButton>
#include <QtTest>

#include <functional>

// The rows of switching the camera over its lamp command: to the down
// camera and back to the up camera, each online, offline and with the
// port refusing the lamp command.
inline void CameraSwitchRows()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("toUp");
    for (const bool toUp : {false, true}) {
        const char* to = toUp ? "back to the up camera" : "to the down camera";
        QTest::newRow(qPrintable(QStringLiteral("online, %1").arg(to))) << int(LinkOnline) << toUp;
        QTest::newRow(qPrintable(QStringLiteral("offline, %1").arg(to))) << int(LinkOffline) << toUp;
        QTest::newRow(qPrintable(QStringLiteral("port refuses the lamp, %1").arg(to)))
            << int(LinkPortRefuses) << toUp;
    }
}

// The machine's copy of a range of the system table: its bytes and
// whether it counts them as the controller's.
struct SysCopyRange
{
    QByteArray bytes;
    bool held = false;

    static SysCopyRange At(int offset, int size)
    {
        SysCopyRange range;
        range.bytes = QByteArray(reinterpret_cast<const char*>(g_pMachine->Tables().SysTable()) + offset, size);
        range.held = g_pMachine->HoldsSysBytes(offset, size);
        return range;
    }
};

// After a value key whose write never left (the link in `link`): the copy
// of the value's range is as `before`, no alarm says the controller left a
// frame unanswered, and a line stopped under the write counts as lost.
inline void CheckValueNeverWritten(int link, const SysCopyRange& before, int offset, int size)
{
    const SysCopyRange after = SysCopyRange::At(offset, size);
    QCOMPARE(after.bytes.toHex(' '), before.bytes.toHex(' '));
    QCOMPARE(after.held, before.held);
    QVERIFY(!EventLogChecks::HasAlarm(90));
    if (link == LinkLineStopped)
        QTRY_VERIFY(EventLogChecks::HasAlarm(81));
}

// The rows of a positioning key: online, offline and with the port
// refusing the move.
inline void PositioningRows()
{
    QTest::addColumn<int>("link");
    QTest::newRow("online") << int(LinkOnline);
    QTest::newRow("offline") << int(LinkOffline);
    QTest::newRow("port refuses the move while online") << int(LinkPortRefuses);
}

// A key that moves the head and opens nothing (`key`), pressed with the
// head at (1000, 2000) and the link in `link`: no dialog either way and
// the live image running after (`live` tells whether it runs); online no
// tip, and `taken` checks what went out, given the moves before and the
// frames received; a move never written moves nothing, leaves the head
// where it was and says so once.
inline void CheckPositioningMove(CtrlSim& sim, SimMotion& motion, QAbstractButton* key,
                                 const std::function<bool()>& live, int link,
                                 const std::function<void(int moves, int received)>& taken)
{
    motion.PlaceHead(1000, 2000);
    QTRY_VERIFY(!motion.IsMoving());
    const int moves = motion.Moves();
    OperatorWatch watch;
    watch.Press(sim, link, [key] { key->click(); });
    QCOMPARE(watch.shown.names, QStringList());
    QVERIFY(live());
    if (link == LinkOnline) {
        QCOMPARE(watch.dialogs.tips, QStringList());
        taken(moves, watch.received);
        return;
    }
    QCOMPARE(watch.dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(watch.received, 0);
    QCOMPARE(motion.Moves(), moves);
    qint32 x = 0;
    qint32 y = 0;
    motion.HeadPosition(&x, &y);
    QCOMPARE(x, 1000);
    QCOMPARE(y, 2000);
}

// The down camera's positioning key (`key`, the page open and the down
// camera in use where the page chooses): over a move the controller got
// the head goes to the PCB origin and the teaching dialog opens for it
// while the live image stands still; a move never written opens no
// dialog, leaves the head where it was and says so once. The live image
// runs again either way; `live` tells whether it runs.
inline void CheckDownCameraPositioning(CtrlSim& sim, SimMotion& motion, QAbstractButton* key,
                                       const std::function<bool()>& live, int link)
{
    QVERIFY(HoldSysValues(944, {3000, 4000})); // the PCB origin
    motion.PlaceHead(1000, 2000);
    QTRY_VERIFY(!motion.IsMoving());
    int kind = 0;
    bool liveWhileOpen = true;
    std::function<void(QWidget*)> look = [&](QWidget* w) {
        auto* dlg = qobject_cast<DlgOrient*>(w);
        if (!dlg) {
            ModalDriver::WhenModal(look);
            return;
        }
        kind = dlg->m_nKind;
        liveWhileOpen = live();
        dlg->m_pBtnBack->click();
    };
    const ModalDriver::Pending orient = ModalDriver::WhenModal(look);
    OperatorWatch watch;
    watch.Press(sim, link, [key] { key->click(); });
    ModalDriver::Cancel(orient);
    QVERIFY(live());
    qint32 x = 0;
    qint32 y = 0;
    if (LinkStateScope::Reaches(link)) {
        QCOMPARE(kind, 131);
        QVERIFY(!liveWhileOpen);
        QCOMPARE(watch.dialogs.tips, QStringList());
        QTRY_VERIFY(!motion.IsMoving());
        motion.HeadPosition(&x, &y);
        QCOMPARE(x, 3000);
        QCOMPARE(y, 4000);
        return;
    }
    QCOMPARE(kind, 0);
    QCOMPARE(watch.shown.names, QStringList());
    QCOMPARE(watch.dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(watch.received, 0);
    QVERIFY(!motion.IsMoving());
    motion.HeadPosition(&x, &y);
    QCOMPARE(x, 1000);
    QCOMPARE(y, 2000);
}

// The rows of a key that moves to the PCB origin while the copy holds an
// origin the controller no longer holds, not as held (as after a restore
// left unanswered): the controller answering its read, and silent.
inline void OriginNotHeldRows()
{
    QTest::addColumn<int>("link");
    QTest::newRow("answered") << int(LinkOnline);
    QTest::newRow("controller silent") << int(LinkSilent);
}

// The down camera's positioning key (`key`, the page open and the down
// camera in use where the page chooses) with the copy's origin (50.00,
// 60.00) not held and the controller's (30.00, 40.00): answered, the head
// goes to the controller's origin and the teaching dialog opens there;
// with the controller silent the key refuses with the tip, sends no move
// and opens nothing.
inline void CheckDownCameraGoesToTheControllersOrigin(CtrlSim& sim, SimMotion& motion, QAbstractButton* key,
                                                      int link)
{
    QVERIFY(sim.Tables().Write(1, 944, SysValueBytes({3000, 4000}, 4)));
    QVERIFY(PutSysValuesNotHeld(944, {5000, 6000}));
    const QString unread = UnansweredTipText();
    motion.PlaceHead(1000, 2000);
    QTRY_VERIFY(!motion.IsMoving());
    bool taught = false;
    std::function<void(QWidget*)> leave = [&](QWidget* w) {
        auto* dlg = qobject_cast<DlgOrient*>(w);
        if (!dlg) {
            ModalDriver::WhenModal(leave);
            return;
        }
        taught = true;
        dlg->m_pBtnBack->click();
    };
    const ModalDriver::Pending orient = ModalDriver::WhenModal(leave);
    OperatorWatch watch;
    watch.Press(sim, link, [key] { key->click(); });
    ModalDriver::Cancel(orient);
    int moves = 0;
    for (const ReceivedFrame& f : sim.Received())
        moves += f.type == 0x80 && f.id == 7;
    qint32 x = 0;
    qint32 y = 0;
    if (link == LinkOnline) {
        QCOMPARE(watch.dialogs.tips, QStringList());
        QVERIFY(taught);
        QCOMPARE(moves, 1);
        QTRY_VERIFY(!motion.IsMoving());
        motion.HeadPosition(&x, &y);
        QCOMPARE(x, 3000);
        QCOMPARE(y, 4000);
        return;
    }
    QCOMPARE(watch.dialogs.tips, QStringList{unread});
    QVERIFY(!taught);
    QCOMPARE(moves, 0);
    motion.HeadPosition(&x, &y);
    QCOMPARE(x, 1000);
    QCOMPARE(y, 2000);
}
