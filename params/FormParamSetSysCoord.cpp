/*
 * Shows coordinate pairs as rows of an X and a Y value and turns the caption of a row into its
 * teach key. The table of rows fills the list in X, Y order, so the first item of a shown row is
 * enough to tell which pair it is. A caption click goes through TeachRow, which picks a procedure
 * by that key; CoordTeach does the teaching and its result decides whether the page's saved flag
 * is cleared. Typed edits run through ParamListPage and come back in AfterEdit.
 */
#include "params/FormParamSetSysCoord.h"

#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "params/CoordTeach.h"
#include "shell/AeroButton.h"
#include "shell/DialogRegistry.h"
#include "shell/MachineMoves.h"
#include "shell/PageEntry.h"
#include "ui_FormParamSetSysCoord.h"

namespace {

// One coordinate pair: the caption as an untranslated literal, and the parameter keys of its X and
// Y items.
struct CoordRow
{
    const char* text;
    const char* xKey;
    const char* yKey;
};

// The order here is the order on the page; the nine entries become 18 items. The translation
// context must stay the class name, because InitParamList looks the texts up with this class's
// tr().
const CoordRow kCoordRows[] = {
    {QT_TRANSLATE_NOOP("FormParamSetSysCoord", "机器行程"), "MachineDistanceX", "MachineDistanceY"},
    {QT_TRANSLATE_NOOP("FormParamSetSysCoord", "原点视觉校准位置"), "VisualCalibOriX", "VisualCalibOriY"},
    {QT_TRANSLATE_NOOP("FormParamSetSysCoord", "下视摄像头坐标"), "LaserX", "LaserY"},
    {QT_TRANSLATE_NOOP("FormParamSetSysCoord", "上视摄像头坐标"), "OriginDevX", "OriginDevY"},
    {QT_TRANSLATE_NOOP("FormParamSetSysCoord", "贴头1坐标"), "PasteHeadX_0", "PasteHeadY_0"},
    {QT_TRANSLATE_NOOP("FormParamSetSysCoord", "贴头2坐标"), "PasteHeadX_1", "PasteHeadY_1"},
    {QT_TRANSLATE_NOOP("FormParamSetSysCoord", "拉针坐标"), "PinX", "PinY"},
    {QT_TRANSLATE_NOOP("FormParamSetSysCoord", "PCB原点坐标"), "PCBOriginX", "PCBOriginY"},
    {QT_TRANSLATE_NOOP("FormParamSetSysCoord", "X/Y轴校准系数"), "X/YCalibConstX", "X/YCalibConstY"},
};

// Matches either half of a pair: AfterEdit may pass the key of an edited X or Y, while TeachRow
// passes the X key.
bool IsKey(const QString& key, const char* x, const char* y)
{
    return key == QLatin1String(x) || key == QLatin1String(y);
}

} // namespace

FormParamSetSysCoord::FormParamSetSysCoord(QWidget* parent)
    : ParamListPage(kPageSysCoord, 2, 1, parent)
    , ui(new Ui::FormParamSetSysCoord)
{
    ui->setupUi(this);
    InitParamList();
    CreateButtons();
    PlaceButtons();
    UpdateRowLabels();
    RefreshValues();
    // Asked for last, once the page is filled, and paired with the leave command in the
    // destructor.
    if (g_pMachine)
        MachineMoves::SendWaited("CmdMotorOpen");
}

FormParamSetSysCoord::~FormParamSetSysCoord()
{
    if (g_pMachine)
        MachineMoves::SendLeaveCommand(MachineMoves::Leave::MotorClose);
    delete ui;
}

void FormParamSetSysCoord::InitParamList()
{
    // Entry i becomes items 2i and 2i+1, which is what puts X and Y side by side in a two-column
    // row. The PCB origin, entry 7, gives items 14 and 15.
    for (const CoordRow& row : kCoordRows) {
        const QString text = tr(row.text);
        m_rows.Add(text + QLatin1Char('X'), QString::fromLatin1(row.xKey), 1);
        m_rows.Add(text + QLatin1Char('Y'), QString::fromLatin1(row.yKey), 1);
    }
}

void FormParamSetSysCoord::PlaceButtons()
{
    QGridLayout* grid = ui->gridLayout;
    for (int r = 0; r < kRows; ++r) {
        grid->addWidget(m_pCaption[r][0], r + 1, 1);
        grid->addWidget(m_pValue[r][0], r + 1, 2);
        grid->addWidget(m_pValue[r][1], r + 1, 3);
    }
    grid->addWidget(m_pBtnPageUp, 1, 5);
    grid->addWidget(m_pBtnUp, 2, 5);
    grid->addWidget(m_pBtnDown, 5, 5);
    grid->addWidget(m_pBtnPageDown, 6, 5);
}

// The rows of these three X keys are also the ones for which TeachRow has no procedure.
bool FormParamSetSysCoord::IsReadOnlyKey(const QString& key) const
{
    return key == QLatin1String("MachineDistanceX") || key == QLatin1String("LaserX")
           || key == QLatin1String("VisualCalibOriX");
}

void FormParamSetSysCoord::AfterEdit(int index, ParamEdit::Result)
{
    // A change of either coefficient needs this extra command; the other items are finished once
    // edited.
    if (IsKey(m_rows.Item(index).key, "X/YCalibConstX", "X/YCalibConstY"))
        MachineMoves::SendWaited("CmdUpdateCalibRate");
}

void FormParamSetSysCoord::CaptionClicked(int row, int)
{
    TeachRow(row);
}

void FormParamSetSysCoord::TeachRow(int row)
{
    // Column 0 holds the X item, so the branches below see an X key. A negative index means the
    // row shows no item.
    const int index = m_rows.ItemAt(row, 0);
    if (index < 0)
        return;
    // A caption is a change to save only when it wrote a value, answered
    // or left unanswered (the controller may hold it); not when it was
    // refused, gone back from, or wrote nothing.
    const QString key = m_rows.Item(index).key;
    // Stays false for a row without a procedure, so clicking its caption does not mark the page
    // changed.
    bool changed = false;
    if (IsKey(key, "OriginDevX", "OriginDevY")) {
        changed = ParamEdit::Wrote(TeachUpCamera(row));
    } else if (IsKey(key, "PCBOriginX", "PCBOriginY")) {
        changed = ParamEdit::Wrote(TeachPcbOrigin(row));
    } else if (IsKey(key, "PasteHeadX_0", "PasteHeadY_0")) {
        changed = ParamEdit::Wrote(CalibHead1());
    } else if (IsKey(key, "PasteHeadX_1", "PasteHeadY_1")) {
        changed = ParamEdit::Wrote(CalibHead2());
    } else if (IsKey(key, "PinX", "PinY")) {
        changed = ParamEdit::Wrote(CalibPin());
    } else if (IsKey(key, "X/YCalibConstX", "X/YCalibConstY")) {
        // The dialog writes no value itself: the controller computes the
        // coefficients from the axis points the dialog sends. Opened
        // online, it counts as a change.
        changed = g_pMachine && g_bOnline;
        // The change was decided before the dialog opens, so a connection lost while it is up does
        // not take it back.
        OpenXYRateCalib();
    }
    if (changed)
        ClearSavedFlag();
}

ParamEdit::Result FormParamSetSysCoord::CalibHead1()
{
    return CoordTeach::CalibTool(this, CoordTeach::Head1, tr("移动贴头1到校准位置"), tr("放弃贴头1位置校正"));
}

ParamEdit::Result FormParamSetSysCoord::CalibHead2()
{
    return CoordTeach::CalibTool(this, CoordTeach::Head2, tr("移动贴头2到校准位置"), tr("放弃贴头2位置校正"));
}

ParamEdit::Result FormParamSetSysCoord::CalibPin()
{
    return CoordTeach::CalibTool(this, CoordTeach::Pin, tr("移动拉针到标定位置"), tr("放弃拉针位置校正"));
}

ParamEdit::Result FormParamSetSysCoord::TeachUpCamera(int row)
{
    // The row is only checked, not passed on. Refused counts as nothing written, so TeachRow
    // leaves the saved flag alone.
    if (!g_pMachine || row < 0 || row >= kRows)
        return ParamEdit::Refused;
    return CoordTeach::TeachUpCamera(this,
                                     tr("上视摄像头打开 放置标定板  使得标定板中心和上视中心重合"),
                                     tr("关闭上视灯 将下视摄像头移动至标定板上方  使得标定板中心和图像中心重合"));
}

ParamEdit::Result FormParamSetSysCoord::TeachPcbOrigin(int row)
{
    if (!g_pMachine || row < 0 || row >= kRows)
        return ParamEdit::Refused;
    return CoordTeach::TeachPcbOrigin(this);
}

void FormParamSetSysCoord::OpenXYRateCalib()
{
    // Offline the dialog's keys could record and move nothing: it is not
    // opened.
    if (RefusedOffline())
        return;
    DialogRegistry::Run(kDialogXYRateCalib, this);
    // The controller may have computed new coefficients from the dialog's points, so the shown
    // values are brought up to date.
    RefreshValues();
}
