/*
 * Shows six motor parameters as two fixed rows of three keys, with no paging. The table fills the
 * list, ParamListPage handles the typing, and the values are shown again after an edit.
 */
#include "params/FormParamSetSysMotor.h"

#include "shell/AeroButton.h"
#include "shell/PageEntry.h"
#include "ui_FormParamSetSysMotor.h"

namespace {

struct MotorRow
{
    const char* key;
    const char* caption;
};

// The order decides the place on the page: pulses, speed and acceleration across, one motor group
// to a row.
const MotorRow kMotorRows[] = {
    {"MotorPulse_XYA", QT_TRANSLATE_NOOP("FormParamSetSysMotor", "XYA电机脉冲/转")},
    {"MotorSpeed_XYA", QT_TRANSLATE_NOOP("FormParamSetSysMotor", "XYA电机速度")},
    {"MotorAccel_XYA", QT_TRANSLATE_NOOP("FormParamSetSysMotor", "XYA电机加速度")},
    {"MotorPulse_ZHH", QT_TRANSLATE_NOOP("FormParamSetSysMotor", "ZHH电机脉冲数/转")},
    {"MotorSpeed_ZHH", QT_TRANSLATE_NOOP("FormParamSetSysMotor", "ZHH电机速度")},
    {"MotorAccel_ZHH", QT_TRANSLATE_NOOP("FormParamSetSysMotor", "ZHH电机加速度")},
};

} // namespace

FormParamSetSysMotor::FormParamSetSysMotor(QWidget* parent)
    : ParamListPage(kPageSysMotor, 3, 0, parent)
    , ui(new Ui::FormParamSetSysMotor)
{
    ui->setupUi(this);
    CreateButtons();
    // Key i goes to grid row 2 + i/3 and column 1 + i%3, so key 4, the ZHH speed, lands in row 3,
    // column 2.
    for (int i = 0; i < 6; ++i)
        ui->gridLayout->addWidget(Button(i), 2 + i / 3, 1 + i % 3);
    // CreateButtons supplies the arrows, but six items fill the window and leave nothing to page
    // to.
    for (AeroButton* arrow : {m_pBtnPageUp, m_pBtnUp, m_pBtnDown, m_pBtnPageDown})
        arrow->hide();
    InitParamList();
    RefreshValues();
}

FormParamSetSysMotor::~FormParamSetSysMotor()
{
    delete ui;
}

void FormParamSetSysMotor::InitParamList()
{
    for (const MotorRow& row : kMotorRows)
        m_rows.Add(tr(row.caption), QString::fromLatin1(row.key), 1);
}

QString FormParamSetSysMotor::PromptFor(int index, const QString&) const
{
    // The general prompt is used whatever the key shows.
    return ParamRows::GeneralPrompt(m_rows.Item(index));
}

bool FormParamSetSysMotor::MinusKey(const ParamItem&) const
{
    return false;
}

void FormParamSetSysMotor::AfterEdit(int, ParamEdit::Result)
{
    RefreshValues();
}
