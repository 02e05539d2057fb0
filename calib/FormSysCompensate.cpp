/*
 * Edits three global compensation values, each through a key that opens the keypad. The keys share
 * Edit, which checks the entry, changes the global, redraws the captions and saves the value. The
 * captions double as input: Edit takes the keypad's starting value from the text after the colon,
 * so the format made in RefreshCaptions and the parsing in Edit must change together.
 */
#include "calib/FormSysCompensate.h"

#include "core/SysCompensation.h"
#include "core/SystemSettings.h"
#include "core/base/FixedPoint.h"
#include "core/base/Tool.h"
#include "shell/AeroButton.h"
#include "shell/DlgParamNumSet.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/RangeTip.h"
#include "ui_FormSysCompensate.h"


namespace {

constexpr double kLimit = kCompensationLimit;
// Captions and the prompt use two decimals, while the range check is given three.
enum { kShownDecimals = 2, kCheckDecimals = 3 };

} // namespace

FormSysCompensate::FormSysCompensate(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormSysCompensate)
{
    ui->setupUi(this);
    m_pBtnX = new AeroButton(tr("系统X偏移补偿"));
    m_pBtnY = new AeroButton(tr("系统Y偏移补偿"));
    m_pBtnAngle = new AeroButton(tr("系统角度补偿"));
    ui->verticalLayout_X->addWidget(m_pBtnX);
    ui->verticalLayout_Y->addWidget(m_pBtnY);
    ui->verticalLayout_Angle->addWidget(m_pBtnAngle);
    connect(m_pBtnX, &QAbstractButton::clicked, this, &FormSysCompensate::btnUseSysXCpClicked);
    connect(m_pBtnY, &QAbstractButton::clicked, this, &FormSysCompensate::btnUseSysYCpClicked);
    connect(m_pBtnAngle, &QAbstractButton::clicked, this, &FormSysCompensate::btnUseSysAngleCpClicked);
}

FormSysCompensate::~FormSysCompensate()
{
    // Deleting a child widget removes it from its parent, so Qt does not delete these again with
    // the page.
    delete m_pBtnX;
    delete m_pBtnY;
    delete m_pBtnAngle;
    delete ui;
}

void FormSysCompensate::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageSysCompensate);
    RefreshCaptions();
}

// Rewrites all three captions from the globals, so a caller must have changed the global first.
void FormSysCompensate::RefreshCaptions()
{
    const auto caption = [](const QString& name, double value) {
        return QStringLiteral("%1:  %2").arg(name, Tool::DoubleToText(value, kShownDecimals));
    };
    m_pBtnX->setText(caption(tr("系统X偏移补偿"), g_dSysXCp));
    m_pBtnY->setText(caption(tr("系统Y偏移补偿"), g_dSysYCp));
    m_pBtnAngle->setText(caption(tr("系统角度补偿"), g_dSysAngleCp));
}

void FormSysCompensate::btnUseSysXCpClicked()
{
    Edit(m_pBtnX, tr("系统X偏移补偿"), &g_dSysXCp, SettingsKeys::SysXCp());
}

void FormSysCompensate::btnUseSysYCpClicked()
{
    Edit(m_pBtnY, tr("系统Y偏移补偿"), &g_dSysYCp, SettingsKeys::SysYCp());
}

void FormSysCompensate::btnUseSysAngleCpClicked()
{
    Edit(m_pBtnAngle, tr("系统角度补偿"), &g_dSysAngleCp, SettingsKeys::SysAngleCp());
}

void FormSysCompensate::Edit(AeroButton* key, const QString& name, double* value, const QString& iniKey)
{
    DlgParamNumSet pad(this);
    pad.m_strPrompt = QStringLiteral("%1(%2-%3)")
                          .arg(name, Tool::DoubleToText(-kLimit, kShownDecimals),
                               Tool::DoubleToText(kLimit, kShownDecimals));
    // The range reaches below zero, so the keypad has to accept a minus sign.
    pad.m_nAllowMinus = 1;
    // Takes all text after the first colon: "系统X偏移补偿:  1.25" yields "  1.25" for the filter. A
    // name containing that colon would break this.
    pad.SetValue(Tool::FilterNumberText(key->text().section(QLatin1Char(':'), 1)));
    if (pad.exec() != 1)
        return;
    // An empty entry or a lone "-" counts as 0.
    bool ok = false;
    double v = pad.m_strValue.toDouble(&ok);
    if (!ok)
        v = 0.0;
    // A value out of range leaves the global, the caption and the saved setting untouched.
    if (!FixedPoint::InRange(v, -kLimit, kLimit, kCheckDecimals)) {
        ShowRangeTip();
        return;
    }
    *value = v;
    RefreshCaptions();
    // Saves v itself, not the two-decimal text of the caption.
    SettingsFile().setValue(iniKey, v);
}
