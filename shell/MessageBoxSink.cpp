#include "shell/MessageBoxSink.h"

#include <QMessageBox>
#include <QObject>

namespace {
void showBox(const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box;
    box.setWindowTitle(QObject::tr("Confirmation"));
    box.setText(text);
    box.setIcon(icon);
    box.addButton(QObject::tr("OK"), QMessageBox::ActionRole);
    box.exec();
}
} // namespace

void MessageBoxSink::ShowConfirmation(const QString& text)
{
    showBox(text, QMessageBox::Critical);
}

void MessageBoxSink::ShowConfirmationInfo(const QString& text)
{
    showBox(text, QMessageBox::Information);
}

void RegisterMessageBoxSink()
{
    static MessageBoxSink sink;
    SetMessageSink(&sink);
}
