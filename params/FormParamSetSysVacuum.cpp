/*
 * Lets the operator try the vacuum of both heads and set the four thresholds of the vacuum check.
 * Showing the page starts the pump and puts the heads in opposite states, and a 500 ms timer then
 * redraws keys, thresholds and the table of test readings from what the machine object holds. The
 * key handlers send commands or edit a value and leave the redrawing to the next tick. An edit
 * clears the main window's m_bVacuumParamSaved, which makes the save key blink until a store
 * succeeds. Hiding the page stops only the timer; the pump is closed when the page is destroyed.
 */
#include "params/FormParamSetSysVacuum.h"

#include "core/Machine.h"
#include "params/ParamEdit.h"
#include "params/ParamRows.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/ImageResources.h"
#include "shell/MachineMoves.h"
#include "shell/PageEntry.h"
#include "shell/SysParamsSave.h"
#include "ui_FormParamSetSysVacuum.h"

#include <QHeaderView>
#include <QIcon>
#include <QTableWidgetItem>
#include <QTimerEvent>

#include <cmath>

// Static, so the blink phase is shared by all instances of the page and outlives each of them.
bool FormParamSetSysVacuum::s_bSaveBlink = false;

namespace {
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
// %1 takes the head number, 1 or 2, and the order of the keys is the order of table columns 1 to
// 3. Head 2 in column 2 reads VTst2. These keys count heads from 1, the threshold keys from 0.
const char* const kTestKeys[] = {"PTstCon%1", "VTst%1", "PTstCur%1"};
} // namespace

FormParamSetSysVacuum::FormParamSetSysVacuum(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormParamSetSysVacuum)
{
    EnsureImageResources();
    ui->setupUi(this);
    QTableWidget* table = ui->tableWidget;
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sizes below scale with the main window, or with 1024 by 576 when there is none. They
    // multiply before dividing because 9 / 150 alone is 0 in integers: 576 * 9 / 150 gives rows of
    // 34 pixels, and 1024 * 8 / 52 gives columns of 157.
    const int height = g_pFormSmt ? g_pFormSmt->height() : 576;
    const int width = g_pFormSmt ? g_pFormSmt->width() : 1024;
    table->horizontalHeader()->setFixedHeight(height * 9 / 150);
    for (int r = 0; r < 2; ++r)
        table->setRowHeight(r, height * 9 / 150);
    for (int c = 0; c < 4; ++c)
        table->setColumnWidth(c, width * 8 / 52);

    m_pBtnVacuum1 = new AeroButton(tr("真空1"));
    m_pBtnVacuum2 = new AeroButton(tr("真空2"));
    m_pBtnSave = new AeroButton(QIcon(QStringLiteral("://image/save.png")), tr("保存"));
    // The threshold keys start without text; RefreshThresholds writes their values on the timer's
    // ticks.
    m_pBtnPH1TD1 = new AeroButton(QString());
    m_pBtnPH1TD2 = new AeroButton(QString());
    m_pBtnPH2TD1 = new AeroButton(QString());
    m_pBtnPH2TD2 = new AeroButton(QString());
    ui->verticalLayout_Tests->addWidget(m_pBtnVacuum1);
    ui->verticalLayout_Tests->addWidget(m_pBtnVacuum2);
    ui->gridLayout->addWidget(m_pBtnPH1TD1, 1, 1);
    ui->gridLayout->addWidget(m_pBtnPH2TD1, 1, 3);
    ui->gridLayout->addWidget(m_pBtnPH1TD2, 2, 1);
    ui->gridLayout->addWidget(m_pBtnPH2TD2, 2, 3);
    ui->gridLayout->addWidget(m_pBtnSave, 2, 4);
    connect(m_pBtnVacuum1, &QAbstractButton::clicked, this, &FormParamSetSysVacuum::btnVacuum1Clicked);
    connect(m_pBtnVacuum2, &QAbstractButton::clicked, this, &FormParamSetSysVacuum::btnVacuum2Clicked);
    connect(m_pBtnSave, &QAbstractButton::clicked, this, &FormParamSetSysVacuum::btnSaveClicked);
    connect(m_pBtnPH1TD1, &QAbstractButton::clicked, this, &FormParamSetSysVacuum::btnPH1TD1Clicked);
    connect(m_pBtnPH1TD2, &QAbstractButton::clicked, this, &FormParamSetSysVacuum::btnPH1TD2Clicked);
    connect(m_pBtnPH2TD1, &QAbstractButton::clicked, this, &FormParamSetSysVacuum::btnPH2TD1Clicked);
    connect(m_pBtnPH2TD2, &QAbstractButton::clicked, this, &FormParamSetSysVacuum::btnPH2TD2Clicked);
}

FormParamSetSysVacuum::~FormParamSetSysVacuum()
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    // Sent from here and not from hideEvent, so a page that is merely hidden does not ask for the
    // pump to close.
    MachineMoves::SendLeaveCommand(MachineMoves::Leave::PumpClose);
    delete ui;
}

void FormParamSetSysVacuum::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageSysVacuum, QString());
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    m_nTimerId = startTimer(500);
    // The pump is opened before either head is switched. Each show puts head 1 to suction and head
    // 2 to blowing, whatever the keys had set before.
    if (g_pMachine) {
        MachineMoves::SendWaited("CmdPumpOpen");
        MachineMoves::SendWaited("CmdTst1Vacuu");
        MachineMoves::SendWaited("CmdTst2Blow");
    }
}

void FormParamSetSysVacuum::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    m_nTimerId = 0;
    QWidget::hideEvent(event);
}

// The timer id is not looked at, so another timer started on this widget would trigger a refresh
// as well.
void FormParamSetSysVacuum::timerEvent(QTimerEvent*)
{
    Refresh();
}

// Head 1 under suction reads "真空1-吸气" on green, and blowing turns the key yellow. The colour is a
// plain field, so update() has to ask for the repaint.
void FormParamSetSysVacuum::ShowHead(AeroButton* button, int head, bool sucking)
{
    button->setText(QStringLiteral("%1%2-%3").arg(tr("真空")).arg(head).arg(sucking ? tr("吸气") : tr("吹气")));
    button->m_colorFill = sucking ? kGreen : kYellow;
    button->update();
}

void FormParamSetSysVacuum::Refresh()
{
    if (!g_pMachine)
        return;
    ShowHead(m_pBtnVacuum1, 1, g_pMachine->IsTst1Vacuu());
    ShowHead(m_pBtnVacuum2, 2, g_pMachine->IsTst2Vacuu());
    // Without a main window the values count as saved, and the key does not blink.
    const bool saved = !g_pFormSmt || g_pFormSmt->m_bVacuumParamSaved;
    if (saved) {
        m_pBtnSave->m_colorFill = AeroButton::Grey();
    } else {
        // The phase is used and then flipped, so unsaved changes alternate grey and yellow on
        // successive ticks, about one full blink a second.
        m_pBtnSave->m_colorFill = s_bSaveBlink ? kYellow : AeroButton::Grey();
        s_bSaveBlink = !s_bSaveBlink;
    }
    m_pBtnSave->update();
    RefreshThresholds();
    RefreshTestTable();
}

void FormParamSetSysVacuum::RefreshThresholds()
{
    if (!g_pMachine)
        return;
    // The keys number heads and thresholds from 0, the buttons from 1: VacuuCheckPHead1_0 belongs
    // to m_pBtnPH2TD1. The click handlers at the end repeat these pairs, and both places must
    // agree or a key would show one threshold and edit another.
    const struct {
        const char* key;
        AeroButton* button;
    } thresholds[] = {{"VacuuCheckPHead0_0", m_pBtnPH1TD1},
                      {"VacuuCheckPHead0_1", m_pBtnPH1TD2},
                      {"VacuuCheckPHead1_0", m_pBtnPH2TD1},
                      {"VacuuCheckPHead1_1", m_pBtnPH2TD2}};
    for (const auto& t : thresholds)
        t.button->setText(ParamRows::ValueText(ParamRows::Describe(QString(), QString::fromLatin1(t.key), 1)));
}

void FormParamSetSysVacuum::RefreshTestTable()
{
    if (!g_pMachine)
        return;
    QTableWidget* table = ui->tableWidget;
    // Deletes the items of the previous tick but keeps the headers. The table owns what setItem
    // gives it, so the new items made below need no delete of their own.
    table->clearContents();
    for (int head = 1; head <= 2; ++head) {
        auto* name = new QTableWidgetItem(tr("贴头") + QString::number(head));
        name->setTextAlignment(Qt::AlignCenter);
        table->setItem(head - 1, 0, name);
        for (int c = 0; c < 3; ++c) {
            const ParamItem item = ParamRows::Describe(QString(), QString::fromLatin1(kTestKeys[c]).arg(head), 4);
            qint64 units = 0;
            // The stored whole number is scaled by its decimals: 1234 units with 2 decimals become
            // 1234 / 100 = 12.34. The divisor is held at 1 or more, so it cannot be zero, and a
            // value that cannot be read shows as 0.
            const double value = ParamRows::StoredUnits(item, &units)
                                     ? double(units) / double(qMax<qint64>(1, qint64(std::pow(10, item.decimals))))
                                     : 0.0;
            auto* cell = new QTableWidgetItem(QString::number(value, 'g', 6));
            cell->setTextAlignment(Qt::AlignCenter);
            table->setItem(head - 1, c + 1, cell);
        }
    }
}

// --- keys ---------------------------------------------------------------------------

void FormParamSetSysVacuum::btnVacuum1Clicked()
{
    // The command is the opposite of the state the machine object reports, not of the last press.
    // Two quick presses before that state changes send the same command twice.
    if (g_pMachine)
        MachineMoves::SendKeyCommand(g_pMachine->IsTst1Vacuu() ? "CmdTst1Blow" : "CmdTst1Vacuu");
}

void FormParamSetSysVacuum::btnVacuum2Clicked()
{
    if (g_pMachine)
        MachineMoves::SendKeyCommand(g_pMachine->IsTst2Vacuu() ? "CmdTst2Blow" : "CmdTst2Vacuu");
}

// Store runs before the main window is looked at, so the parameters are stored even without one;
// only the flag needs it. The key turns grey at the next tick.
void FormParamSetSysVacuum::btnSaveClicked()
{
    // Not stored: the tip, and the changes stay marked unsaved.
    if (SysParamsSave::Store() && g_pFormSmt)
        g_pFormSmt->m_bVacuumParamSaved = true;
}

void FormParamSetSysVacuum::EditThreshold(const char* key, const char* suffix, AeroButton* button)
{
    if (!g_pMachine)
        return;
    const ParamItem item = ParamRows::Describe(tr("真空检测阈值") + QLatin1String(suffix), QString::fromLatin1(key), 1);
    // The key's current text goes in as the value shown to the operator. The new value is not put
    // on the key here; the next RefreshThresholds does that.
    const ParamEdit::Result result = ParamEdit::EditItem(this, item, button->text(), false,
                                                         ParamRows::Prompt(item), ParamEdit::KeepKeypadDecimals);
    // A failed write marks the parameters unsaved just as a completed one does. Any other result
    // leaves the flag as it was.
    if ((result == ParamEdit::Written || result == ParamEdit::WriteFailed) && g_pFormSmt)
        g_pFormSmt->m_bVacuumParamSaved = false;
}

// The suffix names head and threshold counted from 1 for the prompt, while the key counts from 0:
// "1/2" goes with VacuuCheckPHead0_1.
void FormParamSetSysVacuum::btnPH1TD1Clicked() { EditThreshold("VacuuCheckPHead0_0", "1/1", m_pBtnPH1TD1); }
void FormParamSetSysVacuum::btnPH1TD2Clicked() { EditThreshold("VacuuCheckPHead0_1", "1/2", m_pBtnPH1TD2); }
void FormParamSetSysVacuum::btnPH2TD1Clicked() { EditThreshold("VacuuCheckPHead1_0", "2/1", m_pBtnPH2TD1); }
void FormParamSetSysVacuum::btnPH2TD2Clicked() { EditThreshold("VacuuCheckPHead1_1", "2/2", m_pBtnPH2TD2); }
