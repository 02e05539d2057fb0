#pragma once
// What the frames to the controller read of the main window: the measured
// correction of the last vision request and the two words of its block.
// The main window registers itself at start-up; tests register a fake.
// While none is registered the frames that need it are not built.

#include <QtGlobal>

class MainWindowValues
{
public:
    virtual ~MainWindowValues();

    // The correction measured for the last vision request: x and y in mm,
    // the angle in degrees; all 0 after a failed measurement.
    struct VisualResult
    {
        float x = 0.0f;
        float y = 0.0f;
        float angle = 0.0f;
    };
    virtual VisualResult CurrentVisualResult() const = 0;

    // The two integers of the main window's word block.
    virtual void Words(qint32& first, qint32& second) const = 0;
};

// Installs the main window's values (not owned); null removes them.
void SetMainWindowValues(MainWindowValues* values);
MainWindowValues* CurrentMainWindowValues();
