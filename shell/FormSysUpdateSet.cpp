/*
 * Builds a page with two buttons that each start an external program. Both click handlers end in
 * RunUpdater, which closes the serial link, runs the program to its end and shows a failure text
 * if it did not succeed.
 */
#include "shell/FormSysUpdateSet.h"

#include "core/MachineComm.h"
#include "core/OperatorDialogs.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/ProgramRunner.h"
#include "ui_FormSysUpdateSet.h"

FormSysUpdateSet::FormSysUpdateSet(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormSysUpdateSet)
{
    ui->setupUi(this);
    m_pBtnSoftUpdate = new AeroButton(tr("软件更新"));
    m_pBtnFirmwareUpdate = new AeroButton(tr("固件更新"));
    ui->verticalLayout_2->addWidget(m_pBtnSoftUpdate);
    ui->verticalLayout_3->addWidget(m_pBtnFirmwareUpdate);
    connect(m_pBtnSoftUpdate, &QAbstractButton::clicked, this, &FormSysUpdateSet::btnSoftUpdateClicked);
    connect(m_pBtnFirmwareUpdate, &QAbstractButton::clicked, this,
            &FormSysUpdateSet::btnFirmwareUpdateClicked);
}

FormSysUpdateSet::~FormSysUpdateSet()
{
    // A deleted child takes itself out of its parent's list, so the base destructor does not
    // delete the buttons a second time.
    delete m_pBtnSoftUpdate;
    delete m_pBtnFirmwareUpdate;
    delete ui;
}

void FormSysUpdateSet::showEvent(QShowEvent* event)
{
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageSysUpdate);
    QWidget::showEvent(event);
}

void FormSysUpdateSet::RunUpdater(const QString& name)
{
    // The close must come before the run, because the program started next needs the port for
    // itself.
    if (g_pMachineComm)
        g_pMachineComm->Close();
    // The path is relative to the working directory, not to the folder of the executable.
    const QString program = QStringLiteral("./") + name;
    const S_ProgramResult result = ProgramRunner::Run(program, {QStringLiteral("-qws")});
    if (!result.Succeeded())
        ShowOperatorTip(ProgramRunner::FailureText(program, result));
}

void FormSysUpdateSet::btnSoftUpdateClicked()
{
    ShowOperatorTip(tr("将更新文件放置在U盘根目录下，并将U盘连接至机器"));
    RunUpdater(QStringLiteral("Teslund"));
}

void FormSysUpdateSet::btnFirmwareUpdateClicked()
{
    RunUpdater(QStringLiteral("Brackwell"));
}
