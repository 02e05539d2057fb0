/*
 * Finds the controller's port and opens the link in two calls that share g_strPort:
 * DetectSerialPort has to run first, because OpenSerialLink prefers a port found there to the
 * stored one.
 */
#include "app/SerialStartup.h"

#include "core/base/SmtLogging.h"
#include "core/MachineComm.h"
#include "core/MachineCommTest.h"
#include "shell/SerialSettings.h"

#include <QDebug>

namespace {
#ifdef Q_OS_WIN
const char kDefaultPort[] = "COM1";
#else
const char kDefaultPort[] = "/dev/ttyS0";
#endif
const int kProbeWaitMs = 10000;
}

QString DetectSerialPort()
{
    MachineCommTest* probe = new MachineCommTest(nullptr);
    // Takes up permits left from earlier, so that the wait below is not satisfied by an old one.
    g_semPortProbe.tryAcquire(g_semPortProbe.available());
    probe->RunTest();
    g_semPortProbe.tryAcquire(1, kProbeWaitMs);
    probe->Stop();
    delete probe;
    qCDebug(lcLink).noquote() << "g_strPort=" + QStringLiteral("\"%1\"").arg(g_strPort);
    return g_strPort;
}

int OpenSerialLink()
{
    SerialSettingsFile settings;
    QString port = settings.value(SerialKeys::Port(), QString::fromLatin1(kDefaultPort)).toString();
    const int baud = settings.value(SerialKeys::Baud(), 0).toInt();
    if (!g_strPort.isEmpty())
        port = g_strPort;
    g_pMachineComm = new MachineComm(port);
    settings.setValue(SerialKeys::Port(), port);
    settings.sync();
    // Set before OpenPort; 0 stands when the settings hold no rate.
    g_pMachineComm->m_nBaud = baud;
    g_pMachineComm->OpenPort();
    return 0;
}
