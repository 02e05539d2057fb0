#pragma once
// What the four editors of a conversion share: the record editor over the
// conversion the machine holds (not the program being edited), without the
// motors; previous and next move the conversion page's cursor along; and
// one layout, built here once: a navigation row above a grid of 9 rows by
// 8 columns in which each editor places its labels, field buttons and
// switches.

#include "edit/FormRecordEditor.h"

class QGridLayout;
class QLabel;

class ConvertRecordEditor : public FormRecordEditor
{
    Q_OBJECT

protected:
    // `formName` names the page; `lastColumnStretch` is the stretch of the
    // grid's last column; `marksChange`: a commit changes the converted
    // program (the conversion page then asks again before it is left).
    ConvertRecordEditor(int pageId, int kind, const QString& formName, int lastColumnStretch, bool marksChange,
                        QWidget* parent);

    ProgramFileEditMgr* Program() const override;
    QString TitleSuffix() const override;
    void OnCommitted() override;

    // A right-aligned label at (row, column) of the grid.
    QLabel* AddLabel(int row, int column, const QString& text);
    // A label at (row, column) and its field button right of it.
    AeroButton* AddField(int row, int column, const QString& label, QLabel** labelOut = nullptr);
    // A switch button with its caption at (row, column), shown as set.
    AeroButton* AddSwitch(int row, int column, const QString& caption);

protected slots:
    void btnLeftClicked() override;
    void btnRightClicked() override;

private:
    QGridLayout* m_pGrid = nullptr;
    const bool m_bMarksChange;
};
