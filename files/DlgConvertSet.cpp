/*
 * Lets the operator choose how the next conversion runs and keeps the choice in three plain flags:
 * top, bottomMirror and useDoubleHead. Each option key changes only these flags and then calls
 * ApplyRules, which redraws the ticks and locks or frees the mirror key. No flag is undone on
 * cancel, so their values count only after an accepted dialog.
 */
#include "files/DlgConvertSet.h"

#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "ui_DlgConvertSet.h"

DlgConvertSet::DlgConvertSet(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DlgConvertSet)
{
    ui->setupUi(this);
    m_pBtnTop = new AeroButton(tr("顶层器件(T)处理"));
    m_pBtnBottom = new AeroButton(tr("底层器件(B)处理"));
    m_pBtnBottomMirror = new AeroButton(tr("底层器件镜像"));
    m_pBtnDoubleHead = new AeroButton(tr("使用双贴头"));
    m_pBtnOk = new AeroButton(tr("确定"));
    m_pBtnCancel = new AeroButton(tr("取消"));
    ui->verticalLayout_top->addWidget(m_pBtnTop);
    ui->verticalLayout_bottom->addWidget(m_pBtnBottom);
    ui->verticalLayout_mirror->addWidget(m_pBtnBottomMirror);
    ui->verticalLayout_doubleHead->addWidget(m_pBtnDoubleHead);
    ui->verticalLayout_ok->addWidget(m_pBtnOk);
    ui->verticalLayout_cancel->addWidget(m_pBtnCancel);
    for (AeroButton* b : {m_pBtnTop, m_pBtnBottom, m_pBtnBottomMirror, m_pBtnDoubleHead, m_pBtnOk, m_pBtnCancel})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The option keys share the narrow columns with their tick.
    // The tick takes a fixed quarter of the key, so a caption keeps its
    // place when the tick comes and goes, clear of the outline.
    for (AeroButton* b : {m_pBtnTop, m_pBtnBottom, m_pBtnBottomMirror, m_pBtnDoubleHead}) {
        b->setFont(QFont(QStringLiteral("wenquanyi"), 10));
        b->SetIconTextRatio(1, 3);
    }

    connect(m_pBtnTop, &QAbstractButton::clicked, this, &DlgConvertSet::btnTopClicked);
    connect(m_pBtnBottom, &QAbstractButton::clicked, this, &DlgConvertSet::btnBottomClicked);
    connect(m_pBtnBottomMirror, &QAbstractButton::clicked, this, &DlgConvertSet::btnBottomMirrorClicked);
    connect(m_pBtnDoubleHead, &QAbstractButton::clicked, this, &DlgConvertSet::btnUseDbHeadClicked);
    connect(m_pBtnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(m_pBtnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    setWindowTitle(tr("转换设置"));

    // The main window pointer may be null; the dialog then starts with the two-head option off.
    useDoubleHead = g_pFormSmt && g_pFormSmt->m_bConvertFlag;
    bottomMirror = false;
    top = true;
    // Runs last, because it reads all three flags and touches keys that must already exist.
    ApplyRules();
}

DlgConvertSet::~DlgConvertSet()
{
    // Deleting a key takes it out of its Qt parent, so the base destructor does not delete it a
    // second time.
    delete m_pBtnTop;
    delete m_pBtnBottom;
    delete m_pBtnBottomMirror;
    delete m_pBtnDoubleHead;
    delete m_pBtnOk;
    delete m_pBtnCancel;
    delete ui;
}

void DlgConvertSet::ApplyRules()
{
    m_pBtnBottomMirror->setEnabled(!top);
    const QIcon tick(QStringLiteral("://image/yes.png"));
    m_pBtnTop->setIcon(top ? tick : QIcon());
    m_pBtnBottom->setIcon(top ? QIcon() : tick);
    m_pBtnBottomMirror->setIcon(bottomMirror ? tick : QIcon());
    m_pBtnDoubleHead->setIcon(useDoubleHead ? tick : QIcon());
}

void DlgConvertSet::btnTopClicked()
{
    if (!top) {
        top = true;
        // Going back to the top layer drops the mirroring, since ApplyRules is about to lock the
        // key that could clear it. Pressing the top key again changes nothing.
        bottomMirror = false;
    }
    ApplyRules();
}

void DlgConvertSet::btnBottomClicked()
{
    // Leaves bottomMirror alone: coming from the top layer it is already false, and a second press
    // while on the bottom layer keeps the mirroring chosen.
    top = false;
    ApplyRules();
}

void DlgConvertSet::btnBottomMirrorClicked()
{
    bottomMirror = !bottomMirror;
    ApplyRules();
}

void DlgConvertSet::btnUseDbHeadClicked()
{
    useDoubleHead = !useDoubleHead;
    ApplyRules();
}
