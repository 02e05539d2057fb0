#pragma once
// Start-up as main runs it, against a simulated controller on a
// pseudo-terminal in the working directory: the controller is named in
// serial.ini, the application set up from the working directory's files
// (the translator given is installed) and the serial link opened.

#include "app/SerialStartup.h"
#include "app/StartupSteps.h"
#include "core/MachineCommTest.h"
#include "tools/ctrlsim/CtrlSim.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTranslator>

inline bool StartProgramSettings(CtrlSim& sim, QTranslator& translator, S_SystemSettings* settings)
{
    if (!sim.Start(QDir::current().absoluteFilePath(QStringLiteral("ctrl.tty"))))
        return false;
    {
        QSettings serial(QStringLiteral("serial.ini"), QSettings::IniFormat);
        serial.setValue(QStringLiteral("SerialComm/port"), sim.PortPath());
        serial.setValue(QStringLiteral("SerialComm/baud"), 115200);
    }
    *settings = SetUpApplication(*qApp, translator);
    g_strPort.clear();
    OpenSerialLink();
    return true;
}
