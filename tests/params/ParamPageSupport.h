#pragma once
// What the parameter page tests share: the commands and parameter writes
// the simulated controller received, values of its system table, the
// keypad driven to an entry, a modal dialog of a given class, the set-up
// table of a machine, and screenshots in each language.

#include "../common/ModalDriver.h"
#include "../common/OperatorWatch.h"
#include "../common/ShortSendWaits.h"
#include "../common/ScreenTranslator.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/OfflineRefusal.h"
#include "core/ParamDictionary.h"
#include "core/base/FixedPoint.h"
#include "params/ParamListPage.h"
#include "shell/AeroButton.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimSettings.h"

#include <QApplication>
#include <QDir>
#include <QAbstractButton>
#include <QLabel>
#include <QMap>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>
#include <QtEndian>
#include <QtTest>

namespace ParamPageSupport {

enum : quint8 { kTypeCommand = 0x11, kTypeParamWrite = 0x81 };

// For the rest of a test: the machine offline (`online` false) and/or
// the port refusing every write (`portOpen` false), the shared tips
// recorded and the modal dialogs shown noted, what the controller received
// so far forgotten. Both come back when it goes, the port before the page
// closes, so the page's closing command goes out. Meanwhile nothing
// answers: the sends wait only a part of their product's waits.
class RefusingLink : public OperatorWatch
{
public:
    RefusingLink(CtrlSim& sim, bool online, bool portOpen)
        : m_portOpen(portOpen)
        , m_waits(!online || !portOpen)
    {
        g_bOnline = online;
        if (!portOpen)
            g_pMachineComm->Close();
        // A frame written just before (a poll) may still be on the line.
        if (!sim.WaitForLineRead(5000 * TimeScale()))
            qWarning("RefusingLink: the controller did not read the line to its end");
        sim.ClearReceived();
    }
    ~RefusingLink()
    {
        m_waits.End();
        g_bOnline = true;
        if (!g_pMachineComm->IsOpen())
            g_pMachineComm->OpenPort();
    }
    // Whether the port is open or closed as asked.
    bool PortAsAsked() const { return g_pMachineComm->IsOpen() == m_portOpen; }

private:
    bool m_portOpen;
    ShortSendWaits m_waits;
};

// Names of the commands of table 50 received, in order.
inline QStringList Commands(const CtrlSim& sim)
{
    QStringList names;
    for (const ReceivedFrame& f : sim.Received()) {
        if (f.type != kTypeCommand || f.id != 50)
            continue;
        const auto* p = reinterpret_cast<const uchar*>(f.data.constData());
        for (int at = 0; at + 3 <= f.data.size(); at += 3 + p[at + 2]) {
            const int number = p[at] | p[at + 1] << 8;
            const int value = p[at + 2] > 0 ? p[at + 3] : -1;
            QString name = QStringLiteral("#%1").arg(number);
            for (const S_ParamInfoCmd& cmd : g_pMachine->Dictionary().Commands()) {
                if (cmd.nTblID == 50 && cmd.nParamID == number
                    && (name.startsWith('#') || cmd.nCode == value))
                    name = cmd.strName;
            }
            names << name;
        }
    }
    return names;
}

// Byte offsets of the parameter writes to table 1 received, in order.
inline QList<int> WrittenOffsets(const CtrlSim& sim)
{
    QList<int> offsets;
    for (const ReceivedFrame& f : sim.Received()) {
        if (f.type == kTypeParamWrite && f.id == 1 && f.data.size() >= 3)
            offsets << (quint8(f.data[0]) | quint8(f.data[1]) << 8);
    }
    return offsets;
}

inline qint32 SimS32(const CtrlSim& sim, int offset)
{
    const QByteArray b = const_cast<CtrlSim&>(sim).Tables().Bytes(1, offset, 4);
    return b.size() == 4 ? qFromLittleEndian<qint32>(b.constData()) : 0;
}

inline QByteArray S32Bytes(qint32 value)
{
    QByteArray b(4, '\0');
    qToLittleEndian(value, b.data());
    return b;
}

// Sets a 32-bit value in both the controller's table and the machine's copy.
inline void SetS32(CtrlSim& sim, int offset, qint32 value)
{
    sim.Tables().Write(1, offset, S32Bytes(value));
    // Under the copy's lock: the receive loop writes it too.
    QMutexLocker lock(g_pMachine->Tables().SysLock());
    qToLittleEndian(value, g_pMachine->Tables().SysTable() + offset);
}

inline int AddressOf(const char* key)
{
    return g_pMachine->GetParamAddr(QString::fromLatin1(key), 1);
}

// The places the coordinate teachings (params/CoordTeach) read and write,
// each X followed by its Y.
inline QStringList TaughtPlaces()
{
    return {"OriginDevX", "OriginDevY", "PasteHeadX_0", "PasteHeadY_0", "PasteHeadX_1",
            "PasteHeadY_1", "PinX",       "PinY",       "PCBOriginX",   "PCBOriginY"};
}

// Gives every taught place a value of its own in both tables, `given` where
// it names the place, so a teaching that reads or writes a place not its
// own shows; the values set, by name.
inline QMap<QString, qint32> SetTaughtPlaces(CtrlSim& sim, const QMap<QString, qint32>& given = {})
{
    QMap<QString, qint32> set;
    qint32 own = 0;
    for (const QString& key : TaughtPlaces()) {
        own += 1111;
        set[key] = given.value(key, own);
        SetS32(sim, g_pMachine->GetParamAddr(key, 1), set[key]);
    }
    return set;
}

// The taught places, but those of `besides`, whose value in the
// controller's table is no longer the one SetTaughtPlaces set, in order.
inline QStringList TaughtPlacesChanged(const CtrlSim& sim, const QMap<QString, qint32>& set,
                                       const QStringList& besides = {})
{
    QStringList changed;
    for (auto it = set.cbegin(); it != set.cend(); ++it) {
        if (!besides.contains(it.key()) && SimS32(sim, g_pMachine->GetParamAddr(it.key(), 1)) != it.value())
            changed << it.key();
    }
    return changed;
}

// The places of the keys, in order: what WrittenOffsets lists for them.
inline QList<int> PlacesOf(const QStringList& keys)
{
    QList<int> places;
    for (const QString& key : keys)
        places << g_pMachine->GetParamAddr(key, 1);
    return places;
}

// The operator's tips after a typed value: the refusal's when the value
// reached no port, the range tip when it did and was out of range.
inline QStringList EntryTips(bool refused, bool accepted)
{
    if (refused)
        return {OfflineTipText()};
    return accepted ? QStringList() : QStringList{QStringLiteral("参数设置不在范围内")};
}

// The operator's tips after a save of the system parameters: the refusal's
// when it was never written, the save's failure when written and not
// stored.
inline QStringList SaveTips(bool written, bool stored)
{
    if (!written)
        return {OfflineTipText()};
    return stored ? QStringList() : QStringList{QStringLiteral("系统文件保存失败")};
}

inline QString TipText(QWidget* w)
{
    auto* label = w->findChild<QLabel*>(QStringLiteral("label_context"));
    return label ? label->text() : QString();
}

// Answers the keypad with `entry` (the preset cleared first) and 确定; a
// tip that follows is answered and its text kept in `tip`. Cancel the
// returned watcher once the call that opened the keypad returned.
inline ModalDriver::Pending AnswerKeypad(const QString& entry, QString* tip, QString* prompt = nullptr)
{
    auto tipWatch = std::make_shared<ModalDriver::Pending>();
    ModalDriver::WhenModal([entry, tip, prompt, tipWatch](QWidget* pad) {
        if (prompt)
            *prompt = pad->findChild<QLabel*>(QStringLiteral("label_text"))
                          ? pad->findChild<QLabel*>(QStringLiteral("label_text"))->text()
                          : QString();
        ModalDriver::Press(pad, QStringLiteral("退格"));
        ModalDriver::Type(pad, entry);
        *tipWatch = ModalDriver::WhenModal([tip](QWidget* t) {
            *tip = TipText(t);
            ModalDriver::Press(t, QStringLiteral("确定"));
        }, 3000);
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
    // The tip's watcher is dropped by the caller's CancelAll in cleanup.
    return ModalDriver::Pending();
}

// Runs `action` on the first modal dialog of class T that opens (others,
// such as the waiting dialog before it, are left alone).
template <typename T>
void WhenDialog(std::function<void(T*)> action, int timeoutMs = 15000)
{
    auto* timer = new QTimer(&ModalDriver::Watchers());
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(ModalDriver::kLookMs);
    QObject::connect(timer, &QTimer::timeout, [timer, action, clock, timeoutMs]() {
        if (auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget())) {
            if (dlg->isVisible()) {
                timer->stop();
                timer->deleteLater();
                ModalDriver::RunAction(dlg, [&action, dlg]() { action(dlg); });
                return;
            }
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            qWarning("no dialog of the awaited class opened");
        }
    });
    timer->start();
}

// The controller's system table as a set-up machine holds it, as the
// simulated controller of `make run` starts.
inline void FillSetUpTable(CtrlSim& sim)
{
    SimSettings::FillSystemTable(sim.Tables(), g_pMachine->Dictionary());
}

// The set-up value of `key` in table 1 as a page shows it (the stored
// integer x 10^-decimals); empty when the set-up table has none.
inline QString SetUpText(const QString& key)
{
    for (const SimSetUpValue& v : SimSettings::SetUpValues()) {
        if (key == QLatin1String(v.name))
            return FixedPoint::FormatUnits(v.value, g_pMachine->GetParamDecimals(key, 1));
    }
    return QString();
}

// Each value button of the shown rows of a list page that does not show
// its set-up value (unit behind it aside), as "key: shown, set-up", and
// the number of values shown in `shown`.
inline QStringList NotAsSetUp(const ParamListPage* page, int* shown = nullptr)
{
    QStringList differ;
    int n = 0;
    const ParamRows& rows = page->Rows();
    for (int r = 0; r < ParamListPage::kRows; ++r) {
        for (int c = 0; c < rows.PerRow(); ++c) {
            const int index = rows.ItemAt(r, c);
            if (index < 0)
                continue;
            ++n;
            const QString key = rows.Item(index).key;
            const QString text = page->ValueButton(r, c)->text().section(QLatin1Char(' '), 0, 0);
            if (text != SetUpText(key))
                differ << QStringLiteral("%1: %2, %3").arg(key, text, SetUpText(key));
        }
    }
    if (shown)
        *shown = n;
    return differ;
}

inline void Screenshot(QWidget* w, const QString& name)
{
    QDir().mkpath(QStringLiteral(SMT_BINARY_DIR "/screens"));
    w->grab().save(QStringLiteral(SMT_BINARY_DIR "/screens/%1.png").arg(name));
}

// The languages the page pictures are taken in, one row each; the picture
// tests build their pages inside a ScreenTranslator of the row's language
// and name the pictures <page>_<language>.
inline void PictureLanguages()
{
    ScreenTranslator::AddLanguageRows();
}

// The texts on show in `w` (labels, keys, table cells and headers, text
// boxes) that hold Chinese characters.
inline QStringList ChineseOnShow(QWidget* w)
{
    static const QRegularExpression chinese(QStringLiteral("[\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}]"));
    QStringList texts;
    auto keep = [&](const QString& text) {
        if (text.contains(chinese))
            texts << text;
    };
    if (w->isWindow() && w->parentWidget())
        keep(w->windowTitle());
    for (QWidget* child : w->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(w))
            continue;
        if (auto* label = qobject_cast<QLabel*>(child))
            keep(label->text());
        else if (auto* key = qobject_cast<QAbstractButton*>(child))
            keep(key->text());
        else if (auto* edit = qobject_cast<QTextEdit*>(child))
            keep(edit->toPlainText());
        else if (auto* table = qobject_cast<QTableWidget*>(child)) {
            for (int c = 0; c < table->columnCount(); ++c) {
                if (table->horizontalHeaderItem(c))
                    keep(table->horizontalHeaderItem(c)->text());
                for (int r = 0; r < table->rowCount(); ++r) {
                    if (table->item(r, c))
                        keep(table->item(r, c)->text());
                }
            }
        }
    }
    return texts;
}

// Saves `w` as <name>_<language>.png; gives the texts still Chinese in an
// English picture (none in the others).
inline QStringList Picture(QWidget* w, const QString& name, const QString& language)
{
    QCoreApplication::processEvents();
    Screenshot(w, name + QLatin1Char('_') + language);
    return language == QLatin1String("English") ? ChineseOnShow(w) : QStringList();
}

} // namespace ParamPageSupport
