#pragma once
// The start-up steps that find the controller's port and open the link.

#include <QString>

// Runs the port probe on the calling thread (the GUI thread at start-up)
// and returns g_strPort: the port that answered, or empty.
QString DetectSerialPort();

// Creates g_pMachineComm for the port of "serial.ini" (the probe's port
// wins and is written back) and opens it; 0 whether or not it opened.
int OpenSerialLink();
