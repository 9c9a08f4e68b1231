#pragma once

#include "UI/Scrolling/Ease.h"

#include <functional>
#include <utility>

namespace UI::Scrolling {

// The running animated scroll of a Scroller: an eased move to EndPosition, or
// (Elastic) the spring back into range.
struct AutoScrollState {
    bool Enable { false };
    bool Elastic { false };
    float Duration { 0 };
    EasingCurve Easing;
    // Real-clock seconds; kept in double so that a long session keeps the ease smooth.
    double StartTime { 0 };
    float EndPosition { 0 };
    std::function<void()> OnComplete;

    void Reset() { *this = AutoScrollState {}; }

    // Resets first and then runs the completion, so that a completion which
    // starts another scroll keeps it.
    void Complete()
    {
        auto onComplete = std::move(OnComplete);
        Reset();
        if (onComplete)
            onComplete();
    }
};

}
