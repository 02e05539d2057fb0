#pragma once
// The IC-stack positions page (page 32): StationX/Y of the IC stacks 60 to
// 79, six to a window, each typed or taught; the stack number keys teach.

#include "params/ParamListPage.h"
#include "program/StackIds.h"

namespace Ui { class FormParamSetSysIC; }

class FormParamSetSysIC : public ParamListPage
{
    Q_OBJECT
public:
    enum { kFirstStack = StackIds::kFirstIcTray, kStacks = StackIds::kIcTrays };

    explicit FormParamSetSysIC(QWidget* parent = nullptr);
    ~FormParamSetSysIC() override;

    void InitParamList();
    void UpdateRowLabels() override;
    // `index` 0..19 of the IC stack last edited or taught, -1 none.
    void MarkLastTouched(int index);
    // Teaches shown row `row` from the stack's place as the controller holds
    // it (read first where the copy does not hold it, and shown), never
    // from the page's text; the page is marked changed only when a value
    // was written (answered or not).
    void TeachPosition(int row);

    Ui::FormParamSetSysIC* ui;
    int m_nLastStack = -1;

protected:
    void BeforeEdit(int row, int column) override;
    void AfterEdit(int index, ParamEdit::Result result) override;
    void CaptionClicked(int row, int group) override;
    void RequestShownBlocks() override;
    bool MinusKey(const ParamItem& item) const override;
    void AfterPaging() override;

private:
    void PlaceButtons();
};
