#include "tools/ctrlsim/SimSettings.h"

#include "core/ParamDictionary.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/FrameResponder.h"
#include "tools/ctrlsim/SimCommandHook.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimTables.h"

#include <QtEndian>

namespace {

enum { kSystemTable = 1, kSerialAt = 12, kSerialLength = 12 };

// Switch commands (the "...Open" one sets the bit; its "...Close" twin
// shares the number with value 0) and their status bits.
const struct {
    const char* open;
    quint32 bit;
} kSwitchCommands[] = {
    {"CmdVacuumOpen", SimStatus::VacuumCheck},   {"CmdVisuCalibOpen", SimStatus::VisuCalib},
    {"CmdVisualDetectOpen", SimStatus::VisualDetect}, {"CmdZAxisDetectOpen", SimStatus::ZAxisDetect},
    {"CmdSysSTBiasOpen", SimStatus::SysSTBias},  {"CmdSysXYCoderOpen", SimStatus::SysXYCoder},
    {"CmdMotorOpen", SimStatus::Motor},
};

template <typename T>
void Put(SimTables& tables, const ParamDictionary& dictionary, const char* name, T value)
{
    const int at = dictionary.Addr(QString::fromLatin1(name), kSystemTable);
    if (at < 0)
        return;
    QByteArray bytes(int(sizeof(T)), '\0');
    qToLittleEndian(value, bytes.data());
    tables.Write(kSystemTable, at, bytes);
}

} // namespace

QList<SimSwitch> SimSettings::Switches(const ParamDictionary& dictionary)
{
    QList<SimSwitch> switches;
    for (const auto& s : kSwitchCommands) {
        const int number = dictionary.CmdNumber(QString::fromLatin1(s.open), FrameResponder::kCommandTable);
        if (number >= 0 && number <= 0xFFFF)
            switches << SimSwitch{quint16(number), s.bit};
    }
    return switches;
}

void SimSettings::FillSystemTable(SimTables& tables, const ParamDictionary& dictionary)
{
    tables.Write(kSystemTable, kSerialAt, QByteArray(kSerial, kSerialLength));
    const int speedDecimals = dictionary.Decimals(QStringLiteral("SpeedSet"), kSystemTable);
    quint16 fullSpeed = 100;
    for (int i = 0; i < speedDecimals; ++i)
        fullSpeed = quint16(fullSpeed * 10);
    Put<quint16>(tables, dictionary, "SpeedSet", fullSpeed);
    Put<quint16>(tables, dictionary, "ThresholdUp", 130);
    Put<qint32>(tables, dictionary, "FactorUp", 44000);   // 0.044 mm per pixel
}

SimSettings::SimSettings(CtrlSim& sim, SimMachine& machine, const QList<SimSwitch>& switches)
    : m_sim(sim)
    , m_machine(machine)
    , m_switches(switches)
{
    m_hook = std::make_unique<SimCommandHook>(
        m_sim, [this](quint16 number, quint8 value) { return Reports(number, value); });
}

SimSettings::~SimSettings() = default;

QList<QByteArray> SimSettings::Reports(quint16 number, quint8 value)
{
    for (const SimSwitch& s : qAsConst(m_switches)) {
        if (s.number == number) {
            m_machine.SetBits(s.bit, value != 0);
            return {SimEvents::Status(m_machine.StatusWord(), m_machine.CurEc())};
        }
    }
    return {};
}
