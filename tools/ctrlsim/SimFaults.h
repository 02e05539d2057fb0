#pragma once
// Switches that make the simulated controller misbehave, for tests. Any
// thread may flip them at any time; they act on the next frame sent.
// Reset() puts them all back and forgets the acknowledgement that
// CtrlSim::DropAckOf aims at, so a test leaves none of its faults to the
// next one on the same controller.

#include <atomic>

// What a received frame is, as far as its acknowledgement goes.
enum class SimAckKind {
    Command,      // a single command other than the buffer clear
    BufferClear,
    Read,         // a read request of a table
    Write,        // a write into a table (parameters, stacks, words), table 7 and components apart
    Motion,       // the motion block and writes into table 7
    Component,
    VisionAnswer,
    Other,
    Count
};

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

    // Acknowledgements (class 1, id 32) only; they always leave in order, so
    // a late one holds back those after it:
    // none is sent at all;
    std::atomic<bool> dropAcks{false};
    // the next k are not sent (counts down);
    std::atomic<int> dropFirstAcks{0};
    // each leaves this many milliseconds late;
    std::atomic<int> ackDelayMs{0};
    // every n-th is not sent (0: none);
    std::atomic<int> dropEveryNthAck{0};
    // every n-th leaves lateAckMs late instead (0: none);
    std::atomic<int> lateEveryNthAck{0};
    std::atomic<int> lateAckMs{0};
    // each writes this record instead of its own (-1: its own).
    std::atomic<int> ackRecord{-1};
    // The controller does not acknowledge vision answers (it does by
    // default).
    std::atomic<bool> unacknowledgedVisionAnswers{false};

    // Counts the calls of Reset(). The acknowledgement CtrlSim::DropAckOf
    // aims at is dropped only while this is what it was when aimed.
    std::atomic<unsigned> resets{0};

    void Reset()
    {
        ++resets;
        dropAcks = false;
        dropFirstAcks = 0;
        ackDelayMs = 0;
        dropEveryNthAck = 0;
        lateEveryNthAck = 0;
        lateAckMs = 0;
        ackRecord = -1;
        unacknowledgedVisionAnswers = false;
        silent = false;
        garbageBetweenFrames = false;
        splitFrames = false;
        corruptChecksum = false;
    }
};
