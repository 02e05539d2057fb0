/*
 * Teaches the reference points of a board and turns them into its calibration. Showing the dialog
 * loads the programmed points, picking them from the components first unless the program uses mark
 * points. Each point key then moves the down camera to its point, lets the operator correct the
 * place in DlgOrient and stores the measured position. When g_nCalibType points are taught, the
 * pairs go into the calibration in force and the program, and the dialog accepts. Programmed
 * points, program block and moves count in hundredths of a millimetre, while m_programmed and
 * m_measured hold millimetres.
 */
#include "calib/DlgPCBCalib.h"

#include "calib/DlgOrient.h"
#include "calib/CalibIds.h"
#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OperatorDialogs.h"
#include "core/PcbTransform.h"
#include "core/base/FixedPoint.h"
#include "core/base/Tool.h"
#include "program/CornerComponent.h"
#include "program/ProgramFileMgr.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "shell/OrientKinds.h"
#include "ui_DlgPCBCalib.h"

#include <QFontMetrics>
#include <QMutexLocker>
#include <QPainter>
#include <QTimer>

namespace {

using FixedPoint::Hundredths;

enum { kMarkPoints = 1 };

} // namespace

DlgPCBCalib::DlgPCBCalib(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DlgPCBCalib)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pBtn1 = ui->pushButton_1;
    m_pBtn2 = ui->pushButton_2;
    m_pBtn3 = ui->pushButton_3;
    m_pBtnClose = ui->pushButton_close;
    // A two-point calibration ends at the second taught point and never stores a third pair, so
    // the third key is not offered.
    if (g_nCalibType == 2) {
        ui->label_3->hide();
        m_pBtn3->hide();
    }
    connect(m_pBtn1, &QAbstractButton::clicked, this, &DlgPCBCalib::btn1Clicked);
    connect(m_pBtn2, &QAbstractButton::clicked, this, &DlgPCBCalib::btn2Clicked);
    connect(m_pBtn3, &QAbstractButton::clicked, this, &DlgPCBCalib::btn3Clicked);
    connect(m_pBtnClose, &QAbstractButton::clicked, this, &DlgPCBCalib::btnCloseClicked);
}

DlgPCBCalib::~DlgPCBCalib()
{
    delete ui;
}

void DlgPCBCalib::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_pProgram)
        return;
    // Must come before the loop below: the picked components are written into the program's
    // calibration block, and GetCalibPoint() then reads the points back from the program.
    if (m_pProgram->GetCalibType() != kMarkPoints)
        PickReferenceComponents();
    m_nEcCount = m_pProgram->GetTableCount(0);
    if (m_nEcCount <= 0) {
        ShowOperatorTip(tr("No Ec to calibrate."));
        // Queued, because exec() starts its event loop only after the show event. A reject() made
        // right here would come before that loop, which would then run on for a hidden dialog.
        QTimer::singleShot(0, this, &QDialog::reject);
    } else if (m_nEcCount == 1) {
        m_pBtn2->hide();
        ui->label_2->hide();
    }
    QLabel* labels[3] = {ui->label_1, ui->label_2, ui->label_3};
    for (int k = 0; k < 3; ++k) {
        S_CalibPoint point;
        m_pProgram->GetCalibPoint(k, point);
        // Hundredths to millimetres: a stored 12345 becomes 123.45.
        m_programmed[k].x = point.X / 100.0;
        m_programmed[k].y = point.Y / 100.0;
        m_programmed[k].note = point.Note;
        labels[k]->setText(point.Note);
    }
    // The notes are drawn slanted: the top of the last letter leans past
    // its advance. Point 2's note ends at its label's right edge, so it
    // keeps that lean inside the label.
    ui->label_2->setIndent(int(std::ceil(QFontMetrics(ui->label_2->font()).ascent() * 0.25)));
}

// Works on a copy of the calibration block and puts it back once at the end, so the fields not set
// here keep their stored values. A corner with no component left gets a zero point with the note
// "NULL".
void DlgPCBCalib::PickReferenceComponents()
{
    S_PcbCalib calib;
    m_pProgram->GetPcbCalib(calib);
    calib.nType = 0;
    // Holds the components picked so far, so that one component doesn't serve two corners. Without
    // the clearing, a second picking would pass over those of the first.
    m_usedComponents.clear();
    const int panelType = m_pProgram->GetPanelType();
    S_Panel array;
    const bool hasArray = m_pProgram->GetPanelCount() > 0 && m_pProgram->GetPanelRecord(array, 0) == 0;
    for (int k = 1; k <= 3; ++k) {
        S_CalibPoint& point = calib.Points[k - 1];
        S_EComponent ec;
        if (FindNearestComponent(k, &ec) < 0) {
            point.X = 0;
            point.Y = 0;
            point.Note = QStringLiteral("NULL");
            continue;
        }
        if (panelType == 1 && k == 3)
            continue; // the third point of an array keeps its stored place
        point.X = ec.X;
        point.Y = ec.Y;
        point.Note = Tool::FromLocal8Bit(ec.Explain, int(sizeof ec.Explain));
        // An array's first two points go to the last board along Y and X.
        if (panelType == 1 && hasArray) {
            // The last board lies NumY - 1 steps away: with ec.Y = 1200, four boards and a step of
            // 5000 the point is 1200 + 3 * 5000 = 16200. A single board adds nothing. The sum is
            // made in 64 bits and clamped, as the product could overflow 32.
            if (k == 1 && array.NumY >= 1)
                point.Y = qint32(qBound<qint64>(INT32_MIN, qint64(ec.Y) + qint64(array.NumY - 1) * array.Y, INT32_MAX));
            if (k == 2 && array.NumX >= 1)
                point.X = qint32(qBound<qint64>(INT32_MIN, qint64(ec.X) + qint64(array.NumX - 1) * array.X, INT32_MAX));
        }
    }
    m_pProgram->SetPcbCalib(calib);
}

int DlgPCBCalib::FindNearestComponent(int k, S_EComponent* out)
{
    if (!m_pProgram)
        return -1;
    return CornerComponent::FindNearest(*m_pProgram, k, &m_usedComponents, out);
}

void DlgPCBCalib::btn1Clicked()
{
    TeachPoint(1, m_pBtn1);
}

void DlgPCBCalib::btn2Clicked()
{
    TeachPoint(2, m_pBtn2);
}

void DlgPCBCalib::btn3Clicked()
{
    TeachPoint(3, m_pBtn3);
}

void DlgPCBCalib::btnCloseClicked()
{
    reject();
}

// Teaches point k, counted from 1, while the arrays count from 0. Each early return, whether for
// no machine, an unread origin, a move not made or a dialog not accepted, leaves the point
// uncounted and its key enabled, so it can be taught again.
void DlgPCBCalib::TeachPoint(int k, AeroButton* button)
{
    if (!g_pMachine)
        return;
    const Point& p = m_programmed[k - 1];
    qint32 origin[2];
    if (!MachineMoves::ReadHeldPlace(g_pMachine->PcbOriginAt(), origin))
        return;
    // Programmed positions count from the board origin, the move from the machine's: 12.34 mm is
    // 1234, and with an origin of 50000 the target is 51234. The 64-bit sum is clamped to the
    // 32-bit range.
    const qint32 x = qint32(qBound<qint64>(INT32_MIN, qint64(Hundredths(p.x)) + origin[0], INT32_MAX));
    const qint32 y = qint32(qBound<qint64>(INT32_MIN, qint64(Hundredths(p.y)) + origin[1], INT32_MAX));
    if (!MachineMoves::MoveTo(x, y, MotionTool::kDownCamera))
        return;

    DlgOrient orient(this);
    // This kind shows the caption as its title suffix, so the operator sees the point's note, and
    // it offers 设置, the only way to accept.
    orient.m_nKind = OrientKind::kCaption;
    orient.m_nTool = MotionTool::kHead1;
    orient.m_strCaption = p.note;
    if (orient.exec() != QDialog::Accepted)
        return;
    // The move's target is where the dialog's offset counts from; the
    // offset already holds every automatic centring once.
    m_measured[k - 1].x = x / 100.0 + orient.GetX();
    m_measured[k - 1].y = y / 100.0 + orient.GetY();
    // m_nTaught counts points without knowing which. If a taught key stayed enabled, teaching one
    // point twice could complete the calibration with another still unmeasured.
    button->setEnabled(false);
    ++m_nTaught;
    if (m_nTaught >= quint32(g_nCalibType))
        CompleteCalibration();
}

// Starts from a copy of the calibration in force, replaces the point pairs, and passes the result
// first to SetPcbCalibration() and then to the program.
void DlgPCBCalib::CompleteCalibration()
{
    // The calibration in force is read and replaced under its lock: the
    // receive loop converts the components it sends with it.
    S_CalibFactor f;
    bool calibrated = false;
    {
        QMutexLocker lock(&PcbCalibLock());
        f = g_CalibFactor;
        calibrated = g_bPcbCalibrated;
    }
    const bool three = g_nCalibType == 3;
    if (g_nCalibType == 2 || three) {
        f.PCBX1 = Hundredths(m_programmed[0].x);
        f.PCBY1 = Hundredths(m_programmed[0].y);
        f.PCBX2 = Hundredths(m_programmed[1].x);
        f.PCBY2 = Hundredths(m_programmed[1].y);
        f.SMTX1 = Hundredths(m_measured[0].x);
        f.SMTY1 = Hundredths(m_measured[0].y);
        f.SMTX2 = Hundredths(m_measured[1].x);
        f.SMTY2 = Hundredths(m_measured[1].y);
        // With two points the third pair in f keeps the values it had in the calibration in force.
        if (three) {
            f.PCBX3 = Hundredths(m_programmed[2].x);
            f.PCBY3 = Hundredths(m_programmed[2].y);
            f.SMTX3 = Hundredths(m_measured[2].x);
            f.SMTY3 = Hundredths(m_measured[2].y);
        }
        calibrated = true;
        SetPcbCalibration(f, calibrated);
    }
    S_PcbCalib calib;
    if (m_pProgram)
        m_pProgram->GetPcbCalib(calib);
    if (calibrated && (g_nCalibType == 2 || three)) {
        // Copied field by field, so whatever else the program's own factor holds stays as it was
        // read.
        S_CalibFactor& b = calib.Factor;
        b.PCBX1 = f.PCBX1;
        b.PCBY1 = f.PCBY1;
        b.PCBX2 = f.PCBX2;
        b.PCBY2 = f.PCBY2;
        b.SMTX1 = f.SMTX1;
        b.SMTY1 = f.SMTY1;
        b.SMTX2 = f.SMTX2;
        b.SMTY2 = f.SMTY2;
        if (three) {
            b.PCBX3 = f.PCBX3;
            b.PCBY3 = f.PCBY3;
            b.SMTX3 = f.SMTX3;
            b.SMTY3 = f.SMTY3;
        }
        b.DeltaAngle = f.DeltaAngle;
        calib.nFinished = 1;
        calib.nAlg = three ? 1 : 0;
    } else if (!calibrated) {
        calib.Factor.DeltaAngle = 0;
        calib.nFinished = 0;
        ShowOperatorTip(tr("PCB校准失败"));
    }
    if (m_pProgram) {
        m_pProgram->SetPcbCalib(calib);
        m_pProgram->WriteProgramFileInfo(m_pProgram->GetProgramFileName());
    }
    accept();
}

void DlgPCBCalib::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!g_pFormSmt)
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(128, 166, 255), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The dialog lies over the main window (see resizeEvent), so its size gives the frame. Half of
    // the 4-pixel pen falls on each side of the line, and the inset of 2 keeps all of it visible.
    const QSize window = g_pFormSmt->size();
    painter.drawRect(2, 2, window.width() - 4, window.height() - 4);
}

void DlgPCBCalib::resizeEvent(QResizeEvent* event)
{
    // setGeometry() can bring another resize event; the comparison ends that chain once both
    // geometries agree.
    if (g_pFormSmt && geometry() != g_pFormSmt->geometry())
        setGeometry(g_pFormSmt->geometry());
    QDialog::resizeEvent(event);
}

int RunPcbCalib(QWidget* parent, ProgramFileMgr* program)
{
    DlgPCBCalib dialog(parent);
    // Must precede exec(): the show event reads the program and does nothing more without one.
    dialog.SetProgramFileEditMgr(program);
    return dialog.exec();
}
