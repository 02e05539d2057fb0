// ctrlsim LINK [PARAMDB]: plays the motion controller on a pseudo-terminal
// whose device is symlinked at LINK, until it is killed (SIGINT, SIGTERM or
// SIGHUP).
// "ctrlsim -h" or "--help" prints the usage; it takes no other option, and
// a LINK that starts with '-' is taken for one.
// With the parameter database PARAMDB it also sizes its tables from it,
// holds the system table of a set-up machine (serial number, run speed,
// camera settings), moves the head on the move and jog commands
// (SimMotion), writing where it is to LINK.head for the synthetic camera,
// answers the lamp and switch commands with the bits of its status and the
// return to the origin with the arrival there, and runs the placement
// programs it is fed, sending a status block
// every 100 ms and asking for the measurement of each component before it
// places it. Commands written to the pipe LINK.cmd make it act, or switch
// its faults on and off (SimCommands.h), for example
//     echo "measure 300 1" > build/work/ctrlsim.tty.cmd
//     echo "fault drop 1" > build/work/ctrlsim.tty.cmd
// and every vision answer it receives is written to stderr. Its boot loader
// takes firmware images (the download tool's YMODEM batch) into the working
// directory.

#include "core/ParamDictionary.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimBootLoader.h"
#include "tools/ctrlsim/SimCommands.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimManual.h"
#include "tools/ctrlsim/SimMotion.h"
#include "tools/ctrlsim/SimProduction.h"
#include "tools/ctrlsim/SimStore.h"
#include "tools/ctrlsim/SimVacuum.h"
#include "tools/ctrlsim/SimSettings.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <sqlite3.h>

#include <csignal>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <initializer_list>
#include <utility>

namespace {

// Number of a command of table 50, from the command dictionary; -1 when it
// cannot be read.
int CommandNumber(const char* paramDb, const char* name)
{
    sqlite3* db = nullptr;
    int number = -1;
    if (sqlite3_open_v2(paramDb, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT nParamID FROM paraminfocmd WHERE nTblID = 50 AND strName = ?",
                               -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                number = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return number;
}

const char kUsage[] = "usage: ctrlsim LINK [PARAMDB]\n";

const char kQuitLine[] = "\x04quit\n";

// Reads command lines from the pipe `fd` until the quit line, and closes
// it. The pipe is open for writing too, so it never reports an end while no
// writer is there, and StopReading always finds a reader to write to.
void ReadCommands(int fd, SimMachine* machine)
{
    FILE* in = fdopen(fd, "r");
    if (!in)
        ::close(fd);
    char* line = nullptr;
    size_t size = 0;
    while (in && getline(&line, &size, in) > 0) {
        if (std::strcmp(line, kQuitLine) == 0)
            break;
        QString reply;
        RunSimCommand(*machine, QString::fromLocal8Bit(line), &reply);
        std::fprintf(stderr, "ctrlsim: %s\n", reply.toLocal8Bit().constData());
    }
    std::free(line);
    if (in)
        std::fclose(in);
}

void StopReading(const QByteArray& pipePath)
{
    const int fd = ::open(pipePath.constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
        const ssize_t written = ::write(fd, kQuitLine, sizeof kQuitLine - 1);
        (void)written;
        ::close(fd);
    }
}

// "X Y" in 0.01 mm, replaced whole so a reader never sees half a line.
void WriteHeadFile(const QString& path, qint32 x, qint32 y)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArray::number(x) + ' ' + QByteArray::number(y) + '\n');
    file.commit();
}

// The down camera's threshold and scale as a set-up machine holds them
// (ThresholdDown, and FactorDown in mm per pixel x 1 000 000), matching the
// synthetic camera's marks.
void SetVisionDefaults(CtrlSim& sim, const ParamDictionary& dictionary)
{
    SimSettings::PutSized(sim.Tables(), dictionary, "ThresholdDown", 128);
    SimSettings::PutSized(sim.Tables(), dictionary, "FactorDown", 50000);
}

} // namespace

int main(int argc, char** argv)
{
    // Read before anything is made: asked for the usage, or given an option
    // it does not know, it leaves no link, pipe or pseudo-terminal behind.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-')
            continue;
        const bool help = std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0;
        std::fputs(kUsage, help ? stdout : stderr);
        return help ? 0 : 2;
    }
    if (argc != 2 && argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Blocked here, before any thread starts, so that only sigwait below
    // takes them and the symlink is removed on the way out.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    CtrlSim sim;
    // The tables take their sizes from the parameter database.
    ParamDictionary dictionary;
    const bool haveDictionary = argc == 3 && QFile::exists(QString::fromLocal8Bit(argv[2]))
                                && dictionary.Load(QString::fromLocal8Bit(argv[2])) == 0;
    if (haveDictionary) {
        sim.Tables().SizeFrom(dictionary);
        SimSettings::FillSystemTable(sim.Tables(), dictionary);
    }
    if (!sim.Start(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "ctrlsim: cannot open a pseudo-terminal at %s\n", argv[1]);
        return 1;
    }
    sim.SetObserver([](const ReceivedFrame& f) {
        std::fprintf(stderr, "ctrlsim: received type 0x%02X id %u len %d: %s\n", f.type, f.id,
                     f.data.size(), f.data.toHex(' ').constData());
        if (SimVisionAnswer::IsVisionAnswer(f)) {
            const SimVisionAnswer a = SimVisionAnswer::From(f);
            if (a.failed)
                std::fprintf(stderr, "ctrlsim: vision answer: failed\n");
            else
                std::fprintf(stderr, "ctrlsim: vision answer: x %d y %d (0.01 mm) angle %d (0.01 deg)\n",
                             a.x, a.y, a.angle);
        }
    });
    // The boot loader stores firmware images in the working directory.
    SimBootLoader bootLoader(sim);
    bootLoader.SetReporter([](const QString& line) {
        std::fprintf(stderr, "ctrlsim: %s\n", line.toLocal8Bit().constData());
    });
    SimMachine machine(sim);
    std::unique_ptr<SimProduction> production;
    std::unique_ptr<SimManual> manual;
    std::unique_ptr<SimSettings> settings;
    if (haveDictionary)
        settings = std::make_unique<SimSettings>(sim, machine, SimSettings::Switches(dictionary));
    std::unique_ptr<SimMotion> motion;
    std::unique_ptr<SimStore> store;
    std::unique_ptr<SimVacuum> vacuum;
    if (argc == 3) {
        // Numbers of the named commands of table 50; a name not found
        // leaves its number as it was.
        const auto lookUp = [&argv](std::initializer_list<std::pair<const char*, quint16*>> names) {
            for (const auto& command : names) {
                const int number = CommandNumber(argv[2], command.first);
                if (number >= 0 && number <= 0xFFFF)
                    *command.second = quint16(number);
            }
        };
        SimRunCommands commands;
        lookUp({{"CmdStep", &commands.step},
                {"CmdContinue", &commands.run},
                {"CmdPause", &commands.pause},
                {"CmdStop", &commands.stop}});
        motion = std::make_unique<SimMotion>(sim, [&argv](const char* name) {
            return CommandNumber(argv[2], name);
        });
        // The synthetic camera of smt looks down from where the head is.
        const QString headFile = QString::fromLocal8Bit(argv[1]) + QStringLiteral(".head");
        motion->SetHeadObserver([headFile](qint32 x, qint32 y) { WriteHeadFile(headFile, x, y); });
        motion->PlaceHead(0, 0);
        SetVisionDefaults(sim, dictionary);
        SimManualCommands manualCommands;
        lookUp({{"CmdULampOn", &manualCommands.uLamp},
                {"CmdDLampOn", &manualCommands.dLamp}});
        manual = std::make_unique<SimManual>(sim, machine, manualCommands);
        production = std::make_unique<SimProduction>(sim, machine, commands);
        production->SetVisionPerComponent(true);
        production->Start(100);
        // What was stored in an earlier start comes back.
        SimStoreCommands storeCommands;
        lookUp({{"CmdSaveToSysFile", &storeCommands.saveSys},
                {"CmdSaveToFactoryFile", &storeCommands.saveFactory},
                {"CmdRestorFactoryFile", &storeCommands.restoreFactory}});
        store = std::make_unique<SimStore>(sim, storeCommands);
        store->Load();
        SimVacuumCommands vacuumCommands;
        lookUp({{"CmdTst1Vacuu", &vacuumCommands.tst1}, {"CmdTst2Vacuu", &vacuumCommands.tst2}});
        vacuum = std::make_unique<SimVacuum>(sim, machine, vacuumCommands);
        // Readings of a machine standing idle, 0.1 units.
        vacuum->SetReadings(1, 1013, 350, 1013);
        vacuum->SetReadings(2, 1013, 352, 1013);
    }
    const QByteArray pipePath = QByteArray(argv[1]) + ".cmd";
    ::unlink(pipePath.constData());
    std::thread commandReader;
    // Opened here, not on the reader's thread: a stop that came before the
    // thread had opened it would find no reader and the thread would wait
    // on the pipe for ever.
    int pipeFd = -1;
    if (::mkfifo(pipePath.constData(), 0600) == 0) {
        pipeFd = ::open(pipePath.constData(), O_RDWR);
        if (pipeFd < 0)
            ::unlink(pipePath.constData());
    }
    if (pipeFd >= 0)
        commandReader = std::thread(ReadCommands, pipeFd, &machine);
    else
        std::fprintf(stderr, "ctrlsim: no command pipe at %s\n", pipePath.constData());
    std::printf("%s\n", sim.DevicePath().toLocal8Bit().constData());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    if (commandReader.joinable()) {
        StopReading(pipePath);
        commandReader.join();
        ::unlink(pipePath.constData());
    }
    production.reset();
    manual.reset();
    settings.reset();
    motion.reset();
    QFile::remove(QString::fromLocal8Bit(argv[1]) + QStringLiteral(".head"));
    sim.Stop();
    return 0;
}
