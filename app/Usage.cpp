/*
 * Holds the usage text and decides whether a command line consists of Qt's options alone.
 * OnlyQtOptions sorts each argument by three tables: options followed by a value, options that
 * stand alone, and prefixes that end in '='.
 */
#include "app/Usage.h"

#include <cstring>
#include <ostream>

namespace Usage {

namespace {

// Qt's options that take the next argument as their value.
const char* const kWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                  "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                  "style", "stylesheet", "display", "geometry"};
// Those that stand alone.
const char* const kAlone[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
// Those that take their value after '='.
const char* const kWithEquals[] = {"style=", "stylesheet=", "qmljsdebugger=", "dialogs=", "fontengine="};

bool OneOf(const char* name, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(name, names[i]) == 0)
            return true;
    }
    return false;
}

} // namespace

int Show(std::ostream& err)
{
    err << "usage: smt [Qt's own options, such as -platform offscreen]\n"
           "       smt --set-access-code advanced|factory|threshold\n"
           "       smt --answer-challenge LINE\n"
           "Run in the machine's working directory. --set-access-code asks twice for the\n"
           "new code (1 to 10 digits with at most one '.', as the gate's keypad types\n"
           "them), or reads it from two lines of standard input when that is not a\n"
           "terminal. --answer-challenge prints the six-digit answer to the gate's\n"
           "challenge LINE.\n";
    return kExit;
}

// With "-platform offscreen" the first word is found in kWithValue, the index steps over
// "offscreen" and the result is true. With no arguments at all it is true as well.
bool OnlyQtOptions(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Refuses a bare word, an empty argument and a single "-". A lone "--" passes this test
        // but leaves an empty name, which matches no table.
        if (arg[0] != '-' || arg[1] == '\0')
            return false;
        // Qt takes "--name" as "-name".
        const char* name = arg[1] == '-' ? arg + 2 : arg + 1;
        if (OneOf(name, kWithValue, int(sizeof kWithValue / sizeof *kWithValue))) {
            // The value is skipped unseen, whatever it looks like; "-platform" as the last
            // argument has none and is refused.
            if (++i >= argc)
                return false;
            continue;
        }
        if (OneOf(name, kAlone, int(sizeof kAlone / sizeof *kAlone)))
            continue;
        bool withEquals = false;
        // The '=' is part of the prefix, so "-style=Fusion" matches while "-styleFusion" does not.
        for (const char* prefix : kWithEquals)
            withEquals = withEquals || std::strncmp(name, prefix, std::strlen(prefix)) == 0;
        if (!withEquals)
            return false;
    }
    return true;
}

} // namespace Usage
