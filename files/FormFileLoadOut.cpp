/*
 * Sets up the export page by handing the shared transfer page its texts and form layouts, and
 * passes the two copy keys on to the shared copy routines.
 */
#include "files/FormFileLoadOut.h"

#include "shell/AeroButton.h"
#include "shell/PageEntry.h"
#include "ui_FormFileLoadOut.h"

FormFileLoadOut::FormFileLoadOut(QWidget* parent)
    : FileTransferPage(parent)
    , ui(new Ui::FormFileLoadOut)
{
    ui->setupUi(this);
    // The leading false selects export where the import page passes true; the layouts follow in
    // the same order.
    Build({false, kPageFileLoadOut, tr("导出"), tr("导出全部"), tr("导出完成"), tr("导出失败"),
           tr("文件已存在,是否覆盖原文件？"), tr("重新加载文件"), tr("csv文件"), tr("dpv文件")},
          {ui->listWidget_all, ui->verticalLayout_up, ui->verticalLayout_down, ui->verticalLayout_fileType,
           ui->verticalLayout_refresh, ui->verticalLayout_delete, ui->verticalLayout_loadOut});
    connect(m_pBtnCopyAll, &QAbstractButton::clicked, this, &FormFileLoadOut::btnLoadOutAllClicked);
    connect(m_pBtnCopyOne, &QAbstractButton::clicked, this, &FormFileLoadOut::btnLoadOutClicked);
}

FormFileLoadOut::~FormFileLoadOut()
{
    delete ui;
}

void FormFileLoadOut::btnLoadOutAllClicked() { CopyAll(); }
void FormFileLoadOut::btnLoadOutClicked() { CopyCurrent(); }
