/*
 * Lets the user pick an image from a removable disk and send it over the serial link. A timer
 * refreshes the disks, the chosen disk fills the file list, and Start hands the path to a
 * DownloadThread. Received bytes travel from the reader thread through OnRecvByte into m_replies,
 * which the download thread also holds. Both threads block while a slot of this dialog runs, so
 * closing must keep serving their calls until they end. OnInitDialog has to succeed before the
 * dialog is of use.
 */
#include "downloader/CVarnoltDlg.h"

#include "downloader/CDornvaleComm.h"
#include "downloader/DownloadThread.h"
#include "downloader/RemovableDrives.h"
#include "downloader/SmtProcess.h"
#include "downloader/VarnoltSettings.h"
#include "ui_CVarnoltDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimerEvent>

namespace {

void ShowMessage(QWidget* parent, const QString& text, const QString& detail = QString())
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Varnolt"), text, QMessageBox::Ok, parent);
    box.setInformativeText(detail);
    // exec() runs its own event loop: timer polls, received bytes and other slots go on while the
    // box is open.
    box.exec();
}

bool CaseInsensitiveLess(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Names that differ only in case are ordered by exact comparison, so "A.bin" and "a.bin" keep
    // a fixed order instead of counting as equal.
    return c != 0 ? c < 0 : a < b;
}

} // namespace

CVarnoltDlg::CVarnoltDlg(SmtControl* smt, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::CVarnoltDlg>())
    , m_smt(smt)
    , m_comm(std::make_unique<CDornvaleComm>())
{
    ui->setupUi(this);
    setFixedSize(size());
    setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    ui->IDC_BUTTON_CLEAR->hide();
    connect(ui->IDC_COMBO_DRIVE, qOverload<int>(&QComboBox::activated), this,
            &CVarnoltDlg::OnCbnSelchangeComboDrive);
    connect(ui->IDC_BUTTON_EXIT, &QPushButton::clicked, this, &CVarnoltDlg::OnBnClickedButtonExit);
    connect(ui->IDC_BUTTON_UP, &QPushButton::clicked, this, &CVarnoltDlg::OnBnClickedButtonUp);
    connect(ui->IDC_BUTTON_DOWN, &QPushButton::clicked, this, &CVarnoltDlg::OnBnClickedButtonDown);
    connect(ui->IDC_BUTTON_OPEN, &QPushButton::clicked, this, &CVarnoltDlg::OnBnClickedButtonOpen);
    connect(ui->IDC_BUTTON_START, &QPushButton::clicked, this, &CVarnoltDlg::OnBnClickedButtonStart);
    connect(ui->IDC_BUTTON_CLEAR, &QPushButton::clicked, this, &CVarnoltDlg::OnBnClickedButtonClear);
    connect(ui->IDC_LIST_FILE, &QListWidget::currentRowChanged, this, &CVarnoltDlg::OnLbnSelchangeListFile);
}

CVarnoltDlg::~CVarnoltDlg()
{
    // The download and reader threads may be waiting for this dialog to
    // take a message: keep taking them (they are ignored now) until both
    // have ended.
    m_closing = true;
    m_replies.Cancel();
    m_comm->Stop();
    // The download thread was given pointers to m_comm and m_replies, which are destroyed with
    // this dialog, so it must end first. Only queued slot calls are sent here, no timers or user
    // input, and each finds m_closing set and returns at once.
    while (m_download && !m_download->wait(10))
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    while (!m_comm->WaitStopped(10))
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

bool CVarnoltDlg::OnInitDialog()
{
    // Comes before Open() because the operator program may hold the serial port.
    m_smt->EndSmt();

    QFont title(QStringLiteral("WenQuanYi Micro Hei"), 16, QFont::Bold);
    ui->IDC_STATIC_TITLE->setFont(title);
    const QFont buttons(QStringLiteral("WenQuanYi Micro Hei"), 11);
    for (QPushButton* b : {ui->IDC_BUTTON_EXIT, ui->IDC_BUTTON_UP, ui->IDC_BUTTON_DOWN, ui->IDC_BUTTON_START})
        b->setFont(buttons);

    const VarnoltSettings settings = VarnoltSettings::Read(QDir::currentPath());
    m_comm->SetPortName(settings.portName);
    m_comm->SetBaud(settings.baud);
    if (!m_comm->Open()) {
        ShowMessage(this, QStringLiteral("串口打开失败"));
        return false;
    }
    // The signal belongs to m_comm, not to the port, so this one connection survives later calls
    // of Open(). The blocking type makes the reader thread wait until each byte has been handled.
    connect(m_comm.get(), &CDornvaleComm::ByteReceived, this, &CVarnoltDlg::OnRecvByte,
            Qt::BlockingQueuedConnection);
    ui->IDC_PROGRESS->hide();
    ui->IDC_BUTTON_OPEN->hide();
    ui->IDC_PROGRESS->setRange(0, 100);
    // Started last: after a failed open no poll runs and m_pollTimer stays 0.
    m_pollTimer = startTimer(kPollMs);
    return true;
}

void CVarnoltDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_pollTimer)
        RefreshDriveList();
    QDialog::timerEvent(event);
}

void CVarnoltDlg::RefreshDriveList()
{
    m_driveRoots = RemovableDrives::Roots();
    // Rebuilds only when the number of disks changes; otherwise each poll would throw away the
    // user's selection.
    if (m_driveRoots.size() == m_lastDriveCount)
        return;
    // Stored before the names are read, since an error message there lets the timer fire again.
    // The nested poll then sees an unchanged count and returns.
    m_lastDriveCount = m_driveRoots.size();
    ui->IDC_COMBO_DRIVE->clear();
    m_fileNames.clear();
    QStringList sorted = m_driveRoots;
    std::sort(sorted.begin(), sorted.end(), CaseInsensitiveLess);
    ui->IDC_COMBO_DRIVE->addItems(sorted);
    if (!sorted.isEmpty())
        ui->IDC_COMBO_DRIVE->setCurrentIndex(0);
    // Must precede FillFileList(), which switches Up and Down off again where the selected row
    // allows no move.
    EnableDiskButtons(!sorted.isEmpty());
    const QString root = ui->IDC_COMBO_DRIVE->currentText();
    if (!root.isEmpty()) {
        // Setting the index from code does not emit activated, so OnCbnSelchangeComboDrive will
        // not run and the names are read here.
        ReadImageNames(root);
        m_currentRoot = root;
    }
    FillFileList();
}

void CVarnoltDlg::EnableDiskButtons(bool enable)
{
    ui->IDC_BUTTON_UP->setEnabled(enable);
    ui->IDC_BUTTON_DOWN->setEnabled(enable);
    ui->IDC_BUTTON_OPEN->setEnabled(enable);
    // Start stays off while a download runs; its end turns it on again.
    ui->IDC_BUTTON_START->setEnabled(enable && !m_downloading);
}

void CVarnoltDlg::ReadImageNames(const QString& root)
{
    if (!RemovableDrives::ImageNames(root, &m_fileNames))
        ShowMessage(this, QStringLiteral("GetFileNameArray Err"));
}

void CVarnoltDlg::FillFileList()
{
    ui->IDC_LIST_FILE->clear();
    QStringList sorted = m_fileNames;
    std::sort(sorted.begin(), sorted.end(), CaseInsensitiveLess);
    ui->IDC_LIST_FILE->addItems(sorted);
    if (ui->IDC_LIST_FILE->count() > 0)
        ui->IDC_LIST_FILE->setCurrentRow(0);
    UpdateUpDownButtons();
}

void CVarnoltDlg::UpdateUpDownButtons()
{
    // With three files, row 0 allows only Down and row 2 only Up. An empty list has row -1 and
    // count - 1 is -1 too, so both go off.
    const int row = ui->IDC_LIST_FILE->currentRow();
    ui->IDC_BUTTON_UP->setEnabled(row > 0);
    ui->IDC_BUTTON_DOWN->setEnabled(row < ui->IDC_LIST_FILE->count() - 1);
}

void CVarnoltDlg::OnCbnSelchangeComboDrive()
{
    const QString root = ui->IDC_COMBO_DRIVE->currentText();
    if (!root.isEmpty()) {
        // Has to match the listed names, because the download path is joined from this root and
        // the selected name.
        m_currentRoot = root;
        ReadImageNames(root);
    }
    FillFileList();
}

void CVarnoltDlg::OnLbnSelchangeListFile()
{
    UpdateUpDownButtons();
}

void CVarnoltDlg::OnBnClickedButtonUp()
{
    const int row = ui->IDC_LIST_FILE->currentRow();
    if (row > 0)
        ui->IDC_LIST_FILE->setCurrentRow(row - 1);
    UpdateUpDownButtons();
}

void CVarnoltDlg::OnBnClickedButtonDown()
{
    const int row = ui->IDC_LIST_FILE->currentRow();
    if (row < ui->IDC_LIST_FILE->count() - 1)
        ui->IDC_LIST_FILE->setCurrentRow(row + 1);
    UpdateUpDownButtons();
}

void CVarnoltDlg::OnBnClickedButtonOpen()
{
    const QListWidgetItem* item = ui->IDC_LIST_FILE->currentItem();
    // Only remembers the path; Start works it out afresh from the selection.
    if (item)
        m_downloadPath = QDir(m_currentRoot).filePath(item->text());
}

void CVarnoltDlg::OnBnClickedButtonStart()
{
    ui->IDC_BUTTON_START->setEnabled(false);
    const QListWidgetItem* item = ui->IDC_LIST_FILE->currentItem();
    if (!item || m_downloading)
        return;
    // Fixed at this moment: changing the selection during the download does not affect the running
    // thread.
    m_downloadPath = QDir(m_currentRoot).filePath(item->text());
    if (m_downloadPath.isEmpty()) {
        ShowMessage(this, QStringLiteral("文件路径错误"));
        return;
    }
    // A line let go of (its far end hung up) is opened again with the
    // settings read at start-up.
    if (!m_comm->IsOpen() && !m_comm->Open()) {
        ShowMessage(this, QStringLiteral("串口打开失败"));
        ui->IDC_BUTTON_START->setEnabled(true);
        return;
    }
    if (m_download) {
        // The previous thread reports its end through a blocking signal and may still be finishing
        // after the slot returned. Deleting a running QThread would abort the program.
        m_download->wait();
        delete m_download;
    }
    // Set before the thread starts, so that a disk poll in between keeps Start disabled.
    m_downloading = true;
    m_download = new DownloadThread(m_comm.get(), &m_replies, m_downloadPath, this);
    // Blocking delivery holds the download thread until the slot returns, including the time a
    // message box is open.
    connect(m_download, &DownloadThread::Progress, this, &CVarnoltDlg::OnDownloadProgress,
            Qt::BlockingQueuedConnection);
    connect(m_download, &DownloadThread::Aborted, this, &CVarnoltDlg::OnDownloadAbort,
            Qt::BlockingQueuedConnection);
    m_download->start();
}

void CVarnoltDlg::OnRecvByte(quint8 byte)
{
    if (m_closing)
        return;
    m_replies.OnByte(byte);
    // The width pads with a blank: 10 shows as " A", 171 as "AB".
    ui->IDC_LIST_RECV->addItem(QString::asprintf("%2X", byte));
}

void CVarnoltDlg::OnDownloadProgress(int value)
{
    if (m_closing)
        return;
    // Two values steer the display: 1 brings up the bar and 100 ends the download. Anything else
    // just moves the bar.
    if (value == 1) {
        ui->IDC_PROGRESS->show();
        ui->IDC_PROGRESS->setValue(1);
    } else if (value == 100) {
        // Shown before EndDownload(), so Start stays off and m_downloading stays true until the
        // user has confirmed.
        ShowMessage(this, QStringLiteral("下载完成"));
        EndDownload();
        ui->IDC_PROGRESS->hide();
    } else {
        ui->IDC_PROGRESS->setValue(value);
    }
}

void CVarnoltDlg::OnDownloadAbort(const QString& reason)
{
    if (m_closing)
        return;
    // As on success, the download counts as running until the message is confirmed.
    ShowMessage(this, QStringLiteral("下载中止"), reason);
    EndDownload();
    ui->IDC_PROGRESS->setValue(0);
    ui->IDC_PROGRESS->hide();
}

// Shared by the finished and the aborted case. The thread object stays, and the next Start or the
// dialog's end deals with it.
void CVarnoltDlg::EndDownload()
{
    m_downloading = false;
    ui->IDC_BUTTON_START->setEnabled(true);
}

void CVarnoltDlg::OnBnClickedButtonClear()
{
    ui->IDC_LIST_RECV->clear();
}

void CVarnoltDlg::OnBnClickedButtonExit()
{
    m_smt->StartSmt(QDir::currentPath());
    // Only posts the shutdown and returns; the destructor waits for the reader thread.
    m_comm->Stop();
    done(QDialog::Accepted);
}

// Exit, Esc and the window's close all pass through here. It waits for neither thread, which the
// destructor does.
void CVarnoltDlg::done(int result)
{
    // Whatever closes the dialog ends a download with it (the tool's
    // process ends right after).
    m_closing = true;
    m_replies.Cancel();
    if (m_pollTimer > 0)
        killTimer(m_pollTimer);
    // Zero marks the timer as gone, so a second call does not kill it again.
    m_pollTimer = 0;
    QDialog::done(result);
}
