/*
 * Edits a number as text with on-screen keys and hands it back as text, as a double or as whole
 * units of a chosen decimal place. The digit, "." and "-" slots copy the field into m_strValue,
 * decide whether the character is allowed, and then call InsertAtCursor. Range limits are not
 * applied while typing or by "确定"; the caller checks them afterwards with ValueInRange.
 */
#include "shell/DlgParamNumSet.h"

#include "core/base/FixedPoint.h"
#include "shell/AeroButton.h"
#include "ui_DlgParamNumSet.h"

#include <QRegularExpressionValidator>

namespace {
// Places 0 to 8 hold the digits 1 to 9 and place 9 holds 0, so a key's index is not its digit.
enum KeyIndex { KeyDot = 10, KeyDash = 11, KeyBack = 12, KeyCancel = 13, KeyOk = 14 };
const char* const kCaptions[DlgParamNumSet::KeyCount] = {
    QT_TRANSLATE_NOOP("DlgParamNumSet", "1"), QT_TRANSLATE_NOOP("DlgParamNumSet", "2"),
    QT_TRANSLATE_NOOP("DlgParamNumSet", "3"), QT_TRANSLATE_NOOP("DlgParamNumSet", "4"),
    QT_TRANSLATE_NOOP("DlgParamNumSet", "5"), QT_TRANSLATE_NOOP("DlgParamNumSet", "6"),
    QT_TRANSLATE_NOOP("DlgParamNumSet", "7"), QT_TRANSLATE_NOOP("DlgParamNumSet", "8"),
    QT_TRANSLATE_NOOP("DlgParamNumSet", "9"), QT_TRANSLATE_NOOP("DlgParamNumSet", "0"),
    QT_TRANSLATE_NOOP("DlgParamNumSet", "."), QT_TRANSLATE_NOOP("DlgParamNumSet", "-"),
    QT_TRANSLATE_NOOP("DlgParamNumSet", "退格"), QT_TRANSLATE_NOOP("DlgParamNumSet", "取消"),
    QT_TRANSLATE_NOOP("DlgParamNumSet", "确定")};
} // namespace

DlgParamNumSet::DlgParamNumSet(QWidget* parent)
    : FramedDialog(parent)
    , ui(new Ui::DlgParamNumSet)
{
    ui->setupUi(this);
    QLayout* cells[KeyCount] = {
        ui->verticalLayout_2,  ui->verticalLayout_3,  ui->verticalLayout_4,  // 1 2 3
        ui->verticalLayout_5,  ui->verticalLayout_6,  ui->verticalLayout_7,  // 4 5 6
        ui->verticalLayout_8,  ui->verticalLayout_9,  ui->verticalLayout_10, // 7 8 9
        ui->verticalLayout_11,                                               // 0
        ui->verticalLayout_12, ui->verticalLayout_13,                        // . -
        ui->verticalLayout_14, ui->verticalLayout_15, ui->verticalLayout_16};
    for (int i = 0; i < KeyCount; ++i) {
        m_pKeys[i] = new AeroButton(tr(kCaptions[i]));
        cells[i]->addWidget(m_pKeys[i]);
    }
    // Same order as the captions: btn0Clicked comes last, for place 9.
    void (DlgParamNumSet::*digitSlots[10])() = {
        &DlgParamNumSet::btn1Clicked, &DlgParamNumSet::btn2Clicked, &DlgParamNumSet::btn3Clicked,
        &DlgParamNumSet::btn4Clicked, &DlgParamNumSet::btn5Clicked, &DlgParamNumSet::btn6Clicked,
        &DlgParamNumSet::btn7Clicked, &DlgParamNumSet::btn8Clicked, &DlgParamNumSet::btn9Clicked,
        &DlgParamNumSet::btn0Clicked};
    for (int i = 0; i < 10; ++i)
        connect(m_pKeys[i], &QAbstractButton::clicked, this, digitSlots[i]);
    connect(m_pKeys[KeyDot], &QAbstractButton::clicked, this, &DlgParamNumSet::btnDotClicked);
    connect(m_pKeys[KeyDash], &QAbstractButton::clicked, this, &DlgParamNumSet::btnDashClicked);
    connect(m_pKeys[KeyBack], &QAbstractButton::clicked, this, &DlgParamNumSet::btnBackSpaceClicked);
    connect(m_pKeys[KeyCancel], &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_pKeys[KeyOk], &QAbstractButton::clicked, this, &DlgParamNumSet::btnOKClicked);
    m_pKeys[KeyOk]->setFocusPolicy(Qt::StrongFocus);
    setWindowFlags(kFlags);
    m_bPassword = false;
    m_nDecimals = 3;
    m_nAllowMinus = 0;
    // This also lets through unfinished entries such as "-" or an empty field, so a caller needs
    // the result of ValueUnits or ValueInRange.
    ui->lineEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[-+]?[0-9]*[.]?[0-9]*")), this));
}

DlgParamNumSet::~DlgParamNumSet()
{
    delete ui;
    for (AeroButton* key : m_pKeys)
        delete key;
}

void DlgParamNumSet::SetValue(const QString& text)
{
    m_strValue = text;
    const int p = text.indexOf(QLatin1Char('.'));
    if (p < 0) {
        m_nDecimals = 0;
        m_pKeys[KeyDot]->setEnabled(false);
    } else {
        // "12.50" has its point at 2 and 5 characters, which gives 5 - 2 - 1 = 2 decimals.
        m_nDecimals = text.size() - p - 1;
    }
    ui->lineEdit->setText(text);
    ui->lineEdit->selectAll();
}

// To override the limit SetValue takes from its text, call this after it. The "." key is not
// enabled again here.
void DlgParamNumSet::SetDecimals(qint32 decimals)
{
    m_nDecimals = decimals;
}

void DlgParamNumSet::SetPasswordMode()
{
    m_bPassword = true;
}

QString DlgParamNumSet::GetValueText() const
{
    return m_strValue;
}

bool DlgParamNumSet::ValueUnits(int decimals, qint64* units) const
{
    return FixedPoint::ParseUnits(m_strValue, decimals, units);
}

bool DlgParamNumSet::ValueInRange(double min, double max, int decimals) const
{
    qint64 units = 0;
    if (!ValueUnits(decimals, &units))
        return false;
    // Whole units are compared, so no binary fraction can shift a bound: at 2 decimals a maximum
    // of 12.7 is 1270, "12.70" passes and "12.71", 1271, does not.
    return units >= FixedPoint::BoundToUnits(min, decimals) && units <= FixedPoint::BoundToUnits(max, decimals);
}

// m_strValue must already equal the field's text; the callers copy it just before.
void DlgParamNumSet::InsertAtCursor(const QString& text)
{
    QLineEdit* edit = ui->lineEdit;
    int pos = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        pos = edit->selectionStart();
        edit->backspace();
        m_strValue = edit->text();
    }
    m_strValue.insert(pos, text);
    edit->setText(m_strValue);
    edit->setCursorPosition(pos + text.size());
}

void DlgParamNumSet::KeyBtnClick(qint32 digit)
{
    QLineEdit* edit = ui->lineEdit;
    m_strValue = edit->text();
    // The sign and the point count towards the 10 characters.
    if (m_strValue.size() >= 10)
        return;
    if (!edit->hasSelectedText()) {
        const int p = m_strValue.indexOf(QLatin1Char('.'));
        // With 2 decimals, "12.5" gives 4 - 2 = 2 and takes one more digit, while "12.50" gives 3
        // and refuses it behind the point. Before the point digits still go in, and a selection
        // skips this test because it will be replaced.
        if (p >= 0 && edit->cursorPosition() > p && m_strValue.size() - p > m_nDecimals)
            return;
    }
    InsertAtCursor(QString::number(digit));
}

void DlgParamNumSet::btnDotClicked()
{
    m_strValue = ui->lineEdit->text();
    if (m_nDecimals == 0 || m_strValue.contains(QLatin1Char('.')))
        return;
    InsertAtCursor(QStringLiteral("."));
}

void DlgParamNumSet::btnDashClicked()
{
    QLineEdit* edit = ui->lineEdit;
    m_strValue = edit->text();
    // Also true for an empty field, where both texts are empty. Otherwise "-" goes in only at the
    // very start and only once: "5" with the cursor at 0 becomes "-5".
    const bool wholeSelected = edit->selectedText() == m_strValue;
    if (!wholeSelected && (m_strValue.contains(QLatin1Char('-')) || edit->cursorPosition() != 0))
        return;
    InsertAtCursor(QStringLiteral("-"));
}

void DlgParamNumSet::btnBackSpaceClicked()
{
    ui->lineEdit->backspace();
    m_strValue = ui->lineEdit->text();
}

void DlgParamNumSet::btnOKClicked()
{
    m_strValue = ui->lineEdit->text();
    // An entry that is no number, such as a lone "-", gives 0 here; ValueUnits can tell it from a
    // real zero.
    m_dValue = m_strValue.toDouble();
    accept();
}

void DlgParamNumSet::btn0Clicked() { KeyBtnClick(0); }
void DlgParamNumSet::btn1Clicked() { KeyBtnClick(1); }
void DlgParamNumSet::btn2Clicked() { KeyBtnClick(2); }
void DlgParamNumSet::btn3Clicked() { KeyBtnClick(3); }
void DlgParamNumSet::btn4Clicked() { KeyBtnClick(4); }
void DlgParamNumSet::btn5Clicked() { KeyBtnClick(5); }
void DlgParamNumSet::btn6Clicked() { KeyBtnClick(6); }
void DlgParamNumSet::btn7Clicked() { KeyBtnClick(7); }
void DlgParamNumSet::btn8Clicked() { KeyBtnClick(8); }
void DlgParamNumSet::btn9Clicked() { KeyBtnClick(9); }

void DlgParamNumSet::showEvent(QShowEvent* event)
{
    // Splits "name(0-10)" into two lines, "name" and "(0-10)"; a prompt without "(" stays on one
    // line.
    const int p = m_strPrompt.indexOf(QLatin1Char('('));
    if (p >= 0)
        ui->label_text->setText(QStringLiteral("%1\r\n%2").arg(m_strPrompt.left(p), m_strPrompt.mid(p)));
    else
        ui->label_text->setText(m_strPrompt);
    ui->label_text->setFont(QFont(QStringLiteral("wenquanyi"), 16, QFont::Normal, false));
    if (m_bPassword)
        ui->lineEdit->setEchoMode(QLineEdit::Password);
    // A caller may assign m_strValue directly instead of calling SetValue; the decimals limit then
    // keeps its earlier value, 3 from the constructor unless changed.
    ui->lineEdit->setText(m_strValue);
    ui->lineEdit->setFocus();
    ui->lineEdit->selectAll();
    // Read on show, so m_nAllowMinus must be set before exec().
    m_pKeys[KeyDash]->setEnabled(m_nAllowMinus != 0);
    FramedDialog::showEvent(event);
}
