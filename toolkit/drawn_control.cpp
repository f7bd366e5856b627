/*
 * Fades a control's look in: from level 0, steps of 51 reach 255 in five calls.
 */
#include "toolkit/drawn_control.h"

#include <algorithm>

namespace {
constexpr int kFadeStep = 51;
}

void DrawnControl::SetLook(ControlLook look) {
    look_ = look;
    level_ = LevelOf(look);
}

void DrawnControl::StepFade() {
    if (Fading()) level_ = std::min(255, level_ + kFadeStep);
}
