#pragma once
// The program started as main starts it, against a controller on `port`:
// "serial.ini" points at it, the application is set up (its translator
// installed in `translator`), the link opened, and the main window created,
// which runs the self-check; the home page's reset question is confirmed.
// True when the question came and was confirmed.

#include "../common/ModalDriver.h"
#include "app/SerialStartup.h"
#include "app/StartupSteps.h"
#include "core/MachineCommTest.h"

#include <QApplication>
#include <QSettings>
#include <QTranslator>

#include <functional>

inline bool StartAsMain(const QString& port, QTranslator& translator)
{
    {
        QSettings serial(QStringLiteral("serial.ini"), QSettings::IniFormat);
        serial.setValue(QStringLiteral("SerialComm/port"), port);
        serial.setValue(QStringLiteral("SerialComm/baud"), 115200);
    }
    const S_SystemSettings settings = SetUpApplication(*qApp, translator);
    g_strPort.clear();
    OpenSerialLink();

    // The self-check runs first; then the home page asks about the reset.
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
