// The system settings page: the run speed and EC up-limit entries, the
// clearing of records, the settings gate and the restart.

#include "shell/FormSysSet.h"

#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/OperatorDialogs.h"
#include "core/base/Tool.h"
#include "shell/AccessChallenge.h"
#include "shell/AccessCodes.h"
#include "shell/AeroButton.h"
#include "shell/DlgParamNumSet.h"
#include "shell/DlgSysRestartSet.h"
#include "shell/FormSmt.h"
#include "shell/PageRegistry.h"
#include "shell/RangeTip.h"
#include "shell/SysParamsSave.h"
#include "shell/ValueKey.h"

#include <boost/any.hpp>

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

// --- entries -------------------------------------------------------------------

bool FormSysSet::EnterParam(const QString& key, const QString& prompt, const QString& start, double* written)
{
    *written = -1.0;
    const S_ParamRange range = g_pMachine->GetParamRange(key, ControllerIds::kSysTableId);
    const int d = g_pMachine->GetParamDecimals(key, ControllerIds::kSysTableId);
    DlgParamNumSet pad(this);
    pad.m_strPrompt = prompt;
    pad.SetValue(start);
    if (pad.exec() != 1 || !g_pMachine)
        return true;
    // Rounded to the parameter's decimals; the bounds compare at the same
    // precision, and the 16-bit field takes no more than 65535.
    qint64 raw = 0;
    if (!pad.ValueInRange(range.fMin, range.fMax, d) || !pad.ValueUnits(d, &raw) || raw < 0
        || raw > 0xFFFF) {
        ShowRangeTip();
        return true;
    }
    const int sent = ValueKey::Write(key, 1, boost::any(quint16(raw)));
    if (Machine::NothingWritten(sent))
        return false;
    if (sent >= 0)
        *written = raw * Tool::Pow10Neg(d);
    return true;
}

void FormSysSet::btnRunSpeedClicked()
{
    if (!g_pMachine || ValueKey::RefusedBeforeKeypad())
        return;
    const S_ParamRange range = g_pMachine->GetParamRange(QStringLiteral("SpeedSet"), ControllerIds::kSysTableId);
    const QString prompt = QStringLiteral("%1(%2-%3)%")
                               .arg(tr("运行速度"), Number(range.fMin), Number(range.fMax));
    double written = -1.0;
    // After a write the port never took, the save would not reach the
    // controller either.
    if (!EnterParam(QStringLiteral("SpeedSet"), prompt, Tool::FilterNumberText(m_pBtnRunSpeed->text()),
                    &written))
        return;
    // The record holds the value the controller was given.
    if (written >= 0.0)
        LogEvent(EventKind::RunSpeed, EventCode::RunSpeedSet, written);
    // The store follows the keypad whatever came of it, 取消 included; one
    // the controller did not take says so.
    if (g_pMachine)
        SysParamsSave::Store();
}

void FormSysSet::btnEcUpLimitClicked()
{
    if (!g_pMachine || ValueKey::RefusedBeforeKeypad())
        return;
    const S_ParamRange range = g_pMachine->GetParamRange(QStringLiteral("ReturnOriEcNum"), ControllerIds::kSysTableId);
    const QString prompt = QStringLiteral("%1(%2-%3)")
                               .arg(tr("回原点贴片器件上限"))
                               .arg(qint64(range.fMin))
                               .arg(qint64(range.fMax));
    const QString caption = m_pBtnEcUpLimit->text();
    double written = -1.0;
    if (!EnterParam(QStringLiteral("ReturnOriEcNum"), prompt,
                    Tool::FilterNumberText(caption.mid(caption.indexOf(QLatin1Char(':')) + 1)), &written))
        return;
    if (g_pMachine)
        SysParamsSave::Store();
}

// --- clearing records ----------------------------------------------------------

void FormSysSet::ClearRecords(RecordsDatabase::Table table, const QString& question, int eventCode)
{
    if (!g_pFormSmt)
        return;
    if (!AskOperatorConfirm(question))
        return;

    static QMutex statisticLock;
    static QMutex historyLock;
    const bool history = table == RecordsDatabase::Table::Log;
    QMutexLocker lock(history ? &historyLock : &statisticLock);
    RecordsDatabase db;
    const bool cleared = db.Open() && db.ClearTable(table);
    if (!cleared) {
        qWarning("clearing %s records failed: %s", history ? "history" : "statistics",
                 qPrintable(db.LastError()));
        // The operator sees the records were kept, not a silent return.
        ShowOperatorTip(tr("记录清除失败"));
        return;
    }
    db.Close();
    if (history && g_pFormSmt)
        emit g_pFormSmt->AllRecordCli();
    LogEvent(EventKind::System, eventCode);
}

void FormSysSet::btnClearStatisticClicked()
{
    ClearRecords(RecordsDatabase::Table::Statistic,
                 tr("清除所有统计记录，确认则执行该操作，取消则退出"), EventCode::StatisticsCleared);
}

void FormSysSet::btnClearHistoryClicked()
{
    ClearRecords(RecordsDatabase::Table::Log, tr("删除所有历史记录，确认则执行该操作，取消则退出"),
                 EventCode::HistoryCleared);
}

// --- settings gate -------------------------------------------------------------

void FormSysSet::btnSysAdvanceSetClicked()
{
    if (!g_pFormSmt)
        return;
    DlgParamNumSet pad(this);
    pad.m_strPrompt = tr("请输入设置密码") + QStringLiteral("\r\n") + g_pFormSmt->m_strChallenge;
    pad.SetPasswordMode();
    pad.m_nAllowMinus = AccessCodes::kKeypadMinus ? 1 : 0;
    pad.SetDecimals(AccessCodes::kKeypadDecimals);
    if (pad.exec() != 1)
        return;
    OpenGate(pad.GetValueText());
}

void FormSysSet::OpenGate(const QString& entry)
{
    if (!g_pFormSmt)
        return;
    if (entry.size() > AccessCodes::kMaxLength) {
        ShowOperatorTip(tr("密码超出10位"));
        return;
    }
    const QString path = AccessChallenge::DefaultSettingsPath();
    // Every code and the answer come from the file: one that cannot be
    // read opens nothing, and is named for the keeper to mend.
    if (!AccessCodes::Readable(path)) {
        ShowOperatorTip(tr("无法读取设置文件：%1").arg(QFileInfo(path).absoluteFilePath()));
        return;
    }
    if (AccessCodes::Matches(AccessCodes::Advanced, entry, path)) {
        OpenGatePage(kPageSysAdvance);
        return;
    }
    if (AccessCodes::Matches(AccessCodes::Factory, entry, path)) {
        OpenGatePage(kPageSysInner);
        return;
    }
    // The answer to the main window's challenge; none while it has none.
    const QString answer = g_pFormSmt->AccessAnswer(AccessChallenge::kGateConstant);
    if ((!answer.isEmpty() && entry == answer)
        || AccessCodes::Matches(AccessCodes::Threshold, entry, path)) {
        OpenGatePage(kPageThreshold);
        return;
    }
    ShowOperatorTip(tr("密码错误"));
}

void FormSysSet::OpenGatePage(int pageId)
{
    // A right code for a page this build lacks is told, not dropped.
    if (!PageRegistry::Has(pageId)) {
        ShowOperatorTip(tr("该设置页尚未提供"));
        return;
    }
    g_pFormSmt->OpenPage(pageId);
}

// --- restart -------------------------------------------------------------------

void FormSysSet::btnRestartClicked()
{
    // The restart ends at the home page, which deletes this page once
    // control is back in the event loop.
    if (!g_pFormSmt)
        return;
    DlgSysRestartSet dlg(this);
    dlg.exec();
}
