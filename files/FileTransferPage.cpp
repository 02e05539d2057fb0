/*
 * Lists the programs or CAD lists of one folder and copies them between "Files" and the removable
 * disk, with m_role.toFiles deciding which side is the source. Names go from the folder into
 * m_fileNames through GetFileNameArray and from there into the list widget through FillFileList;
 * the copies take their names from the widget. Build must run before the page is shown. While it
 * is visible, a timer compares the main window's disk state with m_bDiskPresent and updates the
 * list or the keys.
 */
#include "files/FileTransferPage.h"

#include "core/OperatorDialogs.h"
#include "program/WorkFolders.h"
#include "shell/AeroButton.h"
#include "shell/FileCopy.h"
#include "shell/FilesFolder.h"
#include "shell/FormSmt.h"

#include <QDebug>
#include <QFileInfo>
#include <QLayout>
#include <QListWidget>
#include <QMessageBox>

#include <exception>

FileTransferPage::FileTransferPage(QWidget* parent)
    : QWidget(parent)
{
    m_bDiskPresent = g_pFormSmt && g_pFormSmt->m_bUsbDisk;
}

FileTransferPage::~FileTransferPage()
{
    delete m_pBtnUp;
    delete m_pBtnDown;
    delete m_pBtnType;
    delete m_pBtnRefresh;
    delete m_pBtnCopyAll;
    delete m_pBtnCopyOne;
}

void FileTransferPage::Build(const Role& role, const Places& places)
{
    m_role = role;
    m_pList = places.list;
    m_pBtnUp = new AeroButton(QIcon(QStringLiteral("://image/allow_up.png")), QString());
    m_pBtnDown = new AeroButton(QIcon(QStringLiteral("://image/allow_down.png")), QString());
    m_pBtnType = new AeroButton(QString());
    m_pBtnRefresh = new AeroButton(role.refresh);
    m_pBtnCopyAll = new AeroButton(role.copyAll);
    m_pBtnCopyOne = new AeroButton(role.copyOne);
    places.up->addWidget(m_pBtnUp);
    places.down->addWidget(m_pBtnDown);
    places.type->addWidget(m_pBtnType);
    places.refresh->addWidget(m_pBtnRefresh);
    places.copyOne->addWidget(m_pBtnCopyOne);
    places.copyAll->addWidget(m_pBtnCopyAll);
    for (AeroButton* b : {m_pBtnUp, m_pBtnDown, m_pBtnType, m_pBtnRefresh, m_pBtnCopyAll, m_pBtnCopyOne})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    connect(m_pBtnUp, &QAbstractButton::clicked, this, &FileTransferPage::btnUpClicked);
    connect(m_pBtnDown, &QAbstractButton::clicked, this, &FileTransferPage::btnDownClicked);
    connect(m_pBtnType, &QAbstractButton::clicked, this, &FileTransferPage::btnTypeClicked);
    connect(m_pBtnRefresh, &QAbstractButton::clicked, this, &FileTransferPage::btnRefreshClicked);
    // Connected after all keys are made, because a change of row runs UpdateButtons, which uses
    // them.
    connect(m_pList, &QListWidget::currentRowChanged, this, &FileTransferPage::ListCurrentRowChanged);
    m_pBtnRefresh->hide();
    m_pList->setFont(QFont(QStringLiteral("wenquanyi"), 16));
}

QString FileTransferPage::DiskRootNow()
{
    // The flag decides, not the path: a path still held by the main window is not used once the
    // disk is reported gone.
    if (!g_pFormSmt || !g_pFormSmt->m_bUsbDisk)
        return QString();
    return g_pFormSmt->m_strUsbDiskPath;
}

QString FileTransferPage::ListedDir() const
{
    return m_role.toFiles ? DiskRootNow() : WorkFolders::FilesDir();
}

void FileTransferPage::GetFileNameArray(const QString& dir)
{
    // Emptied before anything can fail, so a missing disk or an exception leaves an empty list and
    // not the names of the folder shown before.
    m_fileNames.clear();
    // Without a disk there is no folder to list; an empty path would be
    // the working directory.
    if (dir.isEmpty())
        return;
    // The suffix to the letter: A.DPV is no program here.
    const QString suffix = m_nFileType == 0 ? QStringLiteral("dpv") : QStringLiteral("csv");
    const auto exact = [&suffix](const QFileInfo& file) { return file.suffix() == suffix; };
    try {
        for (const S_FileListItem& row : FilesFolder::ListFolder(dir, exact, false))
            m_fileNames.append(row.fileName);
    } catch (const std::exception&) {
        QMessageBox box(QMessageBox::Critical, tr("Confirmation"), QStringLiteral("GetFileNameArray Err"));
        box.addButton(tr("OK"), QMessageBox::AcceptRole);
        box.exec();
    }
}

void FileTransferPage::FillFileList()
{
    m_pList->clear();
    for (const QString& name : m_fileNames)
        m_pList->addItem(name);
    // An empty list is left without a current row, which currentRow() reports as -1.
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(0);
}

void FileTransferPage::UpdateButtons()
{
    // The key names the type it switches to, not the one listed: while programs are shown it
    // offers the csv files.
    m_pBtnType->setText(m_nFileType == 0 ? m_role.typeCsv : m_role.typeDpv);
    const int n = m_pList->count();
    const int r = m_pList->currentRow();
    m_pBtnUp->setEnabled(n >= 2 && r >= 1);
    // Without a current row r is -1, so the key is on for two or more files and its first press
    // selects row 0.
    m_pBtnDown->setEnabled(n >= 2 && r < n - 1);
    // Both directions need the disk, so an export page can list its files without one but not copy
    // them.
    const bool copy = n >= 1 && m_bDiskPresent;
    m_pBtnCopyOne->setEnabled(copy);
    m_pBtnCopyAll->setEnabled(copy);
}

void FileTransferPage::btnUpClicked()
{
    const int n = m_pList->count();
    const int r = m_pList->currentRow();
    if (n >= 2 && r >= 1)
        m_pList->setCurrentRow(r - 1);
    UpdateButtons();
}

void FileTransferPage::btnDownClicked()
{
    const int n = m_pList->count();
    const int r = m_pList->currentRow();
    if (n >= 2 && r < n - 1)
        m_pList->setCurrentRow(r + 1);
    UpdateButtons();
}

void FileTransferPage::Reread()
{
    // An import page without a disk skips the reading and shows m_fileNames as it stands; an
    // export page reads "Files" in any case.
    if (!m_role.toFiles || m_bDiskPresent)
        GetFileNameArray(ListedDir());
    FillFileList();
    UpdateButtons();
}

void FileTransferPage::btnTypeClicked()
{
    m_nFileType = m_nFileType == 0 ? 1 : 0;
    Reread();
}

void FileTransferPage::btnRefreshClicked()
{
    Reread();
}

void FileTransferPage::ListCurrentRowChanged(int)
{
    UpdateButtons();
}

// --- copies --------------------------------------------------------------------

FileTransferPage::Outcome FileTransferPage::CopyNamed(const QString& name, const QString& diskRoot)
{
    // The root is the disk's at the moment of the press: with the disk gone
    // there is nothing to copy from or to.
    if (diskRoot.isEmpty() || !IsPlainFileName(name)) {
        qWarning() << "Copy error";
        return Outcome::Failed;
    }
    const QString diskPath = diskRoot + QLatin1Char('/') + name;
    const QString programPath = WorkFolders::InFiles(name);
    const QString& source = m_role.toFiles ? diskPath : programPath;
    const QString& target = m_role.toFiles ? programPath : diskPath;
    // The question comes only when the target exists, and a refusal returns before anything is
    // written. The question is open while the page's timer goes on.
    if (QFileInfo::exists(target)
        && !AskOperatorConfirm(m_role.overwrite + QLatin1Char('(') + name + QLatin1Char(')')))
        return Outcome::Declined;
    if (CopyFileReplace(source, target)) {
        qWarning() << "Copy success";
        return Outcome::Copied;
    }
    qWarning() << "Copy error";
    return Outcome::Failed;
}

void FileTransferPage::Tell(bool done)
{
    ShowOperatorTip(done ? m_role.done : m_role.failed);
}

void FileTransferPage::CopyCurrent()
{
    // With nothing selected the name is empty and goes through CopyNamed like any other, so the
    // press still gets an answer. A refused overwrite also shows the failed text, since only
    // Copied counts as done.
    const QListWidgetItem* item = m_pList->currentItem();
    const QString name = item ? item->text() : QString();
    Tell(CopyNamed(name, DiskRootNow()) == Outcome::Copied);
}

void FileTransferPage::CopyAll()
{
    // Takes the names from the widget, so the run covers what the operator sees.
    m_fileNames.clear();
    for (int i = 0; i < m_pList->count(); ++i)
        m_fileNames.append(m_pList->item(i)->text());
    // The run walks its own copy of the names: the timer empties the
    // page's list when the disk goes while an overwrite question is open.
    const QStringList names = m_fileNames;
    // Read once, so every file of the run uses the same root even if the main window's path
    // changes meanwhile.
    const QString root = DiskRootNow();
    bool done = false;
    for (const QString& name : names) {
        const Outcome outcome = CopyNamed(name, root);
        // One copied file is enough for the done text, and a refused one leaves the result as it
        // was: copied then declined reports done, all declined reports failed. The first failure
        // ends the run and reports failed, even though files copied before it stay in place.
        if (outcome == Outcome::Copied) {
            done = true;
        } else if (outcome == Outcome::Failed) {
            done = false;
            break;
        }
    }
    Tell(done);
}

// --- show, timer, hide --------------------------------------------------------------

void FileTransferPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_role.toFiles) {
        // m_bDiskPresent may be out of date after a time hidden. If the disk has gone, DiskRootNow
        // is empty and so is the list; if one has arrived, the first timer tick lists it.
        if (m_bDiskPresent)
            GetFileNameArray(DiskRootNow());
        if (g_pFormSmt)
            g_pFormSmt->SetPageTitle(m_role.pageId, QString());
    } else {
        if (g_pFormSmt)
            g_pFormSmt->SetPageTitle(m_role.pageId, QString());
        GetFileNameArray(WorkFolders::FilesDir());
    }
    FillFileList();
    UpdateButtons();
    // Started after the list is filled; hideEvent stops it, so a hidden page does not watch the
    // disk.
    m_nTimerId = startTimer(500);
}

void FileTransferPage::timerEvent(QTimerEvent*)
{
    const bool present = g_pFormSmt && g_pFormSmt->m_bUsbDisk;
    if (m_role.toFiles) {
        // Reads the folder only when the disk arrives, not on each tick, so the operator's chosen
        // row survives while the disk stays in.
        if (present && !m_bDiskPresent) {
            m_bDiskPresent = true;
            GetFileNameArray(DiskRootNow());
            FillFileList();
        } else if (!present && m_bDiskPresent) {
            m_bDiskPresent = false;
            m_fileNames.clear();
            FillFileList();
        }
    } else {
        // The export list comes from "Files" and does not depend on the disk; only the copy keys
        // follow this flag, through UpdateButtons below.
        m_bDiskPresent = present;
    }
    UpdateButtons();
}

void FileTransferPage::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0) {
        killTimer(m_nTimerId);
        // Zero marks that no timer runs, so a further hide does not kill an old id.
        m_nTimerId = 0;
    }
    QWidget::hideEvent(event);
}
