#include "app/StartupSteps.h"

#include "app/PageRegistrations.h"
#include "core/EventLogInfo.h"
#include "core/PcbTransform.h"
#include "core/SysCompensation.h"
#include "core/base/HelpInfo.h"
#include "core/base/Tool.h"
#include "shell/AppFont.h"
#include "shell/FormSmt.h"
#include "shell/ImageResources.h"
#include "shell/MessageBoxSink.h"
#include "shell/OperatorDialogBoxes.h"
#include "shell/dlgMachineCheck.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QSettings>
#include <QTextCodec>
#include <QTranslator>

namespace {

void ApplySystemSettings(const S_SystemSettings& s)
{
    g_nLanguage = s.language;
    g_dSysAngleCp = s.sysAngleCp;
    g_dSysXCp = s.sysXCp;
    g_dSysYCp = s.sysYCp;
    g_nSysVSDelay = s.sysVSDelay;
    g_nCalibType = s.calibType;
}

QString LastWorkFile()
{
    QSettings ini(QStringLiteral("workfile.ini"), QSettings::IniFormat);
    return ini.value(QStringLiteral("SysSet/LastWorkfile")).toString();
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

    QSettings ini(QStringLiteral("smt.ini"), QSettings::IniFormat);
    const S_SystemSettings settings = ReadSystemSettings(ini);
    translator.load(Tool::GetLanguageFile(settings.language));
    app.installTranslator(&translator);
    ApplySystemSettings(settings);

    HelpInfo::InitHelpInfo();
    EnsureImageResources();
    app.setWindowIcon(QIcon(QStringLiteral(":image/smt1.png")));
    return settings;
}

void CreateMainWindow(const S_SystemSettings& settings)
{
    g_pEventLogInfo = new EventLogInfo;
    // What the main window opens by id: the pages and dialogs of the folders.
    RegisterPages();

    FormSmt::s_pfnRunMachineCheck = &dlgMachineCheck::Run;
    g_pFormSmt = new FormSmt(nullptr);
    g_pFormSmt->m_nSkinIndex = settings.uiStyle;
    g_pFormSmt->m_strLastWorkFile = LastWorkFile();
    g_pFormSmt->setAttribute(Qt::WA_DeleteOnClose);
    g_pFormSmt->show();
    g_pFormSmt->GoHome();
}
