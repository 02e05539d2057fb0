#pragma once
// How the lower layers (core, program) reach the operator without knowing
// any widget: the shell registers a MessageSink at start-up; tests register
// a fake. Any thread may call the free functions below: off the GUI thread
// the message is queued to the GUI thread and the call returns at once.

#include <QString>

class MessageSink
{
public:
    virtual ~MessageSink();
    // Message box titled "Confirmation" with the critical icon and one OK.
    virtual void ShowConfirmation(const QString& text) = 0;
    // The same box with the information icon.
    virtual void ShowConfirmationInfo(const QString& text) = 0;
};

// Installs the sink (not owned); null restores the default, which only
// writes a debug line.
void SetMessageSink(MessageSink* sink);
MessageSink* CurrentMessageSink();

void ShowConfirmation(const QString& text);
void ShowConfirmationInfo(const QString& text);
