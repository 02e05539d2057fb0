#pragma once
// A press of a held key whose command is never written, made through the
// key's window as the panel's touches are, with the operator's own modal
// tip (RegisterOperatorDialogBoxes) answered: what the tip said and whether
// the key was drawn down while the tip was open. With `releaseInTip` the
// operator lets go while the tip is still open. Returns once the tip has
// closed; the caller puts the link into the state that refuses the press.

#include "ModalDriver.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QWindow>
#include <QtTest>

struct RefusedPressTip
{
    QString text;
    bool downInTip = true;
};

inline RefusedPressTip PressIntoTheTip(QWindow* window, const QPoint& at, const QAbstractButton* key,
                                       bool releaseInTip)
{
    RefusedPressTip seen;
    const ModalDriver::Pending tipWatch = ModalDriver::WhenModal([&](QWidget* w) {
        if (const QLabel* label = w->findChild<QLabel*>(QStringLiteral("label_context")))
            seen.text = label->text();
        if (releaseInTip)
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        seen.downInTip = key->isDown();
        ModalDriver::Press(w, QCoreApplication::translate("DlgTip", "确定"));
    });
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    ModalDriver::Cancel(tipWatch);
    return seen;
}
