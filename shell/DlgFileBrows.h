#pragma once
// Touch list chooser of a file of "Files" or of a serial port. The caller
// assigns m_strTitle, m_nMode and optionally m_strFileName (the entry to
// preselect), runs exec() (1 for "确定", 0 for "取消") and on 1 reads
// m_strFileName: a file name with suffix and without directory, or a port.
// With an empty list "确定" is disabled: there is nothing to choose.

#include "shell/FramedDialog.h"

#include <QStringList>
#include <QtGlobal>
#include <vector>

class AeroButton;
namespace Ui { class DlgFileBrows; }

class DlgFileBrows : public FramedDialog
{
    Q_OBJECT
public:
    enum { ModeCsvFiles = 200, ModeProgramFiles = 201, ModeSerialPorts = 207 };

    explicit DlgFileBrows(QWidget* parent = nullptr);
    ~DlgFileBrows() override;

    // The serial ports the system lists plus the port configured in
    // "serial.ini", sorted, each once.
    static QStringList ListPorts();

    QString m_strTitle;
    QString m_strFileName;
    qint32 m_nMode = 0;
    Ui::DlgFileBrows* ui;
    AeroButton* m_pBtnUp;
    AeroButton* m_pBtnDown;
    AeroButton* m_pBtnOk;
    AeroButton* m_pBtnCancel;
    qint32 m_nCurRow = -1;
    std::vector<QString> m_vecNames;

public slots:
    void OnLbnSelchangeListFile();
    void BtnUpClicked();
    void BtnDownClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateButtons();
    void ListFiles(const QString& dir, const QString& suffix);
    void FillList();
    void SelectRow(int row);
    void UpdateUpDownButtons();
};
