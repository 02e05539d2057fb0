#pragma once
// What the five record editor pages share: one row of one table of the
// program being edited, stepped with previous, next and go-to; the field
// entries on the keypads (within limits), on the keyboard, as toggles and
// by teaching with the camera; and the commit of every accepted change to
// the edit manager, which marks the work file unsaved.
//
// An editor derives from this page, creates its buttons with MakeButton,
// then calls InitRecord; it gives LoadRecord, ShowFields, StoreRecord and
// ConnectFields. An editor of another program than the one being edited
// (the conversion) gives Program, TitleSuffix and OnCommitted, and keeps
// the motors as they are.

#include "program/ProgramRecords.h"

#include <QList>
#include <QString>
#include <QWidget>

class AeroButton;
class ProgramFileEditMgr;
class QLayout;
struct OrientRequest;

class FormRecordEditor : public QWidget
{
    Q_OBJECT

public:
    ~FormRecordEditor() override;

    int CurrentIndex() const { return m_nIndex; }
    int RowCount() const { return m_nCount; }
    // False on an empty table: nothing is shown but the empty record, and
    // no entry is taken.
    bool HasRecord() const { return m_nIndex >= 0 && m_nIndex < m_nCount; }

    AeroButton* m_pBtnLeft = nullptr;
    AeroButton* m_pBtnRight = nullptr;
    AeroButton* m_pBtnNo = nullptr;

    // Limits of a numeric field: min and max in the shown unit, decimals.
    struct Limits
    {
        double min = 0;
        double max = 0;
        int decimals = 0;
    };
    // The limits of a parameter of table 1; 0, 0 and 0 decimals when the
    // dictionary lacks it.
    static Limits ParamLimits(const QString& key);

protected:
    FormRecordEditor(int pageId, int kind, QWidget* parent);

    // The program whose table is edited: the one being edited.
    virtual ProgramFileEditMgr* Program() const;
    // The file name the page title shows.
    virtual QString TitleSuffix() const;
    // After a record was written: the work file is no longer saved.
    virtual void OnCommitted();

    // The rest of the construction, once the editor's buttons exist: the
    // current row of the table (count rows; row 0 of an empty table), the
    // record shown, the buttons connected and, with m_bPowerMotors, the
    // motors powered. Nothing without a machine.
    void InitRecord(int count);

    // Copy the row at the current index into the working copy (a row
    // outside the table leaves it); show the fields; write the working
    // copy back; connect the field buttons.
    virtual void LoadRecord() = 0;
    virtual void ShowFields() = 0;
    virtual void StoreRecord() = 0;
    virtual void ConnectFields() = 0;

    void UpdateNavButtons();
    void ShowRecord();
    void CommitRecord();

    // A button owned by the page, placed into `layout` when given.
    AeroButton* MakeButton(QLayout* layout, const QString& caption, const char* icon = nullptr);
    static void SetToggleIcon(AeroButton* button, bool on);
    static QString Hundredths(qint64 units);

    // A keypad entry of a decimal value in [min, max], both at `decimals`
    // places, a bound itself included. `format` has %1 name, %2 min, %3 max;
    // the prompt shows the bounds checked, with two decimals or as many as
    // they hold. The keypad starts with the button's caption. False (a tip
    // when out of range) or *units.
    struct Scaled
    {
        QString name;
        Limits limits;
        QString format = QStringLiteral("%1(%2-%3mm)");
        bool minus = false;
        // Digits the keypad takes after the point; 0 keeps its default.
        int keypadDecimals = 0;
        // Decimals the prompt shows at least.
        int promptDecimals = 2;
    };
    bool EnterScaled(AeroButton* button, const Scaled& field, qint64* units);
    // A keypad entry of a whole number in [min, max]; `format` has %1 name,
    // %2 min, %3 max in their shortest form. A text that is not a whole
    // number counts as 0.
    bool EnterInteger(AeroButton* button, const QString& name, qint64 min, qint64 max, qint64* value,
                      const QString& format = QStringLiteral("%1(%2-%3)"));
    // The keyboard with the button's caption; false when cancelled.
    bool EnterText(AeroButton* button, const QString& prompt, QString* text);
    // Moves to (x, y) in 0.01 mm and runs the teaching dialog; true with the
    // taught offset in 0.01 mm when accepted. Nothing when the move cannot
    // be sent or no teaching dialog is registered (a tip says so).
    bool Teach(qint32 x, qint32 y, const OrientRequest& request, qint32* dx, qint32* dy);

    // The entries of the fields whose rules a record has wherever it is
    // edited (the program being edited and a conversion); each as
    // EnterScaled or EnterInteger, with the field's caption as `name`.
    // A stack's offset: StationDevX_0 (StationDevY_0 with `y`), signed.
    bool EnterStackOffset(AeroButton* button, const QString& name, bool y, qint64* units);
    // A stack's feed pitch, one of 2, 4, 8, 12, 16 and 24; another number
    // gets the range tip.
    bool EnterFeedPitch(AeroButton* button, const QString& name, qint64* pitch);
    // A panel's board offset or array pitch: CurBoardOffsetX
    // (CurBoardOffsetY with `y`), not signed, the prompt without a unit.
    bool EnterPanelOffset(AeroButton* button, const QString& name, bool y, qint64* units);
    // An array panel's boards in X or Y: 1 to RecordLimits::kMaxBoards.
    bool EnterBoardCount(AeroButton* button, const QString& name, qint64* count);
    // A component's head (ECPasteHeadId) and stack (ECStationId), whole
    // numbers.
    bool EnterComponentHead(AeroButton* button, const QString& name, qint64* head);
    bool EnterComponentStack(AeroButton* button, const QString& name, qint64* stack);
    // A placement or tape pull speed (ECSpeed), a whole number, prompted
    // with the page's `format`.
    bool EnterSpeed(AeroButton* button, const QString& name, const QString& format, qint64* speed);
    // A component's or stack's height (ECHeight); the keypad takes
    // `keypadDecimals` digits after the point (0 its default).
    bool EnterHeight(AeroButton* button, const QString& name, int keypadDecimals, qint64* units);

    void showEvent(QShowEvent* event) override;

protected slots:
    virtual void btnLeftClicked();
    virtual void btnRightClicked();
    virtual void btnNoClicked();

protected:
    const int m_nPageId;
    const int m_nKind;
    int m_nIndex = 0;
    int m_nCount = 0;
    // The editor powers the motors while it is open (for teaching).
    bool m_bPowerMotors = true;

private:
    // A whole number within the limits of parameter `key`.
    bool EnterParamInteger(AeroButton* button, const QString& name, const QString& key, qint64* value,
                           const QString& format = QStringLiteral("%1(%2-%3)"));

    QList<AeroButton*> m_buttons;
};
