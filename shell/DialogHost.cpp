/*
 * Holds one guarded pointer to the host window, which turns null when that window is destroyed.
 */
#include "shell/DialogHost.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget>& host()
{
    static QPointer<QWidget> window;
    return window;
}
} // namespace

void SetDialogHostWindow(QWidget* window)
{
    host() = window;
}

QWidget* DialogHostWindow()
{
    return host().data();
}
