#pragma once
// The controller's end of a pseudo-terminal pair. The program under test
// opens the other end (DevicePath(), or the stable symlink LinkPath()) as
// its serial port. The port keeps its own handle on that end, so the pair
// survives the program closing and reopening the port.
// Write and WriteAsProgram may be called on any thread; Open and Close wait
// for a write under way, so no write reaches a descriptor after it was
// closed. The two writers lock apart: a write on the program's end that
// waits for the line to drain never holds up the controller's own writes
// (the reading thread's answers), which may be what lets it drain. Read and
// Wake must not overlap Open or Close (the owner ends its reading thread
// first).

#include <QByteArray>
#include <QString>

#include <mutex>

class PtyPort
{
public:
    PtyPort() = default;
    ~PtyPort();
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    // Opens the pair in raw mode; with a non-empty `linkPath`, points a
    // symlink there at the device (an old symlink is replaced, any other
    // file is left alone and the open fails).
    bool Open(const QString& linkPath = QString());
    void Close();
    bool IsOpen() const { return m_master >= 0; }

    QString DevicePath() const { return m_devicePath; }
    QString LinkPath() const { return m_linkPath; }

    // Writes every byte; false when the other end stopped taking them (took
    // none for two seconds at a stretch). A per-stall limit: a line drained
    // slowly, never stalling that long, may take the write far longer.
    bool Write(const QByteArray& bytes);
    // Writes `bytes` on the program's end, through the port's own handle,
    // as if the program had written them: they reach Read() after every
    // byte the program wrote before. False when they have not all gone
    // within `timeoutMs` of the call (nobody reads the line, or it drains
    // too slowly; negative: no limit); some may have gone by then. A
    // whole-write deadline, checked before each write: once it has passed
    // nothing more goes, though the line has room (with zero, nothing).
    bool WriteAsProgram(const QByteArray& bytes, int timeoutMs);
    // Waits up to `timeoutMs` for bytes and returns those that arrived
    // (empty on time-out or after Wake()).
    QByteArray Read(int timeoutMs);
    // Ends a Read() that is waiting.
    void Wake();

    // The line speed the program set on its end (baud), 0 when unknown.
    int LineSpeed() const;

private:
    void CloseLocked();

    std::mutex m_lock;        // guards the descriptors against Write
    std::mutex m_programLock; // and against WriteAsProgram
    int m_master = -1;
    int m_slave = -1;
    int m_wake[2] = {-1, -1};
    QString m_devicePath;
    QString m_linkPath;
};
