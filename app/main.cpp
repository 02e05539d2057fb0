// smt: for now it finds and opens the controller link, says hello to the
// controller and logs every frame that comes back.

#include "app/SerialStartup.h"
#include "core/FrameHandler.h"
#include "core/MachineComm.h"
#include "core/base/SmtMessage.h"

#include <QApplication>
#include <QByteArray>
#include <QDebug>

namespace {

class FrameLogger : public FrameHandler
{
public:
    void DispatchMessage(SmtMessage* msg) override
    {
        qDebug().noquote() << QStringLiteral("frame type 0x%1 id %2 len %3:")
                                  .arg(msg->type, 2, 16, QLatin1Char('0'))
                                  .arg(msg->id)
                                  .arg(msg->len)
                           << QByteArray(reinterpret_cast<const char*>(msg->data), msg->len).toHex(' ');
        delete msg;
    }
};

// The check frame: command 1 of command table 51, value 0.
QByteArray CheckFrame()
{
    SmtMessage* msg = new SmtMessage;
    msg->type = 0x11;
    msg->id = 51;
    msg->len = 4;
    msg->data[0] = 1;
    msg->data[2] = 1;
    const QByteArray bytes = msg->ToByteArray();
    delete msg;
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    DetectSerialPort();
    OpenSerialLink();

    FrameLogger logger;
    g_pMachineComm->SetFrameHandler(&logger);
    g_pMachineComm->Start();
    g_pMachineComm->WriteByteArray(CheckFrame());

    const int code = app.exec();

    g_pMachineComm->SetFrameHandler(nullptr);
    delete g_pMachineComm;
    g_pMachineComm = nullptr;
    return code;
}
