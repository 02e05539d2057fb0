#pragma once
// Start-up as main runs it, against a simulated controller on a
// pseudo-terminal in the working directory: the controller is named in
// serial.ini, the application set up from the working directory's files
// (the translator given is installed) and the serial link opened.

#include "../common/ModalDriver.h"
#include "app/SerialStartup.h"
#include "app/StartupSteps.h"
#include "core/MachineCommTest.h"
#include "tools/ctrlsim/CtrlSim.h"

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
