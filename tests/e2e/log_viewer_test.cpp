// The log viewers, opened from the main window's count labels as a user would and read from outside.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logs/log_tables.h"
#include "logs/log_viewer.h"
#include "store/table_store.h"
#include "tests/e2e/layout_probe.h"
#include "tests/e2e/pelvane_process.h"
#include "tests/helpers/wait_until.h"
#include "windows/form_builder.h"
#include "windows/main_window_layout.h"

namespace {
// Ties each log kind to the main window label that opens it and to its tray menu caption.
struct Viewer {
    LogKind kind;
    const char* countLabel;
    const char* trayItem;
};
constexpr Viewer kViewers[] = {
    {LogKind::Popup, "弹窗关闭数量_标签", "关闭弹窗日志"},
    {LogKind::Process, "进程关闭数量_标签", "关闭进程日志"},
    {LogKind::HomePage, "已保护主页数量_标签", "保护主页日志"},
    {LogKind::WebPage, "已关闭网页数量_标签", "关闭网页日志"},
};

// The command id the main window gives a tray menu item: the builder numbers the layout's menu
// items in order, so a copy built here numbers them alike.
UINT TrayItemId(const char* caption) {
    // A hidden popup built here carries a copy of the main layout, only so its menu ids can be
    // read.
    const WindowHandle window(
        ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    BuiltForm form;
    if (!window || !BuildForm(window.Get(), MainWindowLayout(), form)) return 0;
    // Returns 0 when the build fails or the caption is missing, which OpenFromTray reports.
    return form.MenuItemId("托盘菜单", caption);
}

// The list's item count is a plain number, so it can be asked across processes without shared
// memory.
int RowCount(HWND list) { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

// A cell of a list in another process: the item and its text buffer live in that process.
std::string RemoteCell(DWORD processId, HWND list, int row, int column) {
    const KernelHandle process(
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (!process) return "<no process>";
    constexpr int kTextBytes = 1024;
    // LVM_GETITEMTEXTA needs an item and a buffer at addresses valid in the list's process. Both
    // are placed in one block there, the text right after the item.
    auto* remote = static_cast<char*>(
        ::VirtualAllocEx(process.Get(), nullptr, sizeof(LVITEMA) + kTextBytes, MEM_COMMIT, PAGE_READWRITE));
    if (!remote) return "<no memory>";
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = remote + sizeof(LVITEMA);
    item.cchTextMax = kTextBytes;
    std::string text(kTextBytes, '\0');
    SIZE_T moved = 0;
    if (::WriteProcessMemory(process.Get(), remote, &item, sizeof item, &moved)) {
        ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote));
        (void)::ReadProcessMemory(process.Get(), remote + sizeof(LVITEMA), text.data(), text.size(), &moved);
    }
    ::VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
    // c_str() cuts the text at its first NUL, dropping the rest of the 1024 bytes. The
    // angle-bracket failure strings never equal a real cell.
    return text.c_str();
}

std::string CounterKey(const std::string& runFolder, LogKind kind) {
    char value[64] = {};
    ::GetPrivateProfileStringA("记录数量", LogOf(kind).counterKey, "<missing>", value, sizeof value,
                               (runFolder + "\\config\\config.ini").c_str());
    return value;
}

class LogViewerTest : public ::testing::Test {
protected:
    // Each test starts the program fresh in its own run folder, and records are added from outside
    // while it runs.
    void SetUp() override {
        ASSERT_TRUE(pelvane_.Start(run_.Path()));
        main_ = pelvane_.WaitForStartUp();
        ASSERT_NE(main_, nullptr);
    }

    std::string LogPath(LogKind kind) const { return run_.Path() + LogOf(kind).file; }

    // The table is opened by this test process and closed again after the adds, so the viewer
    // opened next reads the records.
    void AddRecords(LogKind kind, const std::vector<std::vector<std::string>>& records) {
        ASSERT_TRUE(OpenTable(LogPath(kind)));
        for (const auto& record : records) {
            std::vector<FieldValue> values(record.begin(), record.end());
            ASSERT_TRUE(AddRecord(values));
        }
        CloseTable(LogPath(kind));
    }

    // Returns -1 when the table cannot be opened, which never equals an expected count.
    int StoredRecords(LogKind kind) {
        if (!OpenTable(LogPath(kind))) return -1;
        const int count = RecordCount();
        CloseTable(LogPath(kind));
        return count;
    }

    // Chooses the viewer's item of the tray menu, as the menu reports the choice.
    HWND OpenFromTray(const Viewer& viewer) {
        const UINT id = TrayItemId(viewer.trayItem);
        EXPECT_NE(id, 0u) << viewer.trayItem;
        ::PostMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        HWND window = nullptr;
        EXPECT_TRUE(
            WaitUntil([&] { return (window = pelvane_.VisibleWindow(LogViewerClass(viewer.kind))) != nullptr; }, 5000))
            << viewer.trayItem;
        return window;
    }

    HWND CountLabel(const Viewer& viewer) const { return ControlAt(main_, MainWindowLayout(), viewer.countLabel); }

    // Releases the left button over the count label, and waits for the viewer.
    HWND Open(const Viewer& viewer) {
        HWND label = CountLabel(viewer);
        EXPECT_NE(label, nullptr);
        ::PostMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::PostMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        HWND window = nullptr;
        EXPECT_TRUE(
            WaitUntil([&] { return (window = pelvane_.VisibleWindow(LogViewerClass(viewer.kind))) != nullptr; }, 5000))
            << viewer.countLabel;
        return window;
    }

    void Close(const Viewer& viewer, HWND window) {
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitUntil([&] { return pelvane_.VisibleWindow(LogViewerClass(viewer.kind)) == nullptr; }, 5000));
        // The main window being enabled again shows the modal viewer has let go of it.
        EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(main_) != FALSE; }, 5000));
    }

    // The list is found through the kind's own viewer layout and list name.
    HWND List(LogKind kind, HWND window) const { return ControlAt(window, LogViewerLayout(kind), LogViewerList(kind)); }

    TempFolder run_;
    PelvaneProcess pelvane_;
    HWND main_ = nullptr;
};

// One test covers the order shown, then clearing the log, the count label and the stored counter,
// then reopening.
TEST_F(LogViewerTest, ThreeRecordsAreListedNewestFirstAndClearingEmptiesLogListAndCount) {
    const Viewer& popup = kViewers[0];
    AddRecords(LogKind::Popup, {{"2013年5月11日9时5分7秒", "第一个", "关闭"},
                                {"2013年5月11日9时5分", "", "隐藏"},
                                {"2013年5月11日", "第三个", "关闭"}});
    ::SetWindowTextA(CountLabel(popup), "3");  // as the monitor would have left it

    HWND window = Open(popup);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(main_)) << "modal over the main window";
    HWND list = List(LogKind::Popup, window);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(RowCount(list), 3);
    // The rows are shown in reverse of the order they were added, so the last record added is row
    // 0.
    const std::vector<std::vector<std::string>> shown = {{"2013年5月11日", "第三个", "关闭"},
                                                         {"2013年5月11日9时5分", "", "隐藏"},
                                                         {"2013年5月11日9时5分7秒", "第一个", "关闭"}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(RemoteCell(pelvane_.Id(), list, row, column), shown[row][column]) << row << "," << column;
        }
    }

    ::PostMessageA(ControlAt(window, LogViewerLayout(LogKind::Popup), "清空日志_按钮"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return RowCount(list) == 0; }, 5000)) << "the list is emptied";
    EXPECT_TRUE(WaitUntil([&] { return WindowText(CountLabel(popup)) == "0"; }, 5000));
    // Clearing also resets the popup counter in config.ini to "0".
    EXPECT_EQ(CounterKey(run_.Path(), LogKind::Popup), "0");
    EXPECT_NE(pelvane_.VisibleWindow(LogViewerClass(LogKind::Popup)), nullptr) << "the window stays open";
    Close(popup, window);
    // The table itself holds no records once the viewer has closed.
    EXPECT_EQ(StoredRecords(LogKind::Popup), 0);

    window = Open(popup);
    ASSERT_NE(window, nullptr);
    // Reopening reads the emptied table and shows no rows.
    EXPECT_EQ(RowCount(List(LogKind::Popup, window)), 0) << "reopened after the clear";
    Close(popup, window);
}

TEST_F(LogViewerTest, EachCountLabelOpensItsViewerModallyAndAnEmptyLogShowsNoRows) {
    // Only the home-page log gets a record, so the other three kinds must open with no rows.
    AddRecords(LogKind::HomePage, {{"2013年5月11日9时", "http://changed.example/"}});
    for (const Viewer& viewer : kViewers) {
        HWND window = Open(viewer);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(::IsWindowEnabled(main_)) << viewer.countLabel;
        HWND list = List(viewer.kind, window);
        ASSERT_NE(list, nullptr) << viewer.countLabel;
        if (viewer.kind == LogKind::HomePage) {
            ASSERT_EQ(RowCount(list), 1);
            EXPECT_EQ(RemoteCell(pelvane_.Id(), list, 0, 0), "2013年5月11日9时");
            EXPECT_EQ(RemoteCell(pelvane_.Id(), list, 0, 1), "http://changed.example/");
        } else {
            EXPECT_EQ(RowCount(list), 0) << viewer.countLabel;
        }
        // Each viewer is closed before the next opens, so one modal viewer never sits over
        // another.
        Close(viewer, window);
    }
}
TEST_F(LogViewerTest, EachTrayMenuLogItemOpensItsViewerModally) {
    // Two web-page records are added, and row 0 must show the second one, newest first.
    AddRecords(LogKind::WebPage, {{"2013年5月11日9时", "广告页", "关闭"}, {"2013年5月11日10时", "弹出页", "关闭"}});
    for (const Viewer& viewer : kViewers) {
        HWND window = OpenFromTray(viewer);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(::IsWindowEnabled(main_)) << viewer.trayItem;
        if (viewer.kind == LogKind::WebPage) {
            HWND list = List(viewer.kind, window);
            ASSERT_EQ(RowCount(list), 2);
            // Column 1 of row 0 is the second record's page name.
            EXPECT_EQ(RemoteCell(pelvane_.Id(), list, 0, 1), "弹出页");
        }
        Close(viewer, window);
    }
}
}  // namespace
