/*
 * Lays out the skin chooser as a FormTemplate: nine hand-cursor thumbnail buttons over one large
 * background button, the bold title, and a file dialog that filters on png, jpg and bmp images.
 */
#include "windows/skin_window_layout.h"

#include "windows/rule_window_style.h"

namespace {
using enum ControlKind;
constexpr ControlCursor kHand = ControlCursor::Hand;
constexpr int kClientWidth = 221;
constexpr int kClientHeight = 169;

// Columns start at 7, 76 and 145 and rows at 30, 74 and 118, so each 68 by 43 button is followed
// by a one-pixel gap. The background button, 208 by 133 from (6, 29), reaches one pixel past the
// grid on every side. It is listed last, so it lies under the grid, and it is the only image
// button left with the default cursor.
std::vector<ControlSpec> SkinWindowControls() {
    using rule_window_style::kTitleText;
    return {
        {.name = "透明标签1", .kind = TransparentLabel, .left = 12, .top = 9, .width = 67, .height = 16,
         .caption = "更换皮肤", .bold = true, .textColour = kTitleText},
        {.name = "通用对话框1", .kind = CommonDialog, .left = 95, .top = 2, .width = 26, .height = 26,
         .fileFilter = "(*.png;*.jpg;*.bmp)|*.png;*.jpg;*.bmp"},
        {.name = "图形按钮8", .kind = ImageButton, .left = 7, .top = 118, .width = 68, .height = 43, .cursor = kHand},
        {.name = "图形按钮9", .kind = ImageButton, .left = 76, .top = 118, .width = 68, .height = 43, .cursor = kHand},
        {.name = "图形按钮1", .kind = ImageButton, .left = 145, .top = 118, .width = 68, .height = 43, .cursor = kHand,
         .image = "skin_custom"},
        {.name = "图形按钮5", .kind = ImageButton, .left = 7, .top = 74, .width = 68, .height = 43, .cursor = kHand},
        {.name = "图形按钮6", .kind = ImageButton, .left = 76, .top = 74, .width = 68, .height = 43, .cursor = kHand},
        {.name = "图形按钮7", .kind = ImageButton, .left = 145, .top = 74, .width = 68, .height = 43, .cursor = kHand},
        {.name = "图形按钮4", .kind = ImageButton, .left = 145, .top = 30, .width = 68, .height = 43, .cursor = kHand},
        {.name = "图形按钮3", .kind = ImageButton, .left = 76, .top = 30, .width = 68, .height = 43, .cursor = kHand},
        {.name = "图形按钮2", .kind = ImageButton, .left = 7, .top = 30, .width = 68, .height = 43, .cursor = kHand},
        {.name = "图形按钮10", .kind = ImageButton, .left = 6, .top = 29, .width = 208, .height = 133,
         .image = "skin_panel"},
    };
}
}  // namespace

// Built on first use: a 221 by 169 client area with no menus.
const FormTemplate& SkinWindowLayout() {
    static const FormTemplate layout{kClientWidth, kClientHeight, "更换皮肤", SkinWindowControls(), {}};
    return layout;
}
