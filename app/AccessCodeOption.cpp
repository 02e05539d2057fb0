/*
 * Run picks the code with NameOf, reads the new value twice through ReadLine while an EchoOff
 * object keeps the terminal quiet, and hands it to AccessCodes::Store only once both entries pass
 * the checks here. The terminal's descriptor and saved settings are globals, because a signal
 * handler is given nothing but the signal's number; so only one EchoOff may be at work at a time.
 * Each return inside the reading block destroys that object, which puts the echo back whichever
 * way the reading ends.
 */
#include "app/AccessCodeOption.h"

#include "app/Usage.h"
#include "shell/AccessCodes.h"

#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace AccessCodeOption {

namespace {

struct S_Name
{
    const char* name;
    AccessCodes::Code code;
};
const S_Name kNames[] = {{"advanced", AccessCodes::Advanced},
                         {"factory", AccessCodes::Factory},
                         {"threshold", AccessCodes::Threshold}};

// The result points into kNames, which lasts as long as the program. The match is exact: "Factory"
// gives null, and so does a valid name followed by a further argument, since argc is then 4.
const S_Name* NameOf(int argc, const char* const* argv)
{
    if (argc != 3 || std::strcmp(argv[1], kOption) != 0)
        return nullptr;
    for (const S_Name& n : kNames) {
        if (std::strcmp(argv[2], n.name) == 0)
            return &n;
    }
    return nullptr;
}

// The terminal whose echo is off and its settings before, for a signal
// that ends the program while a code is typed.
int g_echoFd = -1;
termios g_echoSaved;
const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The signal is blocked while its own handler runs, so the raise takes effect when the handler
// returns. The default action is back by then, and the program ends by that signal rather than
// with an ordinary exit status.
void RestoreEchoAndEnd(int signal)
{
    tcsetattr(g_echoFd, TCSAFLUSH, &g_echoSaved);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

// The terminal's echo off for its lifetime (nothing on -1).
class EchoOff
{
public:
    explicit EchoOff(int fd)
    {
        if (fd < 0 || tcgetattr(fd, &g_echoSaved) != 0)
            return;
        g_echoFd = fd;
        // The handlers go in after the settings are saved and before the echo goes off; the other
        // way round, a signal in between would end the program and leave the terminal silent.
        struct sigaction restore = {};
        restore.sa_handler = RestoreEchoAndEnd;
        for (int i = 0; i < int(std::size(kEndingSignals)); ++i)
            sigaction(kEndingSignals[i], &restore, &m_before[i]);
        termios quiet = g_echoSaved;
        quiet.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK);
        // The newline is still echoed, so the next prompt or message starts on a line of its own.
        quiet.c_lflag |= ECHONL;
        m_off = tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
        // The handlers are in place already, so a failure has to take them out again here: with
        // m_off false the destructor does nothing.
        if (!m_off)
            Restore();
    }
    ~EchoOff()
    {
        if (m_off)
            Restore();
    }
    bool IsOff() const { return m_off; }

private:
    void Restore()
    {
        // The terminal comes first, while the handlers still guard it, and g_echoFd is cleared
        // last, so RestoreEchoAndEnd does not meet -1 as its descriptor.
        tcsetattr(g_echoFd, TCSAFLUSH, &g_echoSaved);
        for (int i = 0; i < int(std::size(kEndingSignals)); ++i)
            sigaction(kEndingSignals[i], &m_before[i], nullptr);
        g_echoFd = -1;
    }

    // The earlier action of kEndingSignals[i] is kept at the same index i.
    struct sigaction m_before[std::size(kEndingSignals)] = {};
    bool m_off = false;
};

// One line without its end; false when the input ended before it.
bool ReadLine(std::istream& in, QString* line)
{
    std::string raw;
    // A last line without a newline still counts: the input "12" and then its end gives "12" and
    // true. False needs an end with no character before it.
    if (!std::getline(in, raw))
        return false;
    if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
    *line = QString::fromStdString(raw);
    return true;
}

int Refuse(const S_Console& console, const char* why)
{
    console.err << "smt: " << why << "; nothing was changed\n";
    return kRefused;
}

} // namespace

// Only the beginning is compared, at any position, so "--set-access-code=factory" is claimed here,
// and Run then answers it with the usage because NameOf wants the exact word.
bool Asked(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kOption, std::strlen(kOption)) == 0)
            return true;
    }
    return false;
}

int Run(int argc, const char* const* argv, const S_Console& console, const QString& settingsPath)
{
    const S_Name* name = NameOf(argc, argv);
    if (!name)
        return Usage::Show(console.err);
    const bool terminal = console.terminalFd >= 0;
    const std::string file = QFileInfo(settingsPath).absoluteFilePath().toStdString();
    QString code;
    QString again;
    {
        // The block ends before Store is called, so the echo is on again and the old signal
        // actions are back while the file is written.
        const EchoOff echo(console.terminalFd);
        if (terminal && !echo.IsOff()) {
            console.err << "smt: cannot turn the terminal's echo off; nothing was changed\n";
            return kNotWritten;
        }
        // The prompts go to standard error, which a person sees when the
        // output is redirected.
        if (terminal)
            console.err << "New " << name->name << " code: " << std::flush;
        // The first entry is checked in full before the second is asked for, so nobody retypes a
        // code that would be refused anyway.
        if (!ReadLine(console.in, &code) || code.isEmpty())
            return Refuse(console, "the code is empty");
        if (code.size() > AccessCodes::kMaxLength)
            return Refuse(console, "the code is longer than 10 characters");
        if (!AccessCodes::KeypadCanType(code))
            return Refuse(console, "the gate's keypad cannot type that code (digits and one '.' only)");
        if (terminal)
            console.err << "Retype the new " << name->name << " code: " << std::flush;
        if (!ReadLine(console.in, &again))
            return Refuse(console, "the code was not given twice");
        // An empty second line is read as a valid line and is refused here as a difference.
        if (again != code)
            return Refuse(console, "the two entries differ");
    }

    // Only Stored leaves the switch; the other results return with their own message, so the line
    // on `out` appears for a stored code alone.
    switch (AccessCodes::Store(name->code, code, settingsPath)) {
    case AccessCodes::StoreResult::Stored:
        break;
    case AccessCodes::StoreResult::Shared:
        return Refuse(console, "that code opens another page already, and each page needs a code of its own");
    case AccessCodes::StoreResult::Damaged:
        console.err << "smt: " << file << " is damaged (a line that is no setting); nothing was changed\n";
        return kNotWritten;
    case AccessCodes::StoreResult::NotOwner:
        console.err << "smt: cannot give " << file
                    << " its owner and group (the file's, or its folder's for a new file); nothing was changed\n";
        return kNotWritten;
    case AccessCodes::StoreResult::NotWritten:
        console.err << "smt: cannot write " << file << "; nothing was changed\n";
        return kNotWritten;
    }
    console.out << "smt: the " << name->name << " code is stored in " << file << "\n";
    return kStored;
}

} // namespace AccessCodeOption
