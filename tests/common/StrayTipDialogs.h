#pragma once
// For a test that reads the operator's tips and questions from
// RecordedDialogs: while a StrayTipDialogs lives, a DlgTip or DlgConfirm
// that the code still opens of its own (not through ShowOperatorTip or
// AskOperatorConfirm) is noted, its text in `texts`, and closed as its
// Cancel would, so a row meets it as a wrong list rather than as a dialog
// nobody answers.

#include "shell/DlgConfirm.h"
#include "shell/DlgTip.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTimer>

class StrayTipDialogs : public QObject
{
public:
    StrayTipDialogs() { qApp->installEventFilter(this); }
    ~StrayTipDialogs() override { qApp->removeEventFilter(this); }
    StrayTipDialogs(const StrayTipDialogs&) = delete;
    StrayTipDialogs& operator=(const StrayTipDialogs&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        QDialog* dialog = nullptr;
        if (auto* tip = qobject_cast<DlgTip*>(watched)) {
            texts << tip->m_strText;
            dialog = tip;
        } else if (auto* question = qobject_cast<DlgConfirm*>(watched)) {
            texts << question->m_strText;
            dialog = question;
        }
        if (dialog)
            QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
        return false;
    }

    QStringList texts;
};
