/*
 * Run takes the challenge from the command line, checks its form, has AccessChallenge::Answer work
 * out the reply from the settings file, and prints it. The answer alone goes to `out` and the
 * messages go to `err`, so redirected output holds nothing but the answer.
 */
#include "app/ChallengeAnswerOption.h"

#include "app/Usage.h"
#include "shell/AccessChallenge.h"

#include <QFileInfo>

#include <cstring>
#include <ostream>

namespace ChallengeAnswerOption {

bool Asked(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kOption, std::strlen(kOption)) == 0)
            return true;
    }
    return false;
}

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const QString& settingsPath)
{
    if (argc != 3 || std::strcmp(argv[1], kOption) != 0)
        return Usage::Show(err);
    const QString line = QString::fromLocal8Bit(argv[2]);
    // Checked before Answer is given the settings path, so a mistyped line does not touch the
    // file.
    if (!AccessChallenge::IsChallenge(line)) {
        err << "smt: that is not a challenge line of the gate (" << AccessChallenge::kLength
            << " characters of " << AccessChallenge::kAlphabet << ")\n";
        return kRefused;
    }
    bool damaged = false;
    const QString answer = AccessChallenge::Answer(line, AccessChallenge::kGateConstant, settingsPath, &damaged);
    const std::string file = QFileInfo(settingsPath).absoluteFilePath().toStdString();
    // An empty answer means failure, and `damaged` only selects the message: a damaged file that
    // still yields an answer is no error here.
    if (answer.isEmpty() && damaged) {
        err << "smt: " << file << " is damaged (a line that is no setting) and lacks the challenge's numbers;"
            << " nothing was changed\n";
        return kNoFile;
    }
    if (answer.isEmpty()) {
        err << "smt: cannot read or write " << file << "\n";
        return kNoFile;
    }
    out << answer.toStdString() << "\n";
    return kAnswered;
}

} // namespace ChallengeAnswerOption
