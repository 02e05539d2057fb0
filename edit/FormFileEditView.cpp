// The program edit page: construction, show and hide, the Save blink, the
// tabs, the per-tab buttons, the cursor and the paging.

#include "edit/FormFileEditView.h"

#include "core/Machine.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/DialogRegistry.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "ui_FormFileEditView.h"

#include <QIcon>
#include <QTableWidget>
#include <QTimerEvent>

#include <algorithm>

bool FormFileEditView::s_bEcSortAscending = true;
bool FormFileEditView::s_bStSortAscending = true;
bool FormFileEditView::s_bBlinkPhase = false;

namespace {

const QColor kFaceGrey(175, 175, 175);
const QColor kFaceYellow(255, 255, 0);

AeroButton* MakeButton(const char* icon, const QString& text)
{
    if (!icon)
        return new AeroButton(text);
    return new AeroButton(QIcon(QString::fromLatin1(icon)), text);
}

void SetFace(AeroButton* button, const QColor& colour)
{
    button->m_colorFill = colour;
    button->update();
}

} // namespace

FormFileEditView::FormFileEditView(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormFileEditView)
{
    m_vecPickedEc.clear();
    ui->setupUi(this);
    ui->tabWidget->setCurrentIndex(TAB_EC);
    InitView();
}

FormFileEditView::~FormFileEditView()
{
    for (AeroButton* b : {m_pBtnNew, m_pBtnInsert, m_pBtnDelete, m_pBtnEdit, m_pBtnCalib, m_pBtnType,
                          m_pBtnSave, m_pBtnPageUp, m_pBtnUp, m_pBtnDown, m_pBtnPageDown})
        delete b;
    delete ui;
}

ProgramFileEditMgr* FormFileEditView::Program()
{
    return g_pMachine ? g_pMachine->m_pEditMgr : nullptr;
}

int FormFileEditView::TabKind(int tab)
{
    static const int kinds[TAB_COUNT] = {TABLE_EC, TABLE_ST, TABLE_ICTRAY, TABLE_PB, TABLE_CALIB};
    return tab >= 0 && tab < TAB_COUNT ? kinds[tab] : TABLE_EC;
}

int FormFileEditView::EditorPageId(int tab)
{
    static const int pages[TAB_COUNT] = {6, 5, 8, 7, 9};
    return tab >= 0 && tab < TAB_COUNT ? pages[tab] : 6;
}

int FormFileEditView::CurrentKind() const
{
    return TabKind(ui->tabWidget->currentIndex());
}

void FormFileEditView::InitView()
{
    InitButtons();
    InitIcTrays();
    if (g_pFormSmt && Program())
        g_pFormSmt->SetPageTitle(kPageFileEditView, Program()->GetProgramFileName());
}

void FormFileEditView::InitButtons()
{
    m_pBtnNew = MakeButton("://image/add.png", tr("添加"));
    m_pBtnInsert = MakeButton("://image/insert.png", tr("插入"));
    m_pBtnDelete = MakeButton("://image/delete.png", tr("删除"));
    m_pBtnEdit = MakeButton("://image/edit.png", tr("编辑"));
    m_pBtnCalib = MakeButton(nullptr, tr("校准"));
    m_pBtnType = MakeButton(nullptr, QStringLiteral("type"));
    m_pBtnSave = MakeButton("://image/save.png", tr("保存"));
    m_pBtnPageUp = MakeButton("://image/allow_page_up.png", QString());
    m_pBtnUp = MakeButton("://image/allow_up.png", QString());
    m_pBtnDown = MakeButton("://image/allow_down.png", QString());
    m_pBtnPageDown = MakeButton("://image/allow_page_down.png", QString());
    m_pBtnNew->setObjectName(QStringLiteral("btnNew"));
    m_pBtnInsert->setObjectName(QStringLiteral("btnInsert"));
    m_pBtnDelete->setObjectName(QStringLiteral("btnDelete"));
    m_pBtnEdit->setObjectName(QStringLiteral("btnEdit"));
    m_pBtnCalib->setObjectName(QStringLiteral("btnCalib"));
    m_pBtnType->setObjectName(QStringLiteral("btnType"));
    m_pBtnSave->setObjectName(QStringLiteral("btnSave"));
    m_pBtnPageUp->setObjectName(QStringLiteral("btnPageUp"));
    m_pBtnUp->setObjectName(QStringLiteral("btnUp"));
    m_pBtnDown->setObjectName(QStringLiteral("btnDown"));
    m_pBtnPageDown->setObjectName(QStringLiteral("btnPageDown"));

    ui->verticalLayout_new->addWidget(m_pBtnNew);
    ui->verticalLayout_insert->addWidget(m_pBtnInsert);
    ui->verticalLayout_delete->addWidget(m_pBtnDelete);
    ui->verticalLayout_edit->addWidget(m_pBtnEdit);
    ui->verticalLayout_calib->addWidget(m_pBtnCalib);
    ui->verticalLayout_type->addWidget(m_pBtnType);
    ui->verticalLayout_save->addWidget(m_pBtnSave);
    ui->verticalLayout_pageUp->addWidget(m_pBtnPageUp);
    ui->verticalLayout_up->addWidget(m_pBtnUp);
    ui->verticalLayout_down->addWidget(m_pBtnDown);
    ui->verticalLayout_pageDown->addWidget(m_pBtnPageDown);
    for (AeroButton* b : {m_pBtnNew, m_pBtnInsert, m_pBtnDelete, m_pBtnEdit, m_pBtnCalib, m_pBtnType,
                          m_pBtnSave, m_pBtnPageUp, m_pBtnUp, m_pBtnDown, m_pBtnPageDown})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    m_pTables[TAB_EC] = ui->table_EC;
    m_pTables[TAB_ST] = ui->table_ST;
    m_pTables[TAB_IC] = ui->table_IC;
    m_pTables[TAB_PB] = ui->table_PB;
    m_pTables[TAB_PCB] = ui->table_PCB;

    connect(m_pBtnNew, &QAbstractButton::clicked, this, &FormFileEditView::btnNewClicked);
    connect(m_pBtnInsert, &QAbstractButton::clicked, this, &FormFileEditView::btnInsertClicked);
    connect(m_pBtnDelete, &QAbstractButton::clicked, this, &FormFileEditView::btnDeleteClicked);
    connect(m_pBtnEdit, &QAbstractButton::clicked, this, &FormFileEditView::btnEditClicked);
    connect(m_pBtnCalib, &QAbstractButton::clicked, this, &FormFileEditView::btnCalibClicked);
    connect(m_pBtnType, &QAbstractButton::clicked, this, &FormFileEditView::btnTypeClicked);
    connect(m_pBtnSave, &QAbstractButton::clicked, this, &FormFileEditView::btnSaveClicked);
    connect(m_pBtnPageUp, &QAbstractButton::clicked, this, &FormFileEditView::btnPageUpClicked);
    connect(m_pBtnUp, &QAbstractButton::clicked, this, &FormFileEditView::btnUpClicked);
    connect(m_pBtnDown, &QAbstractButton::clicked, this, &FormFileEditView::btnDownClicked);
    connect(m_pBtnPageDown, &QAbstractButton::clicked, this, &FormFileEditView::btnPageDownClicked);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &FormFileEditView::OnTcnSelchangeTab1);
    for (QTableWidget* t : m_pTables)
        connect(t, &QTableWidget::cellClicked, this, &FormFileEditView::cellClicked);
    connect(ui->table_EC->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FormFileEditView::OnECHeaderClicked);
    connect(ui->table_ST->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FormFileEditView::OnSTHeaderClicked);
}

void FormFileEditView::InitIcTrays()
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    for (int i = 0; i < program->GetStackCount(); ++i) {
        S_Station st;
        program->GetStackRecord(st, i);
        if (IsIcTrayStack(st.ID))
            program->AddIcTray(st.ID);
    }
}

void FormFileEditView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    UpdateTitle();
    InitTables();
    RefreshTable();
    UpdateTabButtons();
    UpdateButtons();
    if (g_pFormSmt)
        g_pFormSmt->SelectCamera(1);
    if (m_nTimerId <= 0)
        m_nTimerId = startTimer(500);
}

void FormFileEditView::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0) {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    QWidget::hideEvent(event);
}

void FormFileEditView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTimerId)
        return;
    if (!g_pFormSmt || g_pFormSmt->m_bWorkFileSaved) {
        SetFace(m_pBtnSave, kFaceGrey);
        return;
    }
    s_bBlinkPhase = !s_bBlinkPhase;
    SetFace(m_pBtnSave, s_bBlinkPhase ? kFaceGrey : kFaceYellow);
}

void FormFileEditView::UpdateTitle()
{
    ProgramFileEditMgr* program = Program();
    if (!program || !g_pFormSmt)
        return;
    // Set afresh each time, so coming back from a record editor (which
    // showed its own title) shows this page's again.
    g_pFormSmt->SetPageTitle(kPageFileEditView, program->GetProgramFileName());
    if (ui->tabWidget->currentIndex() == TAB_ST && g_pMachine->IsSysSTBiasOpen())
        g_pFormSmt->SetTitleText(QStringLiteral("%1--%2").arg(g_pFormSmt->GetTitleText(), tr("使用系统料栈")));
}

void FormFileEditView::OnTcnSelchangeTab1()
{
    UpdateTitle();
    UpdateTabButtons();
    UpdateButtons();
    RefreshTable();
}

void FormFileEditView::UpdateTabButtons()
{
    ProgramFileEditMgr* program = Program();
    const int tab = ui->tabWidget->currentIndex();
    const bool array = program && program->GetPanelType() == PANEL_ARRAY;
    const int calibKind = program ? program->GetCalibType() : 0;

    auto show = [](AeroButton* b, bool on) { b->setVisible(on); };
    m_pBtnSave->setVisible(true);
    switch (tab) {
    case TAB_EC:
        show(m_pBtnNew, true);
        show(m_pBtnInsert, true);
        show(m_pBtnDelete, true);
        show(m_pBtnEdit, true);
        show(m_pBtnCalib, true);
        show(m_pBtnType, false);
        m_pBtnNew->setText(tr("添加"));
        m_pBtnCalib->setText(tr("使用双贴头"));
        break;
    case TAB_ST:
        show(m_pBtnNew, true);
        show(m_pBtnInsert, true);
        show(m_pBtnDelete, true);
        show(m_pBtnEdit, true);
        show(m_pBtnCalib, true);
        show(m_pBtnType, false);
        m_pBtnNew->setText(tr("添加"));
        m_pBtnCalib->setIcon(QIcon(QStringLiteral("://image/edit.png")));
        m_pBtnCalib->setText(tr("修改栈号"));
        break;
    case TAB_IC:
        show(m_pBtnNew, false);
        show(m_pBtnInsert, false);
        show(m_pBtnDelete, false);
        show(m_pBtnEdit, true);
        show(m_pBtnCalib, false);
        show(m_pBtnType, false);
        break;
    case TAB_PB:
        show(m_pBtnNew, true);
        show(m_pBtnDelete, true);
        show(m_pBtnEdit, true);
        show(m_pBtnType, true);
        if (array) {
            show(m_pBtnInsert, false);
            show(m_pBtnCalib, true);
            m_pBtnNew->setText(tr("添加跳过"));
            m_pBtnCalib->setText(tr("生成单板"));
            m_pBtnType->setText(tr("坐标方式"));
            m_pBtnType->setIcon(QIcon(QStringLiteral("://image/coord.png")));
        } else {
            show(m_pBtnInsert, true);
            show(m_pBtnCalib, false);
            m_pBtnNew->setText(tr("添加"));
            m_pBtnType->setText(tr("阵列方式"));
            m_pBtnType->setIcon(QIcon(QStringLiteral("://image/array.png")));
        }
        break;
    case TAB_PCB:
        show(m_pBtnNew, false);
        show(m_pBtnInsert, false);
        show(m_pBtnDelete, false);
        show(m_pBtnEdit, true);
        show(m_pBtnCalib, true);
        show(m_pBtnType, true);
        m_pBtnCalib->setText(tr("校准"));
        m_pBtnType->setIcon(QIcon());
        m_pBtnType->setText(calibKind == 0 ? tr("使用Mark点") : tr("使用器件"));
        if (program) {
            if (calibKind == 0)
                UseComponentPoints();
            else
                UseMarkPoints();
        }
        break;
    default:
        break;
    }

    // Enabling by the row count of the tab's table.
    auto byCount = [&](int count, int limit, bool editAtLimit) {
        if (count <= 0) {
            m_pBtnNew->setEnabled(true);
            m_pBtnInsert->setEnabled(false);
            m_pBtnDelete->setEnabled(false);
            m_pBtnEdit->setEnabled(false);
        } else if (count < limit) {
            for (AeroButton* b : {m_pBtnNew, m_pBtnInsert, m_pBtnDelete, m_pBtnEdit})
                b->setEnabled(true);
        } else {
            m_pBtnNew->setEnabled(false);
            m_pBtnInsert->setEnabled(false);
            m_pBtnDelete->setEnabled(true);
            m_pBtnEdit->setEnabled(editAtLimit);
        }
    };
    if (program) {
        switch (tab) {
        case TAB_EC: {
            const int limit = g_pMachine ? int(g_pMachine->GetParamRange(QStringLiteral("ECId"), 1).fMax) : 0;
            byCount(program->GetEcCount(false), limit, false);
            break;
        }
        case TAB_ST:
            byCount(program->GetStackCount(), 80, true);
            break;
        case TAB_IC:
            byCount(program->GetIcTrayCount(), 20, true);
            break;
        case TAB_PB:
            if (array) {
                const bool definition = program->GetCurrentIndex(TABLE_PB) == 0;
                m_pBtnDelete->setEnabled(!definition);
                m_pBtnEdit->setEnabled(definition);
                m_pBtnNew->setEnabled(true);
            } else {
                byCount(program->GetPanelCount(), 9999, false);
            }
            break;
        case TAB_PCB:
            m_pBtnEdit->setEnabled(calibKind != 0);
            break;
        default:
            break;
        }
    }

    // Keys whose page or dialog is not part of the build say so.
    const bool editorThere = PageRegistry::Has(EditorPageId(tab));
    if (!editorThere)
        m_pBtnEdit->setEnabled(false);
    m_pBtnEdit->setToolTip(editorThere ? QString() : tr("该记录的编辑页面尚不可用"));
    if (tab == TAB_PCB) {
        const bool calibThere = DialogRegistry::Has(kDialogPcbCalibEdit);
        m_pBtnCalib->setEnabled(calibThere);
        m_pBtnCalib->setToolTip(calibThere ? QString() : tr("PCB校准对话框尚不可用"));
    } else {
        m_pBtnCalib->setEnabled(true);
        m_pBtnCalib->setToolTip(QString());
    }
}

void FormFileEditView::UpdateButtons()
{
    ProgramFileEditMgr* program = Program();
    if (program) {
        const int kind = CurrentKind();
        const int count = ViewRowCount(kind);
        const int cursor = program->GetCursor(kind);
        const int start = program->GetPageStart(kind);
        const int last = ViewLastPageStart(kind);
        m_pBtnUp->setEnabled(!(cursor == 0 && start == 0));
        m_pBtnDown->setEnabled(start + cursor < count - 1);
        m_pBtnPageUp->setEnabled(start > 0);
        m_pBtnPageDown->setEnabled(start < last);
    }
    UpdateTabButtons();
}

void FormFileEditView::OnListSelChange()
{
    UpdateButtons();
}

void FormFileEditView::SyncCursor()
{
    SetCursorFromTable(CurrentKind());
    UpdateButtons();
}

void FormFileEditView::SetCursorFromTable(int kind)
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        if (TabKind(tab) == kind) {
            // A table without a selected row leaves the cursor where it is.
            const int row = m_pTables[tab]->currentRow();
            if (row >= 0)
                program->SetCursor(kind, row);
            return;
        }
    }
}

void FormFileEditView::cellClicked(int row, int)
{
    ProgramFileEditMgr* program = Program();
    if (program)
        program->SetCursor(CurrentKind(), row);
    UpdateButtons();
}

void FormFileEditView::SelectCursorRow(int kind)
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        if (TabKind(tab) == kind) {
            QTableWidget* table = m_pTables[tab];
            table->selectRow(program->GetCursor(kind));
            table->setFocus();
            return;
        }
    }
}

void FormFileEditView::btnPageDownClicked()
{
    const int kind = CurrentKind();
    ViewPageDown(kind);
    RefreshTable();
    SelectCursorRow(kind);
    UpdateButtons();
}

void FormFileEditView::btnPageUpClicked()
{
    const int kind = CurrentKind();
    ViewPageUp(kind);
    RefreshTable();
    SelectCursorRow(kind);
    UpdateButtons();
}

void FormFileEditView::btnDownClicked()
{
    const int kind = CurrentKind();
    if (ViewCursorDown(kind) == 1)
        RefreshTable();
    else
        SelectCursorRow(kind);
    UpdateButtons();
}

void FormFileEditView::btnUpClicked()
{
    const int kind = CurrentKind();
    if (ViewCursorUp(kind) == 1)
        RefreshTable();
    else
        SelectCursorRow(kind);
    UpdateButtons();
}

// --- the view over every panel record of an array panel --------------------

bool FormFileEditView::IsArrayPanelKind(int kind)
{
    ProgramFileEditMgr* program = Program();
    return program && kind == TABLE_PB && program->GetPanelType() == PANEL_ARRAY;
}

int FormFileEditView::ViewRowCount(int kind)
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return 0;
    return IsArrayPanelKind(kind) ? program->GetPanelCount() : program->GetTableCount(kind);
}

int FormFileEditView::ViewLastPageStart(int kind)
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return 0;
    if (!IsArrayPanelKind(kind))
        return program->GetLastPageStart(kind);
    const int n = program->GetPanelCount();
    const int rows = ProgramFileEditMgr::PAGE_ROWS;
    return ((n + rows - 1) / rows) * rows - rows;
}

int FormFileEditView::ViewCursorUp(int kind)
{
    // Moving up never looks at the row count.
    ProgramFileEditMgr* program = Program();
    return program ? program->CursorUp(kind) : -1;
}

int FormFileEditView::ViewCursorDown(int kind)
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return -1;
    if (!IsArrayPanelKind(kind))
        return program->CursorDown(kind);
    const int rows = ProgramFileEditMgr::PAGE_ROWS;
    const int n = ViewRowCount(kind);
    const int start = program->GetPageStart(kind);
    const int cursor = program->GetCursor(kind);
    if (start + cursor < n - 1 && cursor < rows - 1) {
        program->SetCursor(kind, cursor + 1);
        return 0;
    }
    if (cursor != rows - 1)
        return -1;
    program->SetCursor(kind, 0);
    program->SetPageStart(kind, std::min(start + rows, ViewLastPageStart(kind)));
    return 1;
}

int FormFileEditView::ViewPageUp(int kind)
{
    ProgramFileEditMgr* program = Program();
    return program ? program->PageUp(kind) : -1;
}

int FormFileEditView::ViewPageDown(int kind)
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return 0;
    if (!IsArrayPanelKind(kind))
        return program->PageDown(kind);
    const int last = ViewLastPageStart(kind);
    const int start = program->GetPageStart(kind);
    if (start < last) {
        const int n = ViewRowCount(kind);
        const int next = std::min(start + int(ProgramFileEditMgr::PAGE_ROWS), last);
        program->SetPageStart(kind, next);
        if (program->GetCursor(kind) >= n - next)
            program->SetCursor(kind, n - next - 1);
    }
    return 0;
}

void FormFileEditView::ViewToLastRow(int kind)
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    const int last = std::max(ViewLastPageStart(kind), 0);
    program->SetPageStart(kind, last);
    program->SetCursor(kind, std::max(ViewRowCount(kind) - 1 - last, 0));
}
