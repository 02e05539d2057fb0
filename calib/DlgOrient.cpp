// The teaching dialog's frame: construction, kinds, the show sequence and
// the result; the read-out, jogging and the timers are TeachingDialog's.
// The camera and tool functions are in DlgOrientCamera.cpp.

#include "calib/DlgOrient.h"

#include "calib/CalibIds.h"
#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/MotionTools.h"
#include "shell/AeroButton.h"
#include "shell/DlgWaiting.h"
#include "shell/FormSmt.h"
#include "shell/WaitingLink.h"
#include "ui_DlgOrient.h"

#include <QEvent>
#include <QIcon>

namespace {

enum { kWaitTicks = 20 };
enum { kWideWidth = 720, kNarrowWidth = 360, kHeight = 360 };
using CalibIds::kDownCamera;

// Offsets of the words of the position block (table 7).
using CalibIds::kOffsetX;
enum { kBaseX = 0, kBaseY = 4, kOffsetWords = 8 };

} // namespace

bool DlgOrient::s_bULampOn = false;

DlgOrient::DlgOrient(QWidget* parent)
    : TeachingDialog(parent)
    , ui(new Ui::DlgOrient)
{
    ui->setupUi(this);
    m_pBtnDevice = ui->pBtn_Device;
    m_pBtnVisual = ui->pBtn_Visual;
    m_pBtnSet = ui->pBtn_Set;
    m_pBtnBack = ui->pBtn_Back;
    m_pBtnZoom = ui->pBtn_Zoom;
    m_pBtnAuto = ui->pBtn_Auto;
    m_pBtnTarget = ui->pBtn_Target;
    m_pBtnPullFilm = ui->pBtn_PullFilm;
    BindTeachingKeys(ui->pBtn_Top, ui->pBtn_Down, ui->pBtn_Left, ui->pBtn_Right, ui->pBtn_Speed, ui->label_X,
                     ui->label_Y);

    m_pBtnPullFilm->setText(tr("上/下视"));
    m_pBtnDevice->setText(tr("拉针"));
    m_pBtnZoom->setText(tr("扩大"));
    m_pBtnSet->setText(tr("设置"));
    m_pBtnAuto->setText(tr("自动对准"));
    m_pBtnTarget->setText(tr("目标"));
    m_pBtnBack->setText(tr("返回"));
    setWindowTitle(tr("定位"));

    if (g_pFormSmt) {
        const QRect w = g_pFormSmt->geometry();
        const QPoint topLeft(w.left() + (w.width() - kWideWidth) / 2,
                             w.top() + (w.height() - kHeight) / 2);
        m_rectWide = QRect(topLeft, QSize(kWideWidth, kHeight));
        m_rectNarrow = QRect(topLeft, QSize(kNarrowWidth, kHeight));
    }

    connect(m_pBtnSet, &QAbstractButton::clicked, this, &DlgOrient::btnSetClicked);
    connect(m_pBtnBack, &QAbstractButton::clicked, this, &DlgOrient::btnBackClicked);
    connect(m_pBtnVisual, &QAbstractButton::clicked, this, &DlgOrient::btnVisualClicked);
    connect(m_pBtnPullFilm, &QAbstractButton::clicked, this, &DlgOrient::btnFilmPullClicked);
    connect(m_pBtnAuto, &QAbstractButton::clicked, this, &DlgOrient::btnAutoFindClicked);
    connect(m_pBtnTarget, &QAbstractButton::clicked, this, &DlgOrient::btnTargetClicked);
    connect(m_pBtnZoom, &QAbstractButton::clicked, this, &DlgOrient::btnEnlargeClicked);
    m_pBtnDevice->installEventFilter(this);

    // An arrival reported before now is that of the caller's move (which
    // forgot the earlier ones before it sent the block): the show sequence
    // takes it and does not wait.
    if (g_pFormSmt)
        g_pFormSmt->SelectCamera(kDownCamera);
    ReadPosition();
}

DlgOrient::~DlgOrient()
{
    delete ui;
}

void DlgOrient::ApplyKind()
{
    const KindInfo k = Kind(m_nKind);
    m_pBtnSet->setVisible(k.set);
    m_pBtnVisual->setVisible(k.visual);
    m_pBtnTarget->setVisible(k.search);
    m_pBtnAuto->setVisible(k.search);
    m_bVisionMode = !k.toolMode;
    m_pBtnVisual->setText(tr("视觉"));
    m_pBtnVisual->setIcon(QIcon(QStringLiteral("://image/btn_FocusUp.png")));
    ShowToolButton();
}

void DlgOrient::ShowToolButton()
{
    switch (m_nTool) {
    case MotionTool::kHead2:
        m_pBtnDevice->setIcon(QIcon(QStringLiteral("://image/pasteHead2.png")));
        m_pBtnDevice->setText(tr("贴头2"));
        break;
    case MotionTool::kDownCamera:
        m_pBtnDevice->setIcon(QIcon(QStringLiteral("://image/downCamera.png")));
        m_pBtnDevice->setText(tr("下视"));
        break;
    case MotionTool::kPin:
        m_pBtnDevice->setIcon(QIcon(QStringLiteral("://image/pin.png")));
        m_pBtnDevice->setText(tr("拉针"));
        break;
    default:
        m_pBtnDevice->setIcon(QIcon(QStringLiteral("://image/pasteHead1.png")));
        m_pBtnDevice->setText(tr("贴头1"));
        break;
    }
}

void DlgOrient::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!BeginShow(ui->verticalLayout_image))
        return;
    ApplyKind();
    setWindowTitle(tr("定位-") + TitleSuffix(m_nKind, m_nStationNo, m_strCaption));

    qint32 baseX = 0;
    qint32 baseY = 0;
    if (g_pMachine) {
        // Only the offset words: the base is where the caller's move ended
        // when its arrival was reported before the show, and the automatic
        // centring moves relative to it.
        g_pMachine->Tables().ClearCurPos(kOffsetX, kOffsetWords);
        qint32 base[2];
        g_pMachine->Tables().ReadS32s(ControllerIds::kPositionTable, kBaseX, base, 2);
        baseX = base[0];
        baseY = base[1];
    }
    if (Kind(m_nKind).wait)
        WaitForArrival(QStringLiteral("(%1,%2)").arg(baseX / 100.0, 0, 'f', 2).arg(baseY / 100.0, 0, 'f', 2));

    // The read-out the constructor took may date from the move; the
    // centring must not act on it.
    ReadPosition();
    RefreshImage();
    SendSpeed();
    if (Kind(m_nKind).locked)
        for (AeroButton* key : {m_pBtnDevice, m_pBtnVisual, m_pBtnSpeed, m_pBtnZoom, m_pBtnPullFilm,
                                m_pBtnAuto, m_pBtnTarget, m_pBtnLeft, m_pBtnTop, m_pBtnDown, m_pBtnRight})
            key->setEnabled(false);
    m_pBtnPullFilm->setVisible(Kind(m_nKind).upDownToggle);
    m_bZoomed = false;
    ApplyGeometry();
    if (m_bVisionMode) {
        StartImageTimer();
        m_pBtnDevice->hide();
        m_pBtnVisual->setText(tr("贴头"));
        m_pBtnVisual->setIcon(QIcon(QStringLiteral("://image/btn_LaserUpD.png")));
    } else {
        m_pBtnZoom->hide();
        m_pBtnTarget->hide();
        m_pBtnAuto->hide();
    }
}

void DlgOrient::WaitForArrival(const QString& text)
{
    // The arrival may have been reported while the dialog was being built;
    // the machine is there already then.
    if (WaitingLink* link = CurrentWaitingLink(); link && link->TakeAtTarget())
        return;
    DlgWaiting waiting(nullptr);
    waiting.m_strText = text;
    waiting.m_nTickLimit = kWaitTicks;
    waiting.exec();
}

void DlgOrient::ApplyGeometry()
{
    if (m_rectWide.isNull())
        return;
    // The form's own limit would keep the wide size in tool mode.
    setMinimumWidth(0);
    setGeometry(m_bVisionMode ? m_rectWide : m_rectNarrow);
}

void DlgOrient::resizeEvent(QResizeEvent* event)
{
    if (g_pFormSmt)
        QDialog::resizeEvent(event);
}

bool DlgOrient::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pBtnDevice && m_pBtnDevice->isEnabled()) {
        if (event->type() == QEvent::MouseButtonPress && !SendToolMotion(true))
            return true;
        if (event->type() == QEvent::MouseButtonRelease && !SendToolMotion(false))
            return true;
    }
    return TeachingDialog::eventFilter(watched, event);
}

void DlgOrient::btnSetClicked()
{
    m_dResultX = m_dCurX + m_dCorrX;
    m_dResultY = m_dCurY + m_dCorrY;
    ResetZoom();
    accept();
}

void DlgOrient::btnBackClicked()
{
    ResetZoom();
    reject();
}

void DlgOrient::ResetZoom()
{
    if (g_pFormSmt)
        g_pFormSmt->m_vision.m_fZoom = 1.0f;
}

