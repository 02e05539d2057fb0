/*
 * Sets up the import page by handing the shared transfer page its texts and the layouts of its
 * form, and passes its two copy keys on to the shared copy routines.
 */
#include "files/FormFileLoadIn.h"

#include "shell/AeroButton.h"
#include "shell/PageEntry.h"
#include "ui_FormFileLoadIn.h"

FormFileLoadIn::FormFileLoadIn(QWidget* parent)
    : FileTransferPage(parent)
    , ui(new Ui::FormFileLoadIn)
{
    ui->setupUi(this);
    Build({true, kPageFileLoadIn, tr("导入"), tr("导入全部"), tr("导入完成"), tr("导入失败"),
           tr("文件已存在,是否覆盖原文件？"), tr("重新加载文件"), tr("csv文件"), tr("dpv文件")},
          {ui->listWidget_all, ui->verticalLayout_up, ui->verticalLayout_down, ui->verticalLayout_fileType,
           ui->verticalLayout_refresh, ui->verticalLayout_delete, ui->verticalLayout_loadIn});
    // Both copy keys belong to the base class, so they are connected only after Build.
    connect(m_pBtnCopyAll, &QAbstractButton::clicked, this, &FormFileLoadIn::btnLoadInAllClicked);
    connect(m_pBtnCopyOne, &QAbstractButton::clicked, this, &FormFileLoadIn::btnLoadInClicked);
}

FormFileLoadIn::~FormFileLoadIn()
{
    delete ui;
}

void FormFileLoadIn::btnLoadInAllClicked() { CopyAll(); }
void FormFileLoadIn::btnLoadInClicked() { CopyCurrent(); }
