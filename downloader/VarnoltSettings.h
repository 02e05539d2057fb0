#pragma once
// The download tool's own settings, "Dornvale.ini" in its working
// directory, read only: section "SerialComm", "port" (default 1) and
// "baud" (default 115200). A port number n (1 to 1024) names the n-th
// serial device, /dev/ttyS(n-1); a value that is a path names that device
// (a pseudo-terminal of the simulated controller, say).

#include <QString>

struct VarnoltSettings
{
    static constexpr const char* kFileName = "Dornvale.ini";

    QString portName;    // empty when "port" names no device
    int baud = 115200;

    // Reads the file in `dir` (missing file: port 1 at 115200 baud).
    static VarnoltSettings Read(const QString& dir);
    // The device a "port" value names; empty when it names none.
    static QString DeviceOf(const QString& portValue);
};
