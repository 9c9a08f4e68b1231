#pragma once

#include "engine/UI/Text.h"

#include <string>

namespace UI {

// Gold and stamina as the player reads them: rounded to at most two decimals,
// trailing zeros dropped ("1000.05", "0.05", "999", "-5"). The stored values
// keep every bit of their floats; only the labels round. Values too large for
// cents to matter (from 1E+15) and non-finite ones read as in general form.
std::string FormatAmount(float value);

// Shows `text` on `label` at `designedSize`, or at the largest smaller size at
// which it fits the label's width, so that a long value never runs over what
// stands beside it. The caller keeps the size the form gave the label, since
// this one changes it.
void ShowFitted(Engine::Text& label, std::string text, float designedSize);

inline void ShowAmount(Engine::Text& label, float value, float designedSize)
{
    ShowFitted(label, FormatAmount(value), designedSize);
}

}
