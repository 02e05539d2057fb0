/*
 * Lists process parameters one to a row, with a label and a value key. Eighteen items belong to
 * the controller and are edited by ParamListPage; the last, the visual switch delay, belongs to
 * this program. It shares the list, labels and paging, but is recognised by its key wherever its
 * value is read or edited: it comes from g_nSysVSDelay and goes to the settings file.
 */
#include "params/FormParamSetSysOther.h"

#include "core/Machine.h"
#include "core/SystemSettings.h"
#include "core/base/FixedPoint.h"
#include "params/ParamEdit.h"
#include "shell/AeroButton.h"
#include "shell/DlgParamNumSet.h"
#include "shell/PageEntry.h"
#include "core/base/Tool.h"
#include "shell/RangeTip.h"
#include "ui_FormParamSetSysOther.h"

#include <QLabel>

namespace {

struct ProcessRow
{
    const char* key;
    const char* caption;
};

// The constructor also takes its first captions from here by row number, so the table must not
// become shorter than the window.
const ProcessRow kProcessRows[] = {
    {"VcuuPumpSpeed", QT_TRANSLATE_NOOP("FormParamSetSysOther", "真空泵运行速度")},
    {"BlowPumpSpeed", QT_TRANSLATE_NOOP("FormParamSetSysOther", "吹气泵运行速度")},
    {"PasteCompDelay", QT_TRANSLATE_NOOP("FormParamSetSysOther", "贴器件延时")},
    {"SuckCompDelay", QT_TRANSLATE_NOOP("FormParamSetSysOther", "吸器件延时")},
    {"SuckIcDelay", QT_TRANSLATE_NOOP("FormParamSetSysOther", "吸IC时延时")},
    {"VcuuPumpCheckDelay", QT_TRANSLATE_NOOP("FormParamSetSysOther", "真空检测延时")},
    {"VisualCalibDelay", QT_TRANSLATE_NOOP("FormParamSetSysOther", "视觉标定延时 ")},
    {"PinPreSet", QT_TRANSLATE_NOOP("FormParamSetSysOther", "拉带时拉针提前量")},
    {"ZPreSet", QT_TRANSLATE_NOOP("FormParamSetSysOther", "贴装时Z轴提前量")},
    {"ZAxisOriginOffset", QT_TRANSLATE_NOOP("FormParamSetSysOther", "Z轴原点偏移")},
    {"PinCmpstX", QT_TRANSLATE_NOOP("FormParamSetSysOther", "拉针X摆动补偿")},
    {"PinCmpstY", QT_TRANSLATE_NOOP("FormParamSetSysOther", "拉针Y摆动补偿")},
    {"ZAxisAngle0", QT_TRANSLATE_NOOP("FormParamSetSysOther", "贴头1摆动距离")},
    {"ZAxisAngle1", QT_TRANSLATE_NOOP("FormParamSetSysOther", "贴头2摆动距离")},
    {"VacuuCheckPHead0_0", QT_TRANSLATE_NOOP("FormParamSetSysOther", "贴头1真空检测阈值1")},
    {"VacuuCheckPHead0_1", QT_TRANSLATE_NOOP("FormParamSetSysOther", "贴头1真空检测阈值2")},
    {"VacuuCheckPHead1_0", QT_TRANSLATE_NOOP("FormParamSetSysOther", "贴头2真空检测阈值1")},
    {"VacuuCheckPHead1_1", QT_TRANSLATE_NOOP("FormParamSetSysOther", "贴头2真空检测阈值2")},
};

// Serves to recognise the item within this page; the settings file uses its own key,
// SettingsKeys::SysVSDelay().
const char kVisualSwitchDelay[] = "VisualSwitchDelay";

} // namespace

FormParamSetSysOther::FormParamSetSysOther(QWidget* parent)
    : ParamListPage(kPageSysOther, 1, 0, parent)
    , ui(new Ui::FormParamSetSysOther)
{
    ui->setupUi(this);
    CreateButtons();
    QGridLayout* grid = ui->gridLayout;
    for (int r = 0; r < kRows; ++r) {
        // Taken straight from the table, so the labels have text even without a machine, when the
        // list stays empty and UpdateRowLabels changes none of them.
        m_pLabels[r] = new QLabel(tr(kProcessRows[r].caption));
        m_pLabels[r]->setAlignment(Qt::AlignCenter);
        grid->addWidget(m_pLabels[r], r + 1, 1);
        grid->addWidget(m_pValue[r][0], r + 1, 2);
    }
    grid->addWidget(m_pBtnPageUp, 1, 4);
    grid->addWidget(m_pBtnUp, 2, 4);
    grid->addWidget(m_pBtnDown, 5, 4);
    grid->addWidget(m_pBtnPageDown, 6, 4);
    // Must come before the next two calls, which work on the list it fills.
    InitParamList();
    UpdateRowLabels();
    RefreshValues();
}

FormParamSetSysOther::~FormParamSetSysOther()
{
    delete ui;
}

void FormParamSetSysOther::InitParamList()
{
    // Without a machine the program's own delay is left out as well, and the list is empty.
    if (!g_pMachine)
        return;
    for (const ProcessRow& row : kProcessRows)
        m_rows.Add(tr(row.caption), QString::fromLatin1(row.key), 1);
    // A setting of this program, not of the controller.
    ParamItem delay;
    // Unit and range are filled in by hand, from the same limits that EditParam checks an entry
    // against.
    delay.label = tr("视觉切换延时");
    delay.key = QString::fromLatin1(kVisualSwitchDelay);
    delay.unit = QStringLiteral("ms");
    delay.range.fMin = kVisualSwitchDelayMin;
    delay.range.fMax = kVisualSwitchDelayMax;
    // Appended after the 18 controller items, so its index is 18.
    m_rows.Append(delay);
}

bool FormParamSetSysOther::IsVisualSwitchDelay(const ParamItem& item)
{
    return item.key == QLatin1String(kVisualSwitchDelay);
}

void FormParamSetSysOther::UpdateRowLabels()
{
    m_pBtnUp->setEnabled(m_rows.CanGoUp());
    m_pBtnPageUp->setEnabled(m_rows.CanGoUp());
    m_pBtnDown->setEnabled(m_rows.CanGoDown());
    m_pBtnPageDown->setEnabled(m_rows.CanGoDown());
    for (int r = 0; r < kRows; ++r) {
        const int index = m_rows.ItemAt(r, 0);
        // A row without an item keeps the label it had.
        if (index >= 0)
            m_pLabels[r]->setText(m_rows.Item(index).label);
    }
}

QString FormParamSetSysOther::ValueText(int index) const
{
    const ParamItem& item = m_rows.Item(index);
    // Both sources give a bare number and the unit is added below, so a delay of 150 is shown as
    // "150 ms".
    const QString number = IsVisualSwitchDelay(item) ? QString::number(g_nSysVSDelay)
                                                     : ParamRows::ValueText(item);
    return QStringLiteral("%1 %2").arg(number, item.unit);
}

QString FormParamSetSysOther::PromptFor(int index, const QString& shown) const
{
    const ParamItem& item = m_rows.Item(index);
    // The choice follows the text on the key: one with a decimal point, such as "1.50", gets the
    // item's own prompt, and a whole number such as "150 ms" the general one.
    return shown.contains(QLatin1Char('.')) ? ParamRows::Prompt(item) : ParamRows::GeneralPrompt(item);
}

bool FormParamSetSysOther::MinusKey(const ParamItem&) const
{
    return false;
}

void FormParamSetSysOther::EditParam(int row, int column)
{
    const int index = m_rows.ItemAt(row, column);
    if (!g_pMachine || index < 0)
        return;
    const ParamItem& item = m_rows.Item(index);
    // Controller items take the ordinary path of the base class; what follows handles the
    // program's delay alone.
    if (!IsVisualSwitchDelay(item)) {
        ParamListPage::EditParam(row, column);
        return;
    }
    DlgParamNumSet pad(this);
    pad.m_strPrompt = PromptFor(index, m_pValue[row][column]->text());
    // The pad starts from the stored number rather than from the key's text, which also carries
    // the unit.
    pad.SetValue(Tool::FilterNumberText(QString::number(g_nSysVSDelay)));
    // Leaving the pad with any other result keeps the old delay.
    if (pad.exec() != 1)
        return;
    qint64 units = 0;
    // The limits are tested only after the text has been read as a number. They are tested on the
    // 64-bit value, so an entry too large for an int is refused before the narrowing below. Both
    // limits themselves are accepted.
    if (!ParamRows::EntryUnits(pad.GetValueText(), 0, &units) || units < kVisualSwitchDelayMin
        || units > kVisualSwitchDelayMax) {
        ShowRangeTip();
        return;
    }
    // The running program gets the new delay at once, and the settings file keeps it for later;
    // nothing is sent to the controller.
    g_nSysVSDelay = int(units);
    SettingsFile().setValue(SettingsKeys::SysVSDelay(), g_nSysVSDelay);
}
