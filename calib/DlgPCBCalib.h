#pragma once
// The PCB calibration: for each reference point of the program the machine
// moves to its programmed position, the operator centres it in the
// teaching dialog, and once as many points are taught as the calibration
// type asks for (2 or 3), the programmed and measured points go into the
// calibration in force (g_CalibFactor, g_bPcbCalibrated) and into the
// program, which is written to its file at once. The reference points are
// the program's mark points (kind 1) or three components picked nearest to
// the board's corners.

#include <QDialog>
#include <QString>
#include <QVector>
#include <QtGlobal>

class AeroButton;
class ProgramFileMgr;
struct S_EComponent;
namespace Ui { class DlgPCBCalib; }

class DlgPCBCalib : public QDialog
{
    Q_OBJECT
public:
    explicit DlgPCBCalib(QWidget* parent);
    ~DlgPCBCalib() override;

    // The program worked on (not owned); set before exec().
    void SetProgramFileEditMgr(ProgramFileMgr* program) { m_pProgram = program; }

    // Picks the components nearest to the three corners as reference points
    // and stores them in the program's calibration block (in memory).
    void PickReferenceComponents();
    // The component nearest to corner k (1 top left, 2 bottom right, 3
    // bottom left) not picked yet; -1 when none. Marks it picked.
    int FindNearestComponent(int k, S_EComponent* out);

    struct Point
    {
        double x = 0; // mm
        double y = 0;
        QString note;
    };

    Ui::DlgPCBCalib* ui;
    AeroButton* m_pBtn1 = nullptr;
    AeroButton* m_pBtn2 = nullptr;
    AeroButton* m_pBtn3 = nullptr;
    AeroButton* m_pBtnClose = nullptr;
    quint32 m_nTaught = 0;
    qint32 m_nEcCount = 0;
    QVector<qint32> m_usedComponents;
    ProgramFileMgr* m_pProgram = nullptr;
    Point m_programmed[3];
    Point m_measured[3];

public slots:
    void btn1Clicked();
    void btn2Clicked();
    void btn3Clicked();
    void btnCloseClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void TeachPoint(int k, AeroButton* button);
    void CompleteCalibration();
};

// Runs the calibration of `program` over `parent`; the result of exec().
int RunPcbCalib(QWidget* parent, ProgramFileMgr* program);
