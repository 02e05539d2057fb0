#pragma once
// Blocks the operator while the machine moves or a worker prepares data: a
// caption, a progress bar counting 100 ms ticks and (mode 500) the live head
// position. It closes when the machine reports arrival or after
// m_nTickLimit ticks. An arrival flag left over from an earlier move is
// cleared when the dialog is built, so it cannot end this wait. exec()
// returns 1 on arrival and 0 on time-out; Arrived() tells the same.

#include <QDialog>
#include <QtGlobal>

namespace Ui { class DlgWaiting; }

class DlgWaiting : public QDialog
{
    Q_OBJECT
public:
    enum { ModeShowPosition = 500, ModeKeepCaption = 501 };

    explicit DlgWaiting(QWidget* parent = nullptr);
    ~DlgWaiting() override;

    bool Arrived() const { return m_bArrived; }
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
