// The skin chooser worked with the real mouse: presets and a picture of the user's own, what the
// windows show and Skin.ini keeps, refused files, a skin file gone by the next start, and closing.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/e2e/framed_app.h"

namespace {
using namespace framed_app;

struct Thumbnail {
    const char* button;
    POINT topLeft;
    const char* image;  // in the run folder's Skin
};
constexpr std::array<Thumbnail, 8> kPresets{{
    {"图形按钮2", {7, 30}, "SkinMgr1.png"},
    {"图形按钮3", {76, 30}, "SkinMgr2.png"},
    {"图形按钮4", {145, 30}, "SkinMgr3.png"},
    {"图形按钮5", {7, 74}, "SkinMgr4.png"},
    {"图形按钮6", {76, 74}, "SkinMgr5.png"},
    {"图形按钮7", {145, 74}, "SkinMgr6.png"},
    {"图形按钮8", {7, 118}, "SkinMgr7.png"},
    {"图形按钮9", {76, 118}, "default.png"},
}};
constexpr POINT kCustomThumbnail{145, 118};
constexpr SIZE kThumbnailSize{68, 43};
// Spots where the skin shows untouched: the main window's title band, the chooser's beside its title.
constexpr POINT kChooserFreeSpot{140, 15};
constexpr POINT kMainFreeSpot{300, 20};
// The control ID that OpenFileDialog waits for inside the "#32770" dialog and that ChooseFile
// writes the path into. The dialog counts as ready only once this field exists, not merely once
// the window does.
constexpr int kFileNameField = 1148;

// Opens in binary mode so no bytes are translated. Returns true only if every byte was written and
// fclose succeeded, so a failure while flushing also fails. An empty string produces an empty
// file, which the Empty case of RefusedPicture relies on.
bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// chooser_ stays null until OpenChooser runs. ShowSkin checks the chooser only after that.
class SkinChooser : public FramedAppTest {
protected:
    void OpenChooser() {
        chooser_ = OpenSkinChooser();
        ASSERT_NE(chooser_, nullptr);
    }
    void ClickThumbnail(POINT topLeft) const {
        ASSERT_TRUE(ClickAt(ScreenPointOf(chooser_, topLeft.x + kThumbnailSize.cx / 2, topLeft.y + kThumbnailSize.cy / 2)));
    }
    // Builds a path under the run folder's Skin, e.g. "SkinMgr1.png" gives run_ /
    // "Skin\\SkinMgr1.png". Tests compare this string for exact equality with the value Skin.ini
    // stores.
    [[nodiscard]] std::string Preset(const char* image) const { return run_ / (std::string("Skin\\") + image); }
    [[nodiscard]] bool ChooserOpen() const { return pelvane_.VisibleWindow(kChooserClass) != nullptr; }
    [[nodiscard]] std::string SkinIniBytes() const { return ReadFileBytes(run_ / "Skin\\Skin.ini"); }

    // Both windows show this skin, the chooser too when it is open.
    [[nodiscard]] bool ShowSkin(const std::string& image) const {
        // Checks two spots on the main window. The chooser is skipped when it was never opened or
        // has since closed, so the same check still works after a click closes it.
        return ShowsSkinAt(main_, image, kFreeBandSpot) && ShowsSkinAt(main_, image, kMainFreeSpot) &&
               (!chooser_ || !::IsWindow(chooser_) || ShowsSkinAt(chooser_, image, kChooserFreeSpot));
    }

    // If no dialog with the file-name field appears within 10 seconds, this returns null. The
    // EXPECT records the failure, and the callers' ASSERT_NE stops the test.
    HWND OpenFileDialog() const {
        ClickThumbnail(kCustomThumbnail);
        HWND dialog = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            dialog = pelvane_.VisibleWindow("#32770");
            return dialog && ::GetDlgItem(dialog, kFileNameField);
        }, 10000));
        return dialog;
    }

    void ChooseFile(const std::string& path) const {
        HWND dialog = OpenFileDialog();
        ASSERT_NE(dialog, nullptr);
        // Filling the field and posting IDOK as a button click stands in for the user. Waiting
        // until the dialog window is gone means every later check sees the program's reaction, not
        // the dialog.
        ASSERT_TRUE(::SetDlgItemTextA(dialog, kFileNameField, path.c_str()));
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    }

    HWND chooser_ = nullptr;
};

TEST_F(SkinChooser, EveryPresetRedrawsTheMainWindowAndTheChooserAtOnceAndIsStored) {
    Start();
    OpenChooser();
    // Waiting for the default skin first makes sure the chooser has painted. Each later wait then
    // detects a real change.
    ASSERT_TRUE(WaitUntil([&] { return ShowSkin(DefaultSkin()); }, 10000));
    for (const Thumbnail& preset : kPresets) {
        ClickThumbnail(preset.topLeft);
        EXPECT_TRUE(WaitUntil([&] { return ShowSkin(Preset(preset.image)); }, 10000))
            << preset.button << ": main shows " << ColourText(WindowPixel(main_, kFreeBandSpot)) << ", chooser "
            << ColourText(WindowPixel(chooser_, kChooserFreeSpot)) << ", the image has "
            << ColourText(ImageFilePixel(Preset(preset.image), kFreeBandSpot));
        // Read only after the screen shows the preset, so the ini is expected to hold that preset
        // by then.
        EXPECT_EQ(SkinIni(run_.Path(), "皮肤文件"), Preset(preset.image)) << preset.button;
        EXPECT_TRUE(ChooserOpen()) << preset.button;
    }
}

TEST_F(SkinChooser, CancellingThePictureDialogChangesNothingAndTheChooserStays) {
    Start();
    OpenChooser();
    // The whole file's bytes are compared, not one key, so any write to Skin.ini counts as a
    // change.
    const std::string before = SkinIniBytes();
    HWND dialog = OpenFileDialog();
    ASSERT_NE(dialog, nullptr);
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    EXPECT_TRUE(ChooserOpen());
    EXPECT_EQ(SkinIniBytes(), before);
    EXPECT_TRUE(WaitUntil([&] { return ShowSkin(DefaultSkin()); }, 10000));
    // Still open and working.
    ClickThumbnail(kPresets[2].topLeft);
    EXPECT_TRUE(WaitUntil([&] { return ShowSkin(Preset(kPresets[2].image)); }, 10000));
}

struct Damage {
    const char* name;
    bool deleted;  // else its bytes are overwritten with garbage
};

class OwnPicture : public SkinChooser, public ::testing::WithParamInterface<Damage> {};

TEST_P(OwnPicture, BecomesTheSkinWithItsFolderRememberedAndTheDefaultReturnsOnceItIsBroken) {
    TempFolder pictures("皮肤图片");
    const std::string picture = pictures / "我的皮肤.png";
    // A copy of a preset, so the chosen picture decodes and its expected look is known.
    ASSERT_TRUE(::CopyFileA(Preset("SkinMgr5.png").c_str(), picture.c_str(), FALSE));
    Start();
    OpenChooser();
    ChooseFile(picture);
    EXPECT_TRUE(WaitUntil([&] { return SkinIni(run_.Path(), "皮肤文件") == picture; }, 10000))
        << SkinIni(run_.Path(), "皮肤文件");
    EXPECT_TRUE(WaitUntil([&] { return SkinIni(run_.Path(), "记录路径") == pictures.Path(); }, 10000))
        << SkinIni(run_.Path(), "记录路径");
    EXPECT_TRUE(WaitUntil([&] { return ShowSkin(picture); }, 10000));
    // Killing the program before damaging the picture means the next Start has to cope with the
    // broken file during start-up.
    pelvane_.Kill();

    if (GetParam().deleted) {
        ASSERT_TRUE(::DeleteFileA(picture.c_str()));
    } else {
        // 4096 bytes of one repeated value, which is not a picture. The file keeps its name, so
        // only its content is broken.
        ASSERT_TRUE(WriteBytes(picture, std::string(4096, '\x5a')));
    }
    Start();
    // Read right after Start with no wait, so the fallback to the default is expected to be in
    // Skin.ini by the time Start returns.
    EXPECT_EQ(SkinIni(run_.Path(), "皮肤文件"), DefaultSkin());
    EXPECT_TRUE(WaitUntil([&] { return ShowsSkinAt(main_, DefaultSkin(), kFreeBandSpot); }, 10000));
}

// The name generator makes the instances end in Deleted and Garbage.
INSTANTIATE_TEST_SUITE_P(Damages, OwnPicture,
                         ::testing::Values(Damage{"Deleted", true}, Damage{"Garbage", false}),
                         [](const auto& test) { return std::string(test.param.name); });

enum class RefusedKind { Text, Empty, TooLarge };
struct Refused {
    const char* name;
    RefusedKind kind;
};

class RefusedPicture : public SkinChooser, public ::testing::WithParamInterface<Refused> {
protected:
    [[nodiscard]] std::string Bytes() const {
        switch (GetParam().kind) {
        case RefusedKind::Text:
            // Text bytes saved under a .png name.
            return "这不是图片，只是改了扩展名的文字。\r\n";
        case RefusedKind::Empty:
            return {};
        case RefusedKind::TooLarge: {
            // A picture that decodes, padded past the 20 MB a skin may have.
            std::string bytes = ReadFileBytes(Preset("SkinMgr1.png"));
            // Keeps the decodable bytes at the front and pads with zeros to 20 * 1024 * 1024 + 1 =
            // 20,971,521 bytes, one byte past the limit.
            bytes.resize(20 * 1024 * 1024 + 1, '\0');
            return bytes;
        }
        }
        // Not reached for the three listed kinds. It keeps every path returning a value.
        return {};
    }
};

TEST_P(RefusedPicture, ShowsAMessageAndChangesNothing) {
    TempFolder pictures("皮肤图片");
    const std::string picture = pictures / "不是图片.png";
    ASSERT_TRUE(WriteBytes(picture, Bytes()));
    Start();
    OpenChooser();
    const std::string before = SkinIniBytes();
    ChooseFile(picture);
    HWND box = pelvane_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), "温馨提示：");
    // Checked both while the message box is up and after it is dismissed, so neither showing nor
    // closing the message may write Skin.ini.
    EXPECT_EQ(SkinIniBytes(), before);
    PressButton(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return pelvane_.MessageBoxWindow() == nullptr; }, 10000));
    EXPECT_EQ(SkinIniBytes(), before);
    EXPECT_TRUE(ChooserOpen()) << "its own message box does not close the chooser";
    EXPECT_TRUE(WaitUntil([&] { return ShowSkin(DefaultSkin()); }, 10000))
        << "main shows " << ColourText(WindowPixel(main_, kFreeBandSpot)) << " and "
        << ColourText(WindowPixel(main_, kMainFreeSpot)) << ", chooser " << ColourText(WindowPixel(chooser_, kChooserFreeSpot));
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedPicture,
                         ::testing::Values(Refused{"Text", RefusedKind::Text}, Refused{"Empty", RefusedKind::Empty},
                                           Refused{"TooLarge", RefusedKind::TooLarge}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SkinChooser, AClickElsewhereClosesTheChooser) {
    Start();
    OpenChooser();
    ClickMain(kMainFreeSpot);
    EXPECT_TRUE(WaitUntil([&] { return !ChooserOpen(); }, 10000));
    EXPECT_TRUE(::IsWindowVisible(main_));
}

TEST_F(SkinChooser, ItsOwnCloseButtonClosesTheChooser) {
    Start();
    OpenChooser();
    // The expected 193 is 221 less 8 less 20. This pins TitleButtonCentre for the chooser's width
    // before the next click relies on it.
    EXPECT_EQ(TitleButtonCentre(kChooserSize.cx, 0).x, 221 - 8 - 20);
    ClickTitleButton(chooser_, 0);
    EXPECT_TRUE(WaitUntil([&] { return !ChooserOpen(); }, 10000));
    EXPECT_TRUE(::IsWindowVisible(main_));
    EXPECT_TRUE(pelvane_.Running());
}

// A preset that is missing (a copy of the program alone) or does not decode: an empty slot, and a
// click on it says so while the chooser stays open and usable.
struct BrokenPreset {
    const char* name;
    bool missing;
};

class BrokenPresetTest : public SkinChooser, public ::testing::WithParamInterface<BrokenPreset> {
protected:
    // Whether the slot shows nothing but the skin under it, over a grid of its points.
    [[nodiscard]] bool SlotShowsOnlyTheSkin(const Thumbnail& slot) const {
        // Samples every 8 pixels starting at 2: x = 2, 10, …, 66 and y = 2, 10, …, 42, which is 9
        // × 6 = 54 points. The first point that shows anything other than the default skin ends
        // the check with false.
        for (int y = 2; y < kThumbnailSize.cy; y += 8) {
            for (int x = 2; x < kThumbnailSize.cx; x += 8) {
                if (!ShowsSkinAt(chooser_, DefaultSkin(), {slot.topLeft.x + x, slot.topLeft.y + y})) return false;
            }
        }
        return true;
    }
};

TEST_P(BrokenPresetTest, ShowsAnEmptySlotAndAClickSaysSoWithTheChooserStayingOpen) {
    // The third preset (SkinMgr3.png) is broken, and the fifth (SkinMgr5.png) stays intact as the
    // control.
    const Thumbnail& broken = kPresets[2];
    const Thumbnail& good = kPresets[4];
    if (GetParam().missing) {
        ASSERT_TRUE(::DeleteFileA(Preset(broken.image).c_str()));
    } else {
        // Starts with the PNG signature so the file looks like a PNG, but the rest cannot be
        // decoded.
        ASSERT_TRUE(WriteBytes(Preset(broken.image), "\x89PNG\r\n\x1a\n but nothing a decoder can use"));
    }
    Start();
    OpenChooser();
    // Waiting for the good slot to show its picture first proves the thumbnails have been drawn.
    // Without it, the broken-slot check could pass only because nothing was painted yet.
    EXPECT_TRUE(WaitUntil([&] { return !SlotShowsOnlyTheSkin(good); }, 5000)) << "a usable preset shows its picture";
    EXPECT_TRUE(SlotShowsOnlyTheSkin(broken)) << "an empty slot";
    const std::string before = SkinIniBytes();

    ClickThumbnail(broken.topLeft);
    HWND box = pelvane_.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), "温馨提示：");
    EXPECT_NE(MessageBoxText(box).find("不是可以使用的图片"), std::string::npos) << MessageBoxText(box);
    EXPECT_TRUE(ChooserOpen()) << "the message does not close the chooser";
    PressButton(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return pelvane_.MessageBoxWindow() == nullptr; }, 10000));
    EXPECT_EQ(SkinIniBytes(), before);
    ASSERT_TRUE(ChooserOpen()) << "nor does closing it";

    // A click on a working preset after the message shows the chooser still takes clicks.
    ClickThumbnail(good.topLeft);
    EXPECT_TRUE(WaitUntil([&] { return ShowSkin(Preset(good.image)); }, 10000)) << "the chooser is still usable";
}

// Instances are named Missing and Damaged.
INSTANTIATE_TEST_SUITE_P(Presets, BrokenPresetTest,
                         ::testing::Values(BrokenPreset{"Missing", true}, BrokenPreset{"Damaged", false}),
                         [](const auto& test) { return std::string(test.param.name); });
}  // namespace
