#pragma once
// Colours and sizes the layouts of the rule editors and the home-page lock window share.
#include "windows/form_template.h"

namespace rule_window_style {
// The title sits on the skin's band; the rest on the client panel, filled in the skin's light
// background colour.
inline constexpr Colour kTitleText = Rgb(0xff, 0xff, 0xff);
inline constexpr int kTitlePoints = 10;
inline constexpr Colour kNoteText = Rgb(0x6b, 0x77, 0x85);
inline constexpr Colour kValueText = Rgb(0x1a, 0x6f, 0xd8);
inline constexpr Colour kLinkText = Rgb(0x1a, 0x6f, 0xd8);
inline constexpr char kPanel[] = "外形框1";
inline constexpr char kGroup[] = "分组框1";
// The picture of the window pickers, which is also their dragging cursor.
inline constexpr char kPickerImage[] = "picker_crosshair";
inline constexpr char kRuleFileFilter[] = "(*.zqx)|*.zqx";
inline constexpr char kRuleFileExtension[] = "zqx";
}  // namespace rule_window_style
