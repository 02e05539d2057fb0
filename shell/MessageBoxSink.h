#pragma once
// The operator-facing side of ShowConfirmation / ShowConfirmationInfo: a
// "Confirmation" message box with one "OK" key, shown in the GUI thread.

#include "core/base/MessageSink.h"

class MessageBoxSink : public MessageSink
{
public:
    void ShowConfirmation(const QString& text) override;
    void ShowConfirmationInfo(const QString& text) override;
};

// Installs the message-box sink for the whole process; the program calls it
// once at start-up, after the application object exists.
void RegisterMessageBoxSink();
