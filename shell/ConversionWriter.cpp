/*
 * Saves a converted program under a name given by the caller or typed on the keyboard dialog.
 * AskNameAndWrite only gets the name; Write does the checks, the overwrite question and the saving
 * for both ways in.
 */
#include "shell/ConversionWriter.h"

#include "core/OperatorDialogs.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/DlgParamAlphaSet.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("ConversionWriter", text);
}

} // namespace

bool ConversionWriter::Write(ProgramFileEditMgr* program, const QString& name, bool ownFile)
{
    if (!program)
        return false;
    const QString path = ProgramFileMgr::ProgramFilePath(name);
    const QString base = QFileInfo(path).completeBaseName();
    if (base.isEmpty()) {
        ShowOperatorTip(Tr("保存失败，文件名不能为空"));
        return false;
    }
    // Asked before anything is written, so a refusal leaves the existing file untouched.
    if (!ownFile && QFileInfo::exists(path)
        && !AskOperatorConfirm(Tr("文件已存在,是否覆盖原文件？")
                               + QStringLiteral("(%1)").arg(QFileInfo(path).fileName())))
        return false;
    if (!program->WriteProgramFileInfo(name)) {
        ShowOperatorTip(Tr("保存失败，文件未写入") + QStringLiteral("(%1)").arg(QFileInfo(path).fileName()));
        return false;
    }
    // The name changes only after a successful write, so a failed save leaves the program under
    // its old one.
    program->SetProgramFileName(name);
    return true;
}

bool ConversionWriter::AskNameAndWrite(QWidget* parent, ProgramFileEditMgr* program)
{
    if (!program)
        return false;
    DlgParamAlphaSet keyboard(parent);
    keyboard.m_strPrompt = Tr("转换文件保存");
    keyboard.m_strValue = program->GetProgramBaseName();
    if (keyboard.exec() != 1)
        return false;
    return Write(program, keyboard.m_strValue, false);
}
