// smt: the operator program of the pick-and-place machine. main sets the
// application up from the files of the working directory, finds and opens
// the controller link, builds the main window (whose construction runs the
// self-check with the controller) and runs the event loop; closing the main
// window shuts the machine down.

#include "app/SerialStartup.h"
#include "app/StartupSteps.h"
#include "core/Machine.h"
#include "core/StatisticMgr.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char** argv)
{
    // Every widget paints in software: without this the first window loads
    // a whole OpenGL stack that nothing here draws with.
    QApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    g_StatisticMgr = new StatisticMgr;
    g_bOnline = false;

    QTranslator translator;
    const S_SystemSettings settings = SetUpApplication(app, translator);

    DetectSerialPort();
    OpenSerialLink();
    CreateMainWindow(settings);

    const int code = app.exec();

    delete g_StatisticMgr;
    g_StatisticMgr = nullptr;
    return code;
}
