#pragma once
// What the import and export pages share: a list of the programs (".dpv")
// or CAD lists (".csv") of one folder, a key that switches between the
// two, two arrow keys, and copying the chosen file or every listed file
// between "Files" and the removable disk, asking before each overwrite.
// The two pages differ only in the direction of the copy and in the folder
// they list; each holds its own form and texts.

#include <QStringList>
#include <QWidget>

class AeroButton;
class QLayout;
class QListWidget;

class FileTransferPage : public QWidget
{
    Q_OBJECT

public:
    ~FileTransferPage() override;

    void GetFileNameArray(const QString& dir);
    void FillFileList();
    void UpdateButtons();

    AeroButton* m_pBtnUp = nullptr;
    AeroButton* m_pBtnDown = nullptr;
    AeroButton* m_pBtnType = nullptr;
    AeroButton* m_pBtnRefresh = nullptr;
    AeroButton* m_pBtnCopyAll = nullptr;
    AeroButton* m_pBtnCopyOne = nullptr;
    QListWidget* m_pList = nullptr;
    QStringList m_fileNames;
    int m_nTimerId = 0;
    int m_nFileType = 0; // 0: ".dpv", otherwise ".csv"
    bool m_bDiskPresent = false;

protected:
    // What a page is: the direction of its copy and its texts.
    struct Role {
        bool toFiles;       // import: disk -> "Files"; export: "Files" -> disk
        int pageId;
        QString copyOne;    // "导入" / "导出"
        QString copyAll;    // "导入全部" / "导出全部"
        QString done;       // "导入完成" / "导出完成"
        QString failed;     // "导入失败" / "导出失败"
        QString overwrite;  // "文件已存在,是否覆盖原文件？"
        QString refresh;    // "重新加载文件"
        QString typeCsv;    // "csv文件"
        QString typeDpv;    // "dpv文件"
    };
    // The layouts of the page's form that receive the keys.
    struct Places {
        QListWidget* list;
        QLayout* up;
        QLayout* down;
        QLayout* type;
        QLayout* refresh;
        QLayout* copyOne;
        QLayout* copyAll;
    };

    explicit FileTransferPage(QWidget* parent);
    // Creates and places the keys; the page calls it once its form is set
    // up, then connects the two copy keys to its own slots.
    void Build(const Role& role, const Places& places);

    // The disk's root as the main window has it now; empty without a disk.
    static QString DiskRootNow();
    // The folder the page lists: the disk root or "Files".
    QString ListedDir() const;
    // Lists the folder again when the page can (import: with a disk).
    void Reread();

    void CopyCurrent();
    void CopyAll();

    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

protected slots:
    void btnUpClicked();
    void btnDownClicked();
    void btnTypeClicked();
    void btnRefreshClicked();
    void ListCurrentRowChanged(int row);

private:
    enum class Outcome { Copied, Failed, Declined };
    Outcome CopyNamed(const QString& name, const QString& diskRoot);
    void Tell(bool done);

    Role m_role;
};
