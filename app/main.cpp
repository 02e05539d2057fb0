// smt: the operator program of the pick-and-place machine. main sets the
// application up from the files of the working directory, finds and opens
// the controller link, builds the main window (whose construction runs the
// self-check with the controller) and runs the event loop; closing the main
// window shuts the machine down. `smt --set-access-code` only sets a code of
// the settings gate (app/AccessCodeOption.h), `smt --answer-challenge` only
// prints the answer to a challenge (app/ChallengeAnswerOption.h): they start
// none of that, and an argument neither `smt` nor Qt takes gets the usage,
// before anything needs a display.

#include "app/AccessCodeOption.h"
#include "app/ChallengeAnswerOption.h"
#include "app/SerialStartup.h"
#include "app/StartupSteps.h"
#include "app/Usage.h"
#include "core/Machine.h"
#include "core/StatisticMgr.h"
#include "shell/AccessChallenge.h"

#include <QApplication>
#include <QTranslator>

#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
    // Before anything that opens or writes a file.
    if (AccessCodeOption::Asked(argc, argv)) {
        const AccessCodeOption::S_Console console{std::cin, std::cout, std::cerr,
                                                  isatty(STDIN_FILENO) ? STDIN_FILENO : -1};
        return AccessCodeOption::Run(argc, argv, console, AccessChallenge::DefaultSettingsPath());
    }
    if (ChallengeAnswerOption::Asked(argc, argv))
        return ChallengeAnswerOption::Run(argc, argv, std::cout, std::cerr, AccessChallenge::DefaultSettingsPath());
    // Decided before the application object, which aborts without a display.
    if (!Usage::OnlyQtOptions(argc, argv))
        return Usage::Show(std::cerr);

    // Every widget paints in software: without this the first window loads
    // a whole OpenGL stack that nothing here draws with.
    QApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    // Qt has taken its own options out of argv; whatever is left (the value
    // of an option of another platform's, say) is unknown.
    if (argc > 1)
        return Usage::Show(std::cerr);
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
