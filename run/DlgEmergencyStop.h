#pragma once
// The notice that the machine's emergency-stop button is pressed. Its key
// "机器原点" stays disabled while the controller reports the stop; pressed
// after the release, it sends the machine to its origin and waits for it.
// While the dialog is open the main window opens no second one
// (m_bEmergencyDlgAllowed). The stop is logged as not handled when the
// dialog opens and as handled only once the machine has reached its
// origin; a move that does not arrive within 15 s closes the dialog with
// the stop left unhandled in the log.

#include <QDialog>

class AeroButton;
namespace Ui { class DlgEmergencyStop; }

class DlgEmergencyStop : public QDialog
{
    Q_OBJECT
public:
    explicit DlgEmergencyStop(QWidget* parent);
    ~DlgEmergencyStop() override;

    Ui::DlgEmergencyStop* ui;
    AeroButton* m_pBtnOrigin = nullptr;
    bool m_bLastEStop = true;
    int m_nTimerId = 0;

public slots:
    void btnMOriginClicked();

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The status record "是否已处理急停: " with this value (0 no, 1 yes).
    static void LogHandled(double value);
};
