#include "tools/ctrlsim/SimSettings.h"

#include "core/ParamDictionary.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/FrameResponder.h"
#include "tools/ctrlsim/SimCommandHook.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimMotion.h"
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
    PutSized(tables, dictionary, "SpeedSet", fullSpeed);
    PutSized(tables, dictionary, "ThresholdUp", 130);
    PutSized(tables, dictionary, "FactorUp", 44000);   // 0.044 mm per pixel
    for (const SetUpValue& v : SetUpValues())
        PutSized(tables, dictionary, v.name, v.value);
}

void SimSettings::PutSized(SimTables& tables, const ParamDictionary& dictionary, const char* name, qint32 value)
{
    // A name the dictionary lacks has no width (and its offset reads 0).
    const QString key = QString::fromLatin1(name);
    const int size = dictionary.Size(key, kSystemTable);
    if (size != 2 && size != 4)
        return;
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    tables.Write(kSystemTable, dictionary.Addr(key, kSystemTable), bytes.left(size));
}

const QList<SimSetUpValue>& SimSettings::SetUpValues()
{
    // Stored values (the shown value x 10^decimals of the dictionary). The
    // places of the heads, the pin and the up camera are those the
    // simulated head moves by; the down camera is where the head's
    // position is measured, so its offset is none.
    static const QList<SimSetUpValue> values{
        // Motors: pulses per revolution, rpm, Rps2.
        {"MotorPulse_XYA", 10000}, {"MotorSpeed_XYA", 1500}, {"MotorAccel_XYA", 200},
        {"MotorPulse_ZHH", 3200}, {"MotorSpeed_ZHH", 1200}, {"MotorAccel_ZHH", 150},
        // Process: pumps in %, delays in ms, distances in 0.01 mm.
        {"VcuuPumpSpeed", 80}, {"BlowPumpSpeed", 50},
        {"PasteCompDelay", 50}, {"SuckCompDelay", 80}, {"SuckIcDelay", 200},
        {"VcuuPumpCheckDelay", 100}, {"VisualCalibDelay", 150},
        {"PinPreSet", 100}, {"ZPreSet", 50}, {"ZAxisOriginOffset", 20},
        {"PinCmpstX", 10}, {"PinCmpstY", -10}, {"ZAxisAngle0", 300}, {"ZAxisAngle1", 300},
        // Vacuum-check thresholds, 0.1 units.
        {"VacuuCheckPHead0_0", 600}, {"VacuuCheckPHead0_1", 800},
        {"VacuuCheckPHead1_0", 600}, {"VacuuCheckPHead1_1", 800},
        // Machine coordinates, 0.01 mm; axis coefficients x 10000.
        {"MachineDistanceX", 40000}, {"MachineDistanceY", 45000},
        {"VisualCalibOriX", 1000}, {"VisualCalibOriY", 1000},
        {"LaserX", 0}, {"LaserY", 0},
        {"OriginDevX", SimMotion::kUpCameraX}, {"OriginDevY", SimMotion::kUpCameraY},
        {"PasteHeadX_0", SimMotion::kHead1DX}, {"PasteHeadY_0", SimMotion::kHead1DY},
        {"PasteHeadX_1", SimMotion::kHead2DX}, {"PasteHeadY_1", SimMotion::kHead2DY},
        {"PinX", SimMotion::kPinDX}, {"PinY", SimMotion::kPinDY},
        {"PCBOriginX", 5000}, {"PCBOriginY", 8000},
        {"X/YCalibConstX", 10000}, {"X/YCalibConstY", 10000},
    };
    static const QList<SimSetUpValue> withStacks = [] {
        // The stacks as the stack page's initialisation lays them out from
        // stack 1: the feeders side by side at one tape-pull X, 13.00 mm
        // apart, each picking 12.00 mm / -1.50 mm from its tape-pull point
        // (stack 0's pick offset is neither typed nor taught); the IC trays
        // in a row 20.00 mm apart.
        static QList<QByteArray> names;
        QList<SimSetUpValue> all = values;
        const auto add = [&all](const QString& name, qint32 value) {
            names << name.toLatin1();
            all << SimSetUpValue{names.last().constData(), value};
        };
        for (int n = 0; n < 30; ++n) {
            add(QStringLiteral("InhaleX_%1").arg(n), n == 0 ? 0 : 1200);
            add(QStringLiteral("InhaleY_%1").arg(n), n == 0 ? 0 : -150);
            add(QStringLiteral("StationX_%1").arg(n), 2500);
            add(QStringLiteral("StationY_%1").arg(n), 5000 + 1300 * (n - 1));
        }
        for (int n = 60; n < 80; ++n) {
            add(QStringLiteral("StationX_%1").arg(n), 30000);
            add(QStringLiteral("StationY_%1").arg(n), 4000 + 2000 * (n - 60));
        }
        return all;
    }();
    return withStacks;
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
