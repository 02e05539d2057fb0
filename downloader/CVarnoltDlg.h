#pragma once
// The download tool's one dialog. At start it ends the operator program,
// so the serial port is free, and opens the port of "Dornvale.ini". Every
// 500 ms it looks at the removable disks; the images (".bin") in the root
// of the chosen disk are listed, and Start sends the chosen one to the
// controller in a DownloadThread while the progress bar follows it; a
// port let go of since (the line hung up) is opened again first. Exit
// starts the operator program again and closes the tool; Esc and closing
// the window leave it stopped.

#include "downloader/ReplySignals.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class CVarnoltDlg;
}
class CDornvaleComm;
class DownloadThread;
class SmtControl;

class CVarnoltDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 500;

    // `smt` ends and starts the operator program; it must outlive the
    // dialog.
    explicit CVarnoltDlg(SmtControl* smt, QWidget* parent = nullptr);
    ~CVarnoltDlg() override;

    // Ends the operator program, opens the port and starts the disk poll;
    // false (after the message "串口打开失败") when the port did not open.
    bool OnInitDialog();

    CDornvaleComm* Comm() const { return m_comm.get(); }
    bool Downloading() const { return m_downloading; }
    QString DownloadPath() const { return m_downloadPath; }

public slots:
    void RefreshDriveList();
    void OnRecvByte(quint8 byte);
    void OnDownloadProgress(int value);
    void OnDownloadAbort(const QString& reason);

    void done(int result) override;

private slots:
    void OnCbnSelchangeComboDrive();
    void OnBnClickedButtonExit();
    void OnBnClickedButtonUp();
    void OnBnClickedButtonDown();
    void OnBnClickedButtonOpen();
    void OnBnClickedButtonStart();
    void OnBnClickedButtonClear();
    void OnLbnSelchangeListFile();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void ReadImageNames(const QString& root);
    void FillFileList();
    void UpdateUpDownButtons();
    void EnableDiskButtons(bool enable);
    void EndDownload();

    std::unique_ptr<Ui::CVarnoltDlg> ui;
    SmtControl* m_smt;
    std::unique_ptr<CDornvaleComm> m_comm;
    ReplySignals m_replies;
    DownloadThread* m_download = nullptr;
    QStringList m_driveRoots;
    QStringList m_fileNames;
    int m_lastDriveCount = 0;
    QString m_currentRoot;
    QString m_downloadPath;
    bool m_downloading = false;
    bool m_closing = false;
    int m_pollTimer = 0;
};
