#include "shell/PageSaver.h"

#include "core/Machine.h"
#include "core/OperatorDialogs.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/ConversionWriter.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "shell/SysParamsSave.h"

#include <QCoreApplication>

PageSaver::~PageSaver() = default;

bool MachinePageSaver::SaveWorkFile(bool checked)
{
    if (!g_pMachine || !g_pMachine->m_pEditMgr)
        return false;
    ProgramFileEditMgr* program = g_pMachine->m_pEditMgr;
    bool stacksWritten = true;
    if (checked) {
        if (program->FindDuplicateStackId() || program->FindEcWithoutExplain()
            || program->FindEcWithoutNote() || program->FindStackWithoutName()) {
            ShowOperatorTip(QCoreApplication::translate("FormSmt", "保存失败，(存在相同的料栈或标识，注释有空值)"));
            return false;
        }
        // A failed write shows its own box; the program is written all
        // the same.
        if (g_pMachine->IsSysSTBiasOpen())
            stacksWritten = program->WriteSysSTOffsetInfo();
    }
    // Offsets a stack editor changed are kept whichever way the page is
    // left; again a failed write does not keep the program from its file.
    if (program->SysStackOffsetsChanged())
        stacksWritten = program->WriteSysSTOffsetInfo() && stacksWritten;
    const bool written = program->WriteProgramFileInfo(program->GetProgramFileName());
    return written && stacksWritten;
}

bool MachinePageSaver::SaveConvertFile(QWidget* parent)
{
    if (!g_pMachine || !g_pMachine->m_pConvertMgr)
        return false;
    ProgramFileEditMgr* program = g_pMachine->m_pConvertMgr;
    if (program->FindDuplicateStackId()) {
        ShowOperatorTip(QCoreApplication::translate("FormSmt", "保存失败，存在相同的料栈"));
        return false;
    }
    // A conversion saved before goes back to its own file without a name.
    const bool named = g_pFormSmt && g_pFormSmt->m_bConvertFileSaved;
    if (named || program->GetProgramSuffix() == QLatin1String("dpv"))
        return ConversionWriter::Write(program, program->GetProgramBaseName(), true);
    return ConversionWriter::AskNameAndWrite(parent, program);
}

bool MachinePageSaver::SaveSysParams()
{
    return SysParamsSave::Store();
}

void MachinePageSaver::OpenMotors()
{
    if (g_pMachine && !g_pMachine->IsMotorOpen())
        MachineMoves::SendWaited("CmdMotorOpen");
}
