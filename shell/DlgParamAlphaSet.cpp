/*
 * Builds a keyboard of 42 keys and edits one text field with them. Character keys go through
 * InsertKeyText, which puts the character at the cursor or in place of the selection. The field
 * holds the true text; m_strValue is a copy that brings the caller's value in on show and is
 * refreshed by the keys and by "确定". It changes during editing, so after "取消" it may differ from
 * what the caller assigned. The order of m_pKeys ties together captions, layout cells and slots,
 * and must be the same in all of them.
 */
#include "shell/DlgParamAlphaSet.h"

#include "shell/AeroButton.h"
#include "ui_DlgParamAlphaSet.h"

#include <QRegularExpressionValidator>

namespace {
// Captions of the letters and the digits, in the order of m_pKeys.
const char* const kCharCaptions[36] = {
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "A"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "B"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "C"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "D"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "E"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "F"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "G"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "H"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "I"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "J"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "K"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "L"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "M"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "N"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "O"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "P"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "Q"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "R"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "S"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "T"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "U"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "V"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "W"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "X"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "Y"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "Z"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "0"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "1"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "2"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "3"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "4"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "5"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "6"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "7"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "8"),
    QT_TRANSLATE_NOOP("DlgParamAlphaSet", "9")};
} // namespace

DlgParamAlphaSet::DlgParamAlphaSet(QWidget* parent)
    : FramedDialog(parent, kKeyboardInset)
    , ui(new Ui::DlgParamAlphaSet)
{
    ui->setupUi(this);
    setWindowFlags(kFlags);
    // Needs the layouts made by setupUi, since each key is put into one of them.
    CreateKeys();
    // Matches the capital letters CreateKeys has just put on the keys; btnCapsClicked flips the
    // flag and rewrites the captions from it.
    m_bCaps = true;
    // Lets this key take the focus by Tab as well as by click.
    m_pKeys[KeyOk]->setFocusPolicy(Qt::StrongFocus);
    // Checks what is typed straight into the field. Text set by setText is not checked, so the
    // character keys themselves must offer only characters allowed here.
    ui->textValue->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Za-z_.]*")), this));
}

DlgParamAlphaSet::~DlgParamAlphaSet()
{
    delete ui;
    for (AeroButton* key : m_pKeys)
        delete key;
}

void DlgParamAlphaSet::CreateKeys()
{
    // tr() finds these captions because they were marked with this class's name as context.
    for (int i = 0; i < 36; ++i)
        m_pKeys[i] = new AeroButton(tr(kCharCaptions[i]));
    m_pKeys[KeyCancel] = new AeroButton(tr("取消"));
    m_pKeys[KeyOk] = new AeroButton(tr("确定"));
    m_pKeys[KeyBack] = new AeroButton(tr("退格"));
    m_pKeys[KeyCaps] = new AeroButton(tr("Caps"));
    m_pKeys[KeyUnderline] = new AeroButton(tr("_"));
    m_pKeys[KeyDot] = new AeroButton(QStringLiteral("."));

    // Cell i takes key i. The layout numbers follow no order, so only the position in this table
    // counts: place 26, verticalLayout_11, gets "0" and place 36, verticalLayout_42, gets "取消".
    QLayout* cells[KeyCount] = {
        ui->verticalLayout_23, ui->verticalLayout_38, ui->verticalLayout_36, ui->verticalLayout_25, ui->verticalLayout_14,
        ui->verticalLayout_26, ui->verticalLayout_27, ui->verticalLayout_28, ui->verticalLayout_19, ui->verticalLayout_29,
        ui->verticalLayout_30, ui->verticalLayout_31, ui->verticalLayout_43, ui->verticalLayout_39, ui->verticalLayout_20,
        ui->verticalLayout_21, ui->verticalLayout_12, ui->verticalLayout_15, ui->verticalLayout_24, ui->verticalLayout_16,
        ui->verticalLayout_18, ui->verticalLayout_37, ui->verticalLayout_13, ui->verticalLayout_35, ui->verticalLayout_17,
        ui->verticalLayout_34, ui->verticalLayout_11, ui->verticalLayout_2, ui->verticalLayout_3, ui->verticalLayout_4,
        ui->verticalLayout_5, ui->verticalLayout_6, ui->verticalLayout_7, ui->verticalLayout_8, ui->verticalLayout_9,
        ui->verticalLayout_10, ui->verticalLayout_42, ui->verticalLayout_41, ui->verticalLayout_40, ui->verticalLayout_22,
        ui->verticalLayout_33, ui->verticalLayout_32};
    for (int i = 0; i < KeyCount; ++i)
        cells[i]->addWidget(m_pKeys[i]);

    // Entry i must be the slot of letter i, because the slot reads the caption of that same key:
    // entry 2 is btnCClicked, which reads m_pKeys[2].
    void (DlgParamAlphaSet::*letterSlots[26])() = {
        &DlgParamAlphaSet::btnAClicked, &DlgParamAlphaSet::btnBClicked, &DlgParamAlphaSet::btnCClicked, &DlgParamAlphaSet::btnDClicked,
        &DlgParamAlphaSet::btnEClicked, &DlgParamAlphaSet::btnFClicked, &DlgParamAlphaSet::btnGClicked, &DlgParamAlphaSet::btnHClicked,
        &DlgParamAlphaSet::btnIClicked, &DlgParamAlphaSet::btnJClicked, &DlgParamAlphaSet::btnKClicked, &DlgParamAlphaSet::btnLClicked,
        &DlgParamAlphaSet::btnMClicked, &DlgParamAlphaSet::btnNClicked, &DlgParamAlphaSet::btnOClicked, &DlgParamAlphaSet::btnPClicked,
        &DlgParamAlphaSet::btnQClicked, &DlgParamAlphaSet::btnRClicked, &DlgParamAlphaSet::btnSClicked, &DlgParamAlphaSet::btnTClicked,
        &DlgParamAlphaSet::btnUClicked, &DlgParamAlphaSet::btnVClicked, &DlgParamAlphaSet::btnWClicked, &DlgParamAlphaSet::btnXClicked,
        &DlgParamAlphaSet::btnYClicked, &DlgParamAlphaSet::btnZClicked};
    void (DlgParamAlphaSet::*digitSlots[10])() = {
        &DlgParamAlphaSet::btn0Clicked, &DlgParamAlphaSet::btn1Clicked, &DlgParamAlphaSet::btn2Clicked, &DlgParamAlphaSet::btn3Clicked, &DlgParamAlphaSet::btn4Clicked, &DlgParamAlphaSet::btn5Clicked, &DlgParamAlphaSet::btn6Clicked, &DlgParamAlphaSet::btn7Clicked, &DlgParamAlphaSet::btn8Clicked, &DlgParamAlphaSet::btn9Clicked};
    for (int i = 0; i < 26; ++i)
        connect(m_pKeys[i], &QAbstractButton::clicked, this, letterSlots[i]);
    for (int i = 0; i < 10; ++i)
        connect(m_pKeys[26 + i], &QAbstractButton::clicked, this, digitSlots[i]);
    connect(m_pKeys[KeyCancel], &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_pKeys[KeyOk], &QAbstractButton::clicked, this, &DlgParamAlphaSet::btnOKClicked);
    connect(m_pKeys[KeyBack], &QAbstractButton::clicked, this, &DlgParamAlphaSet::btnBackSpaceClicked);
    connect(m_pKeys[KeyCaps], &QAbstractButton::clicked, this, &DlgParamAlphaSet::btnCapsClicked);
    connect(m_pKeys[KeyUnderline], &QAbstractButton::clicked, this, &DlgParamAlphaSet::btnUnderLineClicked);
    connect(m_pKeys[KeyDot], &QAbstractButton::clicked, this, &DlgParamAlphaSet::btnDotClicked);
}

// Expects a single character, as the cursor moves on by one. With "ABCD" in the field and "BC"
// selected, "X" first leaves "AD", is inserted at 1 to give "AXD", and the cursor ends at 2.
void DlgParamAlphaSet::InsertKeyText(const QString& text)
{
    QLineEdit* edit = ui->textValue;
    // Read from the field first, as its text may have been changed without these keys.
    m_strValue = edit->text();
    int pos = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        // Taken before backspace(), which removes the selection and with it the start position.
        // The cursor may stand at the end of the selection, so its position would not do.
        pos = edit->selectionStart();
        edit->backspace();
        m_strValue = edit->text();
    }
    m_strValue.insert(pos, text);
    // setText cuts the text to the field's maximum length, while m_strValue keeps the uncut text
    // until a key or "确定" reads the field again.
    edit->setText(m_strValue);
    // setText leaves the cursor at the end, so it is put back behind the new character; without
    // this, typing in the middle of a word would jump to its end.
    edit->setCursorPosition(pos + 1);
}

// Digits insert fixed text, whatever the caption of the key says.
void DlgParamAlphaSet::btn0Clicked() { InsertKeyText(QStringLiteral("0")); }
void DlgParamAlphaSet::btn1Clicked() { InsertKeyText(QStringLiteral("1")); }
void DlgParamAlphaSet::btn2Clicked() { InsertKeyText(QStringLiteral("2")); }
void DlgParamAlphaSet::btn3Clicked() { InsertKeyText(QStringLiteral("3")); }
void DlgParamAlphaSet::btn4Clicked() { InsertKeyText(QStringLiteral("4")); }
void DlgParamAlphaSet::btn5Clicked() { InsertKeyText(QStringLiteral("5")); }
void DlgParamAlphaSet::btn6Clicked() { InsertKeyText(QStringLiteral("6")); }
void DlgParamAlphaSet::btn7Clicked() { InsertKeyText(QStringLiteral("7")); }
void DlgParamAlphaSet::btn8Clicked() { InsertKeyText(QStringLiteral("8")); }
void DlgParamAlphaSet::btn9Clicked() { InsertKeyText(QStringLiteral("9")); }
// Letters insert the key's current caption, so the Caps state needs no check here; changing a
// caption also changes what the key types.
void DlgParamAlphaSet::btnAClicked() { InsertKeyText(m_pKeys[0]->text()); }
void DlgParamAlphaSet::btnBClicked() { InsertKeyText(m_pKeys[1]->text()); }
void DlgParamAlphaSet::btnCClicked() { InsertKeyText(m_pKeys[2]->text()); }
void DlgParamAlphaSet::btnDClicked() { InsertKeyText(m_pKeys[3]->text()); }
void DlgParamAlphaSet::btnEClicked() { InsertKeyText(m_pKeys[4]->text()); }
void DlgParamAlphaSet::btnFClicked() { InsertKeyText(m_pKeys[5]->text()); }
void DlgParamAlphaSet::btnGClicked() { InsertKeyText(m_pKeys[6]->text()); }
void DlgParamAlphaSet::btnHClicked() { InsertKeyText(m_pKeys[7]->text()); }
void DlgParamAlphaSet::btnIClicked() { InsertKeyText(m_pKeys[8]->text()); }
void DlgParamAlphaSet::btnJClicked() { InsertKeyText(m_pKeys[9]->text()); }
void DlgParamAlphaSet::btnKClicked() { InsertKeyText(m_pKeys[10]->text()); }
void DlgParamAlphaSet::btnLClicked() { InsertKeyText(m_pKeys[11]->text()); }
void DlgParamAlphaSet::btnMClicked() { InsertKeyText(m_pKeys[12]->text()); }
void DlgParamAlphaSet::btnNClicked() { InsertKeyText(m_pKeys[13]->text()); }
void DlgParamAlphaSet::btnOClicked() { InsertKeyText(m_pKeys[14]->text()); }
void DlgParamAlphaSet::btnPClicked() { InsertKeyText(m_pKeys[15]->text()); }
void DlgParamAlphaSet::btnQClicked() { InsertKeyText(m_pKeys[16]->text()); }
void DlgParamAlphaSet::btnRClicked() { InsertKeyText(m_pKeys[17]->text()); }
void DlgParamAlphaSet::btnSClicked() { InsertKeyText(m_pKeys[18]->text()); }
void DlgParamAlphaSet::btnTClicked() { InsertKeyText(m_pKeys[19]->text()); }
void DlgParamAlphaSet::btnUClicked() { InsertKeyText(m_pKeys[20]->text()); }
void DlgParamAlphaSet::btnVClicked() { InsertKeyText(m_pKeys[21]->text()); }
void DlgParamAlphaSet::btnWClicked() { InsertKeyText(m_pKeys[22]->text()); }
void DlgParamAlphaSet::btnXClicked() { InsertKeyText(m_pKeys[23]->text()); }
void DlgParamAlphaSet::btnYClicked() { InsertKeyText(m_pKeys[24]->text()); }
void DlgParamAlphaSet::btnZClicked() { InsertKeyText(m_pKeys[25]->text()); }

void DlgParamAlphaSet::btnUnderLineClicked()
{
    InsertKeyText(m_pKeys[KeyUnderline]->text());
}

void DlgParamAlphaSet::btnDotClicked()
{
    InsertKeyText(m_pKeys[KeyDot]->text());
}

void DlgParamAlphaSet::btnCapsClicked()
{
    m_bCaps = !m_bCaps;
    for (int i = 0; i < 26; ++i) {
        // Counts up from "A" or "a": with Caps off, i = 3 gives "d". Only the captions change;
        // text already in the field keeps its case.
        const QChar letter(QLatin1Char(char((m_bCaps ? 'A' : 'a') + i)));
        m_pKeys[i]->setText(QString(letter));
    }
}

void DlgParamAlphaSet::btnBackSpaceClicked()
{
    // Removes the selection if there is one, otherwise the character before the cursor.
    ui->textValue->backspace();
    m_strValue = ui->textValue->text();
}

void DlgParamAlphaSet::btnOKClicked()
{
    // Read again so that text typed straight into the field is returned too. This must precede
    // accept(), after which the caller reads m_strValue.
    m_strValue = ui->textValue->text();
    accept();
}

void DlgParamAlphaSet::showEvent(QShowEvent* event)
{
    ui->label->setText(m_strPrompt);
    ui->textValue->setText(m_strValue);
    ui->textValue->setFocus(Qt::OtherFocusReason);
    // With the old value selected, the first character key replaces it whole; moving the cursor
    // first keeps it for editing. The Caps state is not reset here and carries over to the next
    // show.
    ui->textValue->selectAll();
    FramedDialog::showEvent(event);
}
