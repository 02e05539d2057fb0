#pragma once
// Start-up as main runs it, against a simulated controller on a
// pseudo-terminal in the working directory: the controller is named in
// serial.ini, the application set up from the working directory's files
// (the translator given is installed) and the serial link opened.

#include "../common/ModalDriver.h"
#include "app/SerialStartup.h"
#include "app/StartupSteps.h"
#include "core/MachineCommTest.h"
#include "core/ParamDictionary.h"
#include "core/SystemSettings.h"
#include "core/base/Tool.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimSettings.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTranslator>

#include <functional>

// Against a controller already listening on `port`.
inline S_SystemSettings StartProgramOnPort(const QString& port, QTranslator& translator)
{
    {
        QSettings serial(QStringLiteral("serial.ini"), QSettings::IniFormat);
        serial.setValue(QStringLiteral("SerialComm/port"), port);
        serial.setValue(QStringLiteral("SerialComm/baud"), 115200);
    }
    const S_SystemSettings settings = SetUpApplication(*qApp, translator);
    g_strPort.clear();
    OpenSerialLink();
    return settings;
}

// The language the next start-up reads from "smt.ini".
inline void WriteStartLanguage(int languageId)
{
    SettingsFile ini;
    ini.setValue(QStringLiteral("Language/language"), Tool::GetLanguageName(languageId));
}

// The controller of a set-up machine, as `make run` starts it: its tables
// sized from the dictionary and filled with the set-up values. False when
// the dictionary does not load.
inline bool SetUpMachineController(CtrlSim& sim)
{
    ParamDictionary dictionary;
    if (dictionary.Load(QStringLiteral("smt_param.db")) != 0)
        return false;
    sim.Tables().SizeFrom(dictionary);
    SimSettings::FillSystemTable(sim.Tables(), dictionary);
    return true;
}

inline bool StartProgramSettings(CtrlSim& sim, QTranslator& translator, S_SystemSettings* settings)
{
    if (!sim.Start(QDir::current().absoluteFilePath(QStringLiteral("ctrl.tty"))))
        return false;
    *settings = StartProgramOnPort(sim.PortPath(), translator);
    return true;
}

// Creates the main window, which runs the self-check; the home page's reset
// question is confirmed. True when the question came and was confirmed.
inline bool CreateMainWindowConfirmingReset(const S_SystemSettings& settings)
{
    bool confirmed = false;
    std::function<void()> answerReset = [&]() {
        ModalDriver::WhenModal([&](QWidget* dlg) {
            if (dlg->objectName() != QLatin1String("DlgResetConfirm")) {
                answerReset();
                return;
            }
            confirmed = true;
            ModalDriver::Press(dlg, QStringLiteral("确认"));
        });
    };
    answerReset();
    CreateMainWindow(settings);
    return confirmed;
}
