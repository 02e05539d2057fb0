#pragma once
// The statistics page's filter: a time range on the end time or the load
// time of the runs, and, each behind its check box, the work file, a range
// of boards, a range of components and a range of the components of one
// stack. On exec() == 1 the caller takes m_query: the statement with its
// values bound, never pasted into its text.

#include "records/RecordsReader.h"

#include <QDateTime>
#include <QDialog>

class AeroButton;
namespace Ui { class DlgStatisticFilter; }

class DlgStatisticFilter : public QDialog
{
    Q_OBJECT
public:
    explicit DlgStatisticFilter(QWidget* parent = nullptr);
    ~DlgStatisticFilter() override;

    RecordQuery BuildQuery() const;

    RecordQuery m_query;
    Ui::DlgStatisticFilter* ui;
    AeroButton* btnBeginTime;
    AeroButton* btnEndTime;
    AeroButton* btnBeginDate;
    AeroButton* btnEndDate;
    AeroButton* btnBrows;
    AeroButton* btnPCBNumMin;
    AeroButton* btnPCBNumMax;
    AeroButton* btnECNumMin;
    AeroButton* btnECNummax;
    AeroButton* btnSTNumMin;
    AeroButton* btnSTNumMax;
    AeroButton* btnSTCnt;
    AeroButton* btnOK;
    AeroButton* btnCancel;
    bool m_bEndTime = true;
    bool m_bWorkFile = false;
    bool m_bPcbNum = false;
    bool m_bEcNum = false;
    bool m_bStCnt = false;
    QString m_strWorkFile;
    QDateTime m_dtBegin;
    QDateTime m_dtEnd;
    qint32 m_nPcbMax = 100;
    qint32 m_nPcbMin = 0;
    qint32 m_nEcMax = 100;
    qint32 m_nEcMin = 0;
    qint32 m_nStMax = 100;
    qint32 m_nStMin = 0;
    qint32 m_nStNo = 1;

private slots:
    void btnBeginTimeClicked();
    void btnEndTimeClicked();
    void btnBeginDateClicked();
    void btnEndDateClicked();
    void btnBrowsClicked();
    void btnPCBNumMinClicked();
    void btnPCBNumMaxClicked();
    void btnECNumMinClicked();
    void btnECNummaxClicked();
    void btnSTNumMinClicked();
    void btnSTNumMaxClicked();
    void btnSTCntClicked();
    void btnOKClicked();
    void OnBnCheckWorkFile();
    void OnBnCheckPcbNum();
    void OnBnCheckEcNum();
    void OnBnCheckStCnt();
    void OnBnCheckLoadTime();
    void OnBnCheckEndTime();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateButtons();
    void UpdateEnables();
    void ShowDateTimes();
    void ShowBounds();
    // The keypad over a bound: the value typed when it lies in [low, high],
    // else a tip with `message` filled with the refusal and the value.
    void EditBound(AeroButton* key, const QString& name, qint32 low, qint32 high,
                   const QString& startText, int decimals, const QString& message, qint32* member);
    void PickDate(QDateTime* bound);
    void PickTime(QDateTime* bound);
};
