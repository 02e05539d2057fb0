#include "params/FormParamSetSysST.h"

#include "calib/DlgStOriInit.h"
#include "calib/SysSetStCoordInitThread.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "params/CoordTeach.h"
#include "params/StackPages.h"
#include "params/StackTeachMarks.h"
#include "shell/AeroButton.h"
#include "shell/DlgWaiting.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/OrientKinds.h"
#include "shell/PageEntry.h"
#include "ui_FormParamSetSysST.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

namespace {
using StackPages::kStackBlockBytes;
enum { kPickKind = OrientKind::kStack, kTapeKind = OrientKind::kStackPin, kPickBlockBytes = 48 };
} // namespace

FormParamSetSysST::FormParamSetSysST(QWidget* parent)
    : ParamListPage(kPageSysST, 4, 2, parent)
    , ui(new Ui::FormParamSetSysST)
{
    ui->setupUi(this);
    InitParamList();
    CreateButtons();
    m_pBtnStOriInit = new AeroButton(tr("初始化"));
    PlaceButtons();
    UpdateRowLabels();
    RefreshValues();
    MarkLastTouched(m_nLastStack, m_nLastGroup);
    if (g_pMachine)
        MachineMoves::SendWaited("CmdMotorOpen");
    connect(m_pBtnStOriInit, &QAbstractButton::clicked, this, &FormParamSetSysST::btnStOriInitClicked);
}

FormParamSetSysST::~FormParamSetSysST()
{
    // Deleted without a close (the program shutting down) while the worker
    // writes: its results are taken here.
    TakeInitResults();
    // The report of a worker stopped by the page's going, once the page has
    // gone: a tip shown earlier would sit inside the question of a page
    // below. Nobody could answer it while the program shuts down.
    if (g_pFormSmt && !g_pFormSmt->IsClosingDown()) {
        if (const int refusal = m_nLeftRefusal) {
            // It had ended on a send that never reached the port: the
            // shared tip, as the page would have shown it.
            QTimer::singleShot(0, qApp, [refusal] { RefusedNotWritten(refusal); });
        } else if (!m_strLeftReport.isEmpty()) {
            const QString text = m_strLeftReport;
            QTimer::singleShot(0, qApp, [text] { ShowOperatorTip(text); });
        }
    }
    delete ui;
}

void FormParamSetSysST::closeEvent(QCloseEvent* event)
{
    // Leaving the page while the worker writes, or before its end was
    // taken: what it wrote is marked now, before a page below asks about
    // the factory parameters' changes.
    TakeInitResults();
    ParamListPage::closeEvent(event);
}

void FormParamSetSysST::TakeInitResults()
{
    if (!m_pInitThread)
        return;
    // Stopped, the write in flight abandoned.
    m_pInitThread->Stop();
    m_pInitThread->wait();
    const QVector<int> unwritten = m_pInitThread->FailedStacks();
    const int refusal = m_pInitThread->Refusal();
    const bool wrote = m_pInitThread->Wrote();
    m_pInitThread.reset();
    m_bFinishPending = false;
    m_pBtnStOriInit->setEnabled(true);
    // What it wrote is the factory parameters' change to save.
    if (wrote)
        ClearSavedFlag();
    m_nLeftRefusal = refusal;
    if (!refusal && !unwritten.isEmpty()) {
        // Into the event history always, whenever the page goes.
        m_strLeftReport = UnwrittenText(unwritten);
        if (g_pEventLogInfo)
            g_pEventLogInfo->AddLogText(EventKind::System, m_strLeftReport);
    }
}

QString FormParamSetSysST::UnwrittenText(const QVector<int>& stacks)
{
    QStringList numbers;
    for (int n : stacks)
        numbers << QString::number(n);
    return tr("以下料栈未能初始化: %1").arg(numbers.join(QStringLiteral(", ")));
}

void FormParamSetSysST::InitParamList()
{
    const QString pick = tr("取料坐标");
    const QString pin = tr("拉针坐标");
    for (int n = 0; n < kStacks; ++n) {
        m_rows.Add(QStringLiteral("%1X_%2").arg(pick).arg(n), QStringLiteral("InhaleX_%1").arg(n), 1);
        m_rows.Add(QStringLiteral("%1Y_%2").arg(pick).arg(n), QStringLiteral("InhaleY_%1").arg(n), 1);
        m_rows.Add(QStringLiteral("%1X_%2").arg(pin).arg(n), QStringLiteral("StationX_%1").arg(n), 1);
        m_rows.Add(QStringLiteral("%1Y_%2").arg(pin).arg(n), QStringLiteral("StationY_%1").arg(n), 1);
    }
}

void FormParamSetSysST::PlaceButtons()
{
    QGridLayout* grid = ui->gridLayout;
    for (int r = 0; r < kRows; ++r) {
        grid->addWidget(m_pCaption[r][kPickGroup], r + 1, 0);
        grid->addWidget(m_pValue[r][0], r + 1, 1);
        grid->addWidget(m_pValue[r][1], r + 1, 2);
        grid->addWidget(m_pCaption[r][kTapeGroup], r + 1, 4);
        grid->addWidget(m_pValue[r][2], r + 1, 5);
        grid->addWidget(m_pValue[r][3], r + 1, 6);
    }
    QVBoxLayout* right = ui->verticalLayout_Right;
    right->addWidget(m_pBtnPageUp, 2);
    right->addWidget(m_pBtnUp, 2);
    right->addStretch(1);
    right->addWidget(m_pBtnStOriInit, 2);
    right->addStretch(1);
    right->addWidget(m_pBtnDown, 2);
    right->addWidget(m_pBtnPageDown, 2);
    for (AeroButton* b : {m_pBtnPageUp, m_pBtnUp, m_pBtnStOriInit, m_pBtnDown, m_pBtnPageDown})
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FormParamSetSysST::UpdateRowLabels()
{
    const bool up = m_rows.Top() > 0;
    m_pBtnUp->setEnabled(up);
    m_pBtnPageUp->setEnabled(up);
    // Stack 0's pick offset is neither typed nor taught.
    m_pValue[0][0]->setEnabled(up);
    m_pValue[0][1]->setEnabled(up);
    m_pCaption[0][kPickGroup]->setEnabled(up);
    m_pBtnDown->setEnabled(m_rows.CanGoDown());
    m_pBtnPageDown->setEnabled(m_rows.CanGoDown());
    for (int r = 0; r < kRows; ++r)
        for (int g = 0; g < 2; ++g)
            m_pCaption[r][g]->setText(QString::number(m_rows.Top() + r));
}

void FormParamSetSysST::AfterPaging()
{
    MarkLastTouched(m_nLastStack, m_nLastGroup);
}

void FormParamSetSysST::MarkLastTouched(int stack, int group)
{
    for (int r = 0; r < kRows; ++r)
        for (int g = 0; g < 2; ++g)
            StackTeachMarks::Mark(m_pCaption[r][g], m_rows.Top() + r == stack && g == group);
}

void FormParamSetSysST::RequestShownBlocks()
{
    // While the worker writes, the page leaves the link to it.
    if (!g_pMachine || m_pInitThread)
        return;
    const int top = m_rows.Top();
    g_pMachine->SendRMachineParam(1, QStringLiteral("InhaleX_%1").arg(top), kPickBlockBytes, false);
    g_pMachine->SendRMachineParam(1, QStringLiteral("StationType_%1").arg(top), kStackBlockBytes, false);
}

bool FormParamSetSysST::MinusKey(const ParamItem& item) const
{
    return ParamRows::MinUnits(item) < 0;
}

void FormParamSetSysST::BeforeEdit(int row, int column)
{
    m_nLastStack = m_rows.Top() + row;
    m_nLastGroup = column / 2;
}

void FormParamSetSysST::AfterEdit(int, ParamEdit::Result)
{
    MarkLastTouched(m_nLastStack, m_nLastGroup);
}

void FormParamSetSysST::CaptionClicked(int row, int group)
{
    TeachPosition(group, row);
}

void FormParamSetSysST::TeachPosition(int group, int row)
{
    if (!g_pMachine || group < 0 || group > 1 || row < 0 || row >= kRows)
        return;
    const int stack = m_rows.Top() + row;
    if (stack >= kStacks || m_rows.ItemAt(row, 2 * group + 1) < 0)
        return;
    // The stack's pick point as the controller holds it, read first where
    // the copy does not hold it, and shown, before the head goes to the
    // pick point or the tape-pull place.
    MachineMoves::StackPick pick;
    if (!MachineMoves::ReadStackPick(stack, &pick))
        return;
    RefreshValues();
    const qint32 start[2] = {group == kPickGroup ? pick.Point(0) : pick.station[0],
                             group == kPickGroup ? pick.Point(1) : pick.station[1]};
    // A move never written has shown its tip and leaves the marks as they
    // were.
    if (!MachineMoves::MoveTo(start[0], start[1], MotionTool::kDownCamera))
        return;
    m_nLastStack = stack;
    m_nLastGroup = group;
    const OrientOutcome taught = group == kPickGroup ? OrientDialogRegistry::Run(this, kPickKind, MotionTool::kHead1, stack)
                                                     : OrientDialogRegistry::Run(this, kTapeKind, MotionTool::kPin, stack);
    if (taught.result != 1)
        return;
    // Where the camera was taught, less what the pick offset is counted
    // from.
    qint64 x = CoordTeach::Units(taught.x + start[0] / 100.0);
    qint64 y = CoordTeach::Units(taught.y + start[1] / 100.0);
    if (group == kPickGroup) {
        x -= pick.Base(0);
        y -= pick.Base(1);
    }
    const ParamItem& xItem = m_rows.Item(m_rows.ItemAt(row, 2 * group));
    const ParamItem& yItem = m_rows.Item(m_rows.ItemAt(row, 2 * group + 1));
    const ParamEdit::Result written = ParamEdit::WriteTaught({{xItem.key, x}, {yItem.key, y}});
    MarkLastTouched(m_nLastStack, m_nLastGroup);
    // A change to save only when a value was written, answered or not.
    if (ParamEdit::Wrote(written))
        ClearSavedFlag();
}

// --- initialisation ------------------------------------------------------------

void FormParamSetSysST::btnStOriInitClicked()
{
    if (m_pInitThread)
        return; // one at a time
    // Offline the tip comes first: no question, no waiting dialog.
    if (RefusedOffline())
        return;
    DlgStOriInit dialog;
    int mode = 0;
    if (dialog.exec() == QDialog::Accepted)
        mode = (dialog.initOffset ? SysSetStCoordInitThread::PickOffsets : 0)
               | (dialog.initFilmPos ? SysSetStCoordInitThread::TapePositions : 0);
    // The waiting dialog exists before the worker can report its end, so
    // an end at once (nothing to write) is not taken for an earlier one.
    DlgWaiting waiting(this);
    waiting.m_strText = tr("正在初始化料栈坐标...");
    waiting.m_nTickLimit = 80;
    waiting.m_nMode = DlgWaiting::ModeKeepCaption;
    m_pInitThread = std::make_unique<SysSetStCoordInitThread>();
    m_pInitThread->mode = mode;
    connect(m_pInitThread.get(), &QThread::finished, this, &FormParamSetSysST::OnInitFinished,
            Qt::QueuedConnection);
    m_pBtnStOriInit->setEnabled(false);
    m_bWaiting = true;
    // The waiting dialog closes on the worker's end, not on an arrival
    // reported before.
    DlgWaiting::ForgetArrival();
    m_pInitThread->start(QThread::NormalPriority);
    waiting.exec();
    m_bWaiting = false;
    // The worker reports its end through finished(); the page goes on
    // meanwhile, and the end is taken here if it came during the wait.
    RefreshValues();
    if (m_bFinishPending)
        OnInitFinished();
}

void FormParamSetSysST::OnInitFinished()
{
    if (m_bWaiting) {
        m_bFinishPending = true;
        return;
    }
    m_bFinishPending = false;
    if (!m_pInitThread || m_pInitThread->isRunning())
        return;
    const QVector<int> failed = m_pInitThread->FailedStacks();
    const int refusal = m_pInitThread->Refusal();
    const bool wrote = m_pInitThread->Wrote();
    m_pInitThread.reset();
    m_pBtnStOriInit->setEnabled(true);
    RefreshValues();
    // A change to save once a value was written, answered or not, however
    // the initialisation ended; none when nothing reached the controller.
    if (wrote)
        ClearSavedFlag();
    // A send that never reached the port ended it: the shared tip says why,
    // in place of the stacks it kept from being written.
    if (!RefusedNotWritten(refusal) && !failed.isEmpty())
        ShowOperatorTip(UnwrittenText(failed));
    emit InitialisationFinished();
}
