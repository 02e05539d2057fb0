#pragma once
// A stand-in for the main window: keeps what the machine core writes to it
// and answers what it asks. Registered for its lifetime.

#include "core/ShellState.h"

#include <atomic>

class FakeShell : public ShellState
{
public:
    FakeShell() { ShellAccess::Register(this); }
    ~FakeShell() override { ShellAccess::Register(nullptr); }

    int CurrentPageId() const override { return pageId; }
    void SetVisualRequest(float angleDegrees, int stack) override
    {
        visualAngle = angleDegrees;
        visualStack = stack;
    }
    void SetAtTarget(bool at) override { atTarget = at; }
    VisualResult CurrentVisualResult() const override { return result; }
    void Words(qint32& first, qint32& second) const override
    {
        first = word1;
        second = word2;
    }

    std::atomic<int> pageId{1};
    std::atomic<float> visualAngle{0.0f};
    std::atomic<int> visualStack{-1};
    std::atomic<bool> atTarget{false};
    VisualResult result;
    qint32 word1 = 0, word2 = 0;
};
