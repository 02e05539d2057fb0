#pragma once
// Test stand-ins for what the operator is shown.
//
// RecordedDialogs takes the place of the shell's tip and question
// (SetOperatorDialogs): it keeps every text and answers each question
// with `answer` (Cancel unless told otherwise, or until SetAnswer), after
// running `whileAsking` when set: what happens while the question is up.
//
// DialogsShown notes the object name of each modal dialog as it is
// shown, one that closes before a watcher looks included.

#include "core/OperatorDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QStringList>

#include <functional>

class RecordedDialogs : public OperatorDialogs
{
public:
    explicit RecordedDialogs(bool answer = false)
        : m_answer(answer)
    {
    }
    void ShowTip(const QString& text) override { tips << text; }
    bool AskConfirm(const QString& text) override
    {
        questions << text;
        if (whileAsking)
            whileAsking();
        return m_answer;
    }
    void SetAnswer(bool answer) { m_answer = answer; }
    QStringList tips;
    QStringList questions;
    std::function<void()> whileAsking;

private:
    bool m_answer;
};

class DialogsShown : public QObject
{
public:
    DialogsShown() { qApp->installEventFilter(this); }
    ~DialogsShown() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isModal())
            names << dialog->objectName();
        return false;
    }
    QStringList names;
};
