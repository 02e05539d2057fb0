/*
 * Carries out the start-up on either side of opening the link: SetUpApplication prepares the look,
 * language and global settings, and CreateMainWindow checks the records database, starts the event
 * log and shows the window. The settings read in the first step are returned to main, which passes
 * them to the second.
 */
#include "app/StartupSteps.h"

#include "app/PageRegistrations.h"
#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/PcbTransform.h"
#include "core/RecordsDbCheck.h"
#include "core/base/MessageSink.h"
#include "core/SysCompensation.h"
#include "core/SystemSettings.h"
#include "core/base/HelpInfo.h"
#include "core/base/Tool.h"
#include "run/FormWorkFile.h"
#include "shell/AppFont.h"
#include "shell/FormSmt.h"
#include "shell/ImageResources.h"
#include "shell/MessageBoxSink.h"
#include "shell/OperatorDialogBoxes.h"
#include "shell/dlgMachineCheck.h"

#include <QApplication>
#include <QDebug>
#include <QFont>
#include <QIcon>
#include <QTextCodec>
#include <QTranslator>

namespace {

// The style is not among these globals: it travels in the returned settings to CreateMainWindow.
void ApplySystemSettings(const S_SystemSettings& s)
{
    g_nLanguage = s.language;
    g_dSysAngleCp = s.sysAngleCp;
    g_dSysXCp = s.sysXCp;
    g_dSysYCp = s.sysYCp;
    g_nSysVSDelay = s.sysVSDelay;
    g_nCalibType = s.calibType;
}

} // namespace

S_SystemSettings SetUpApplication(QApplication& app, QTranslator& translator)
{
    // The panel computers ask for "gb1312", which no codec bears: the
    // default codec stays in force. Texts in files go through GbkText.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("gb1312"));

    RegisterAppFont();
    app.setFont(QFont(QStringLiteral("wenquanyi"), 12));
    app.setStyleSheet(ReadStyleSheet(QStringLiteral("smt.qss")));
    RegisterMessageBoxSink();
    RegisterOperatorDialogBoxes();

    SettingsFile ini;
    // Read before the translator is loaded, since the language stored here chooses its file.
    const S_SystemSettings settings = ReadSystemSettings(ini);
    translator.load(Tool::GetLanguageFile(settings.language));
    // Qt keeps the pointer without owning the object, so the caller must keep the translator alive
    // while texts are shown; main holds it until after the event loop.
    app.installTranslator(&translator);
    ApplySystemSettings(settings);

    HelpInfo::InitHelpInfo();
    EnsureImageResources();
    app.setWindowIcon(QIcon(QStringLiteral(":image/smt1.png")));
    return settings;
}

bool ReportRecordsDatabase(const S_RecordsDbCheck& check, EventLogInfo* log)
{
    if (check.outcome == S_RecordsDbCheck::Ok)
        return true;
    qWarning().noquote() << "smt.db:" << check.error;
    if (log)
        log->RaiseAlarm(ControllerIds::kAlarmRecords);
    // Replaced names the file the old database was moved to; any other outcome but Ok gets the
    // second text with the error.
    if (check.outcome == S_RecordsDbCheck::Replaced)
        ShowConfirmation(QCoreApplication::translate(
                             "StartupSteps", "记录数据库 smt.db 已损坏，已改名为 %1 保存，并新建了记录数据库。")
                             .arg(check.movedTo));
    else
        ShowConfirmation(QCoreApplication::translate(
                             "StartupSteps", "记录数据库 smt.db 无法打开或写入（%1），事件和生产记录可能无法保存。")
                             .arg(check.error));
    return false;
}

void CreateMainWindow(const S_SystemSettings& settings)
{
    // Checked before the writer starts, so a damaged file is aside before
    // anything is written.
    const S_RecordsDbCheck check = CheckRecordsDatabase();
    // The writer has to exist before the report, which raises its alarm on it. The report's result
    // is not used: start-up goes on with a faulty database too.
    g_pEventLogInfo = new EventLogInfo;
    ReportRecordsDatabase(check, g_pEventLogInfo);
    // What the main window opens by id: the pages and dialogs of the folders.
    RegisterPages();

    // Set before the constructor below, because the self-check runs during construction.
    FormSmt::s_pfnRunMachineCheck = &dlgMachineCheck::Run;
    g_pFormSmt = new FormSmt(nullptr);
    g_pFormSmt->m_nSkinIndex = settings.uiStyle;
    g_pFormSmt->m_strLastWorkFile = FormWorkFile::StoredWorkFile();
    // Qt deletes the window once it is closed, so it must be made with new and not be deleted a
    // second time elsewhere.
    g_pFormSmt->setAttribute(Qt::WA_DeleteOnClose);
    g_pFormSmt->show();
    g_pFormSmt->GoHome();
}
