#include "app/Usage.h"

#include <ostream>

namespace Usage {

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

} // namespace Usage
