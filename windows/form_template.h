#pragma once
// A window's layout as plain data: its controls in creation order, with the names the behaviour
// code refers to them by, and its popup menus. BuildForm (form_builder.h) turns one into windows.
// No <windows.h> here: layouts are plain data that build natively too.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Both label kinds show the window background behind their text: in a skinned window an opaque
// label would cut a box out of the skin.
enum class ControlKind {
    Label,             // 标签
    TransparentLabel,  // 透明标签
    Button,            // 按钮
    ImageButton,       // 图形按钮: a picture, another picture while the mouse is over it
    CheckBox,          // 选择框
    RadioButton,       // 单选框
    ComboBox,          // 组合框: a drop-down list
    EditBox,           // 编辑框
    PictureBox,        // 图片框
    Shape,             // 外形框: a drawn rectangle or 1-pixel line
    GroupBox,          // 分组框: controls naming it as parent sit inside its frame
    ListView,          // 超级列表框: report view, whole rows selected
    Tab,               // 高级选择夹: its pages are parents for other controls
    Panel,             // 面板: an empty child window that the window's code fills with its own window
    Timer,             // 时钟: no window, only an id for SetTimer
    CommonDialog,      // 通用对话框: no window; the code that opens a file dialog reads its row
};

// Group boxes and shapes (a rule editor's client panel) hold the controls that name them as parent:
// those controls sit on the same window, placed relative to their container.
constexpr bool CanHoldControls(ControlKind kind) { return kind == ControlKind::GroupBox || kind == ControlKind::Shape; }

enum class ControlCursor { Default, Hand };

// A COLORREF value (0x00BBGGRR), spelled without <windows.h>.
using Colour = std::uint32_t;
constexpr Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<Colour>(r) | static_cast<Colour>(g) << 8 | static_cast<Colour>(b) << 16;
}

struct ListColumn {
    std::string title;
    int width = 0;
};

struct TabPage {
    std::string name;  // what controls on the page give as their parent
    std::string caption;
};

struct ControlSpec {
    std::string name;    // unique in the window
    ControlKind kind = ControlKind::Label;
    std::string parent;  // empty: the window; else a tab page, a group box or a shape
    int left = 0;        // relative to the parent's client area
    int top = 0;
    int width = 0;
    int height = 0;
    std::string caption;
    bool visible = true;
    ControlCursor cursor = ControlCursor::Default;
    bool clickable = false;  // labels: report clicks as STN_CLICKED, and the release as kFormMouseMessage
    int fontPoints = 0;      // 0: the window's font
    bool bold = false;
    std::optional<Colour> textColour;
    std::string image;       // image buttons and picture boxes (names from WindowImageBytes)
    std::string hoverImage;  // image buttons: shown while the mouse is over the button
    std::vector<std::string> items;    // combo boxes
    std::vector<ListColumn> columns;   // list views
    bool ownerData = false;  // list views: the window asks for the rows it shows (LVN_GETDISPINFO)
    std::vector<TabPage> pages;        // tab controls
    bool multiLine = false;  // edit boxes
    bool readOnly = false;   // edit boxes
    std::string fileFilter;        // common dialogs: "(*.zqx)|*.zqx"
    std::string defaultExtension;  // common dialogs, without the dot
};

// One menu item; a caption of "-" is a separator. Items one level deeper than the item before
// them form its submenu.
struct MenuItemSpec {
    std::string caption;
    int level = 0;
};

struct MenuSpec {
    std::string name;
    std::vector<MenuItemSpec> items;
};

struct FormTemplate {
    int clientWidth = 0;
    int clientHeight = 0;
    std::string caption;
    std::vector<ControlSpec> controls;
    std::vector<MenuSpec> menus;
};

inline constexpr char kMenuSeparator[] = "-";

// Names unique (pages included), every parent a page, group box or shape of the same template and no
// containment loop, menu levels stepping down at most one at a time.
[[nodiscard]] bool IsValidFormTemplate(const FormTemplate& form);
