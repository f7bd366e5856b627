/*
 * Checks the two cursor makers against the pictures they are built from. A colour cursor must keep
 * the picture's pixels and alpha, a two-colour cursor must be masks alone, and both must carry the
 * given hot spot and scale with the DPI asked for. ShapeOf reads a cursor's hot spot and bitmap
 * sizes. DrawnCursor paints the cursor over grey so each pixel can be compared with
 * PictureOverGrey, which blends the source picture over that same grey by hand. The fixture's
 * window must exist before any picture is decoded.
 */
#include "windows/form_cursors.h"

#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "windows/form_images.h"
#include "windows/tests/test_window.h"

namespace {
constexpr int kSize = 32;
// Mid grey stands apart from both black and white, so a drawn pixel shows whether the cursor
// covered it or let the background through; PictureOverGrey blends with the same 128.
constexpr COLORREF kGrey = RGB(128, 128, 128);

struct CursorShape {
    POINT hotSpot{};
    bool colour = false;
    int width = 0;
    int maskHeight = 0;
};

// Returns an all-zero shape when GetIconInfo fails, which every test's expectations then reject.
// Sizes come from the mask because a two-colour cursor has no colour bitmap; its mask stacks the
// AND and XOR halves, so its height is twice its width.
CursorShape ShapeOf(HICON cursor) {
    ICONINFO info{};
    if (!::GetIconInfo(cursor, &info)) return {};
    const BitmapHandle mask(info.hbmMask);
    const BitmapHandle colour(info.hbmColor);
    BITMAP bits{};
    ::GetObjectA(mask.Get(), sizeof bits, &bits);
    return {{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)}, colour.Valid(), bits.bmWidth,
            bits.bmHeight};
}

// The cursor drawn over grey, read back pixel by pixel.
class DrawnCursor {
public:
    // Members are built in declaration order (DC, bitmap, then the bitmap selected into the DC),
    // so the surface exists before the fill and DrawIconEx run; DI_NORMAL applies both mask and
    // image, as the system does when showing a cursor.
    explicit DrawnCursor(HICON cursor)
        : dc_(::CreateCompatibleDC(nullptr)), bitmap_(MakeBitmap()), selected_(dc_.Get(), bitmap_.Get()) {
        const BrushHandle grey(::CreateSolidBrush(kGrey));
        const RECT all{0, 0, kSize, kSize};
        ::FillRect(dc_.Get(), &all, grey.Get());
        ::DrawIconEx(dc_.Get(), 0, 0, cursor, kSize, kSize, 0, nullptr, DI_NORMAL);
    }
    [[nodiscard]] COLORREF At(int x, int y) const { return ::GetPixel(dc_.Get(), x, y); }

private:
    // The bitmap is made compatible with the screen rather than with the memory DC, whose default
    // bitmap is monochrome and would lose every colour the tests compare.
    static BitmapHandle MakeBitmap() {
        const WindowDc screen(nullptr);
        return BitmapHandle(::CreateCompatibleBitmap(screen.Get(), kSize, kSize));
    }

    MemoryDcHandle dc_;
    BitmapHandle bitmap_;
    SelectedObject selected_;
};

// The picture the cursor was made from, blended over grey as a cursor is drawn.
COLORREF PictureOverGrey(Gdiplus::Bitmap& picture, int x, int y) {
    Gdiplus::Color pixel;
    picture.GetPixel(x, y, &pixel);
    // Alpha over grey, rounded down: alpha 255 gives the picture's value, alpha 0 gives 128, and
    // black at alpha 128 gives (0 + 128 × 127) / 255 = 63.
    const auto blend = [&](BYTE value) { return static_cast<BYTE>((value * pixel.GetA() + 128 * (255 - pixel.GetA())) / 255); };
    return RGB(blend(pixel.GetR()), blend(pixel.GetG()), blend(pixel.GetB()));
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

class FormCursorsTest : public ::testing::Test {
protected:
    // The pictures are decoded with GDI+, which the window starts as the program does.
    TestWindow window_;
};

TEST_F(FormCursorsTest, ColourCursorShowsThePictureWithItsHotSpot) {
    const IconHandle cursor = MakeColourCursor("picker_crosshair", POINT{15, 16});
    ASSERT_TRUE(cursor.Valid());
    const CursorShape shape = ShapeOf(cursor.Get());
    EXPECT_EQ(shape.hotSpot.x, 15);
    EXPECT_EQ(shape.hotSpot.y, 16);
    EXPECT_TRUE(shape.colour);
    EXPECT_EQ(shape.width, kSize);
    EXPECT_EQ(shape.maskHeight, kSize);

    const WindowImage picture = LoadWindowImage("picker_crosshair");
    ASSERT_TRUE(picture);
    const DrawnCursor drawn(cursor.Get());
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Eight per channel allows for rounding differences between this blend and the
            // system's own alpha drawing.
            ASSERT_TRUE(Near(drawn.At(x, y), PictureOverGrey(*picture, x, y), 8)) << x << "," << y;
        }
    }
}

TEST_F(FormCursorsTest, TwoColourCursorIsBlackWhiteAndSeeThrough) {
    const IconHandle cursor = MakeTwoColourCursor("picker_pointer", POINT{6, 0});
    ASSERT_TRUE(cursor.Valid());
    const CursorShape shape = ShapeOf(cursor.Get());
    EXPECT_EQ(shape.hotSpot.x, 6);
    EXPECT_EQ(shape.hotSpot.y, 0);
    EXPECT_FALSE(shape.colour) << "a two-colour cursor is its masks alone";
    EXPECT_EQ(shape.width, kSize);
    EXPECT_EQ(shape.maskHeight, 2 * kSize);

    const WindowImage picture = LoadWindowImage("picker_pointer");
    ASSERT_TRUE(picture);
    const DrawnCursor drawn(cursor.Get());
    int black = 0;
    int white = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const COLORREF expected = PictureOverGrey(*picture, x, y);
            // Exact equality means every picture pixel must be opaque black, opaque white or fully
            // transparent, since masks can produce nothing in between; transparent ones must read
            // back as the grey.
            ASSERT_EQ(drawn.At(x, y), expected) << x << "," << y;
            // Counting both colours ensures the picture really exercised both masks.
            black += expected == RGB(0, 0, 0);
            white += expected == RGB(255, 255, 255);
        }
    }
    EXPECT_EQ(drawn.At(6, 0), RGB(0, 0, 0)) << "the tip is the hot spot";
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
}

TEST_F(FormCursorsTest, UnknownPictureMakesNoCursor) {
    EXPECT_FALSE(MakeColourCursor("没有的图片", POINT{0, 0}).Valid());
    EXPECT_FALSE(MakeTwoColourCursor("没有的图片", POINT{0, 0}).Valid());
}
struct ScaledCursorCase {
    int dpi;
    int size;
    POINT crossHairHotSpot;
    POINT pointerHotSpot;
};

// The pictures are 32 pixels at 96 DPI; the hot spots (15, 16) and (6, 0) scale with them.
constexpr ScaledCursorCase kScaledCursors[] = {
    {96, 32, {15, 16}, {6, 0}},
    {120, 40, {19, 20}, {8, 0}},
    {144, 48, {23, 24}, {9, 0}},
    {192, 64, {30, 32}, {12, 0}},
};

// Sizes and hot spots scale by dpi / 96, rounding halves up: at 120 DPI, 32 becomes 40, (15, 16)
// becomes (18.75, 20), giving (19, 20), and 6 becomes 7.5, giving 8; at 144 DPI, 15 gives 22.5,
// giving 23.
TEST_F(FormCursorsTest, CursorsAreMadeAtTheirWindowsScale) {
    for (const ScaledCursorCase& c : kScaledCursors) {
        const IconHandle crossHair = MakeColourCursor("picker_crosshair", POINT{15, 16}, c.dpi);
        ASSERT_TRUE(crossHair.Valid()) << c.dpi;
        const CursorShape colour = ShapeOf(crossHair.Get());
        EXPECT_EQ(colour.width, c.size) << c.dpi;
        EXPECT_EQ(colour.maskHeight, c.size) << c.dpi;
        EXPECT_EQ(colour.hotSpot.x, c.crossHairHotSpot.x) << c.dpi;
        EXPECT_EQ(colour.hotSpot.y, c.crossHairHotSpot.y) << c.dpi;

        const IconHandle pointer = MakeTwoColourCursor("picker_pointer", POINT{6, 0}, c.dpi);
        ASSERT_TRUE(pointer.Valid()) << c.dpi;
        const CursorShape twoColour = ShapeOf(pointer.Get());
        EXPECT_EQ(twoColour.width, c.size) << c.dpi;
        EXPECT_EQ(twoColour.maskHeight, 2 * c.size) << c.dpi;
        EXPECT_EQ(twoColour.hotSpot.x, c.pointerHotSpot.x) << c.dpi;
        EXPECT_EQ(twoColour.hotSpot.y, c.pointerHotSpot.y) << c.dpi;
    }
}
}  // namespace
