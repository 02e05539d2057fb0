#pragma once
// Receiver of the frames the serial link reads. The machine object
// registers itself with MachineComm::SetFrameHandler; tests and the bare
// start-up register their own.

class SmtMessage;

class FrameHandler
{
public:
    virtual ~FrameHandler();
    // Called on the receive loop for every good frame; takes ownership of
    // the message. Must not block: the next frame is read after it returns.
    virtual void DispatchMessage(SmtMessage* msg) = 0;
    // Called on the receive loop, once, when the device went away under an
    // open port (hang-up or read error); the port is closed by then.
    virtual void OnLinkLost() {}
};
