// ctrlsim LINK: plays the motion controller on a pseudo-terminal whose
// device is symlinked at LINK, until it is killed (SIGINT or SIGTERM).

#include "tools/ctrlsim/CtrlSim.h"

#include <QString>

#include <csignal>
#include <cstdio>
#include <pthread.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ctrlsim LINK\n");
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
    if (!sim.Start(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "ctrlsim: cannot open a pseudo-terminal at %s\n", argv[1]);
        return 1;
    }
    sim.SetObserver([](const ReceivedFrame& f) {
        std::fprintf(stderr, "ctrlsim: received type 0x%02X id %u len %d: %s\n", f.type, f.id,
                     f.data.size(), f.data.toHex(' ').constData());
    });
    std::printf("%s\n", sim.DevicePath().toLocal8Bit().constData());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    sim.Stop();
    return 0;
}
