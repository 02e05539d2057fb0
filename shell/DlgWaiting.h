#pragma once
// Blocks the operator while the machine moves or a worker prepares data: a
// caption, a progress bar counting 100 ms ticks and (mode 500) the live head
// position. It closes when the machine reports arrival or after
// m_nTickLimit ticks. The arrival flag is cleared right before the move
// command goes out (MachineMoves::SendMove, MoveTo) or the worker starts
// (ForgetArrival), not here: an arrival reported while the command was
// still being sent is seen at the first tick.
// exec() returns QDialog::Rejected on arrival and time-out alike;
// Arrived() tells them apart.

#include <QDialog>
#include <QtGlobal>

namespace Ui { class DlgWaiting; }

class DlgWaiting : public QDialog
{
    Q_OBJECT
public:
    enum { ModeShowPosition = 500, ModeKeepCaption = 501 };
    // The return to the machine origin is waited for up to 150 ticks.
    enum { kOriginReturnTicks = 150 };

    explicit DlgWaiting(QWidget* parent = nullptr);
    ~DlgWaiting() override;

    bool Arrived() const { return m_bArrived; }
    // Forgets any arrival reported so far: the move helpers right before
    // their move command, callers right before they start the worker the
    // dialog waits for.
    static void ForgetArrival();
    // The label's text for mode 500: "(x,y)" in millimetres, or false
    // without a machine.
    static bool FormatPosition(QString* text);

    QString m_strText;
    qint32 m_nTickLimit = 50;
    qint32 m_nMode = ModeShowPosition;
    Ui::DlgWaiting* ui;
    qint32 m_nTimerId = 0;
    qint32 m_nTicks = 0;

public slots:
    void OnMachineAtTargetPos();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowMachinePos();
    void Finish(bool arrived);

    bool m_bArrived = false;
};
