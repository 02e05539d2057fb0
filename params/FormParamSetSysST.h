#pragma once
// The feeder-stack positions page (page 31): for stacks 0 to 29 the pick
// offset (InhaleX/Y) and the tape-pull position (StationX/Y), six stacks
// to a window, each value typed or taught; the stack number keys teach.
// 初始化 sets stacks 2 to 29 from stack 1 on a worker thread behind the
// waiting dialog, without holding the page; leaving the page stops it at
// once and reports the stacks it did not write. Offline it refuses before
// its question; a read or write that never reached the port ends it with
// the shared tip in place of that report. Once it has written a value
// (answered or not), the page is marked changed, however it ended; a page
// left while it runs is marked as it closes, before any page below asks
// about its changes, and reports once it has gone.

#include "params/ParamListPage.h"
#include "program/StackIds.h"

#include <memory>

class SysSetStCoordInitThread;
namespace Ui { class FormParamSetSysST; }

class FormParamSetSysST : public ParamListPage
{
    Q_OBJECT
public:
    enum { kStacks = StackIds::kLastFeeder + 1, kPickGroup = 0, kTapeGroup = 1 };

    explicit FormParamSetSysST(QWidget* parent = nullptr);
    ~FormParamSetSysST() override;

    void InitParamList();
    void UpdateRowLabels() override;
    void MarkLastTouched(int stack, int group);
    // Teaches the pick offset (group 0) or the tape-pull position (group 1)
    // of shown row `row`; the page is marked changed only when a value was
    // written (answered or not).
    void TeachPosition(int group, int row);
    // True while an initialisation runs.
    bool IsInitialising() const { return m_pInitThread != nullptr; }

    Ui::FormParamSetSysST* ui;
    AeroButton* m_pBtnStOriInit = nullptr;
    int m_nLastStack = -1;
    int m_nLastGroup = 0;

public slots:
    void btnStOriInitClicked();

signals:
    // An initialisation has ended; the failed stacks were reported.
    void InitialisationFinished();

protected:
    void BeforeEdit(int row, int column) override;
    void AfterEdit(int index, ParamEdit::Result result) override;
    void CaptionClicked(int row, int group) override;
    void RequestShownBlocks() override;
    bool MinusKey(const ParamItem& item) const override;
    void AfterPaging() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PlaceButtons();
    void OnInitFinished();
    // For a page going while the worker runs or before its end was taken:
    // stops the worker and waits for it, marks the page changed when it
    // wrote, logs the stacks it did not write and keeps its report for the
    // destructor. Does nothing once taken.
    void TakeInitResults();
    // "以下料栈未能初始化: 2, 3, ..." for the stacks not written.
    static QString UnwrittenText(const QVector<int>& stacks);

    std::unique_ptr<SysSetStCoordInitThread> m_pInitThread;
    bool m_bWaiting = false;
    bool m_bFinishPending = false;
    // What TakeInitResults kept for the operator: the send result that
    // ended the worker, or else the list of stacks it did not write.
    int m_nLeftRefusal = 0;
    QString m_strLeftReport;
};
