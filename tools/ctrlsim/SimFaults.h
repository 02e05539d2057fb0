#pragma once
// Switches that make the simulated controller misbehave, for tests. Any
// thread may flip them at any time; they act on the next frame sent.

#include <atomic>

struct SimFaults
{
    // Records what arrives but sends nothing at all.
    std::atomic<bool> silent{false};
    // A few bytes that are no frame go out before every frame.
    std::atomic<bool> garbageBetweenFrames{false};
    // Every frame leaves in two writes with a pause between them.
    std::atomic<bool> splitFrames{false};
    // Every frame goes out with a wrong checksum.
    std::atomic<bool> corruptChecksum{false};

    void Reset()
    {
        silent = false;
        garbageBetweenFrames = false;
        splitFrames = false;
        corruptChecksum = false;
    }
};
