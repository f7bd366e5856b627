// A log viewer run for real in this process, with a monitor's action while it shows.
#include "logs/log_viewer.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "logs/activity_log.h"
#include "logs/tests/log_folder_test.h"
#include "store/table_store.h"
#include "toolkit/files.h"
#include "toolkit/run_folder.h"
#include "toolkit/settings_file.h"

namespace {
// Column 0 is the first column. Text longer than 599 characters is cut.
std::string Cell(HWND list, int row, int column) {
    char text[600] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// What a step sees of the open viewer; the step runs from a timer inside the viewer's own loop.
std::function<void(HWND window, HWND list)> g_step;

// The timer has no window, so it fires in the viewer's own message loop on this thread. Until the
// viewer shows, it returns and fires again 10 ms later. Once it shows, the timer is killed so the
// step runs once, and WM_CLOSE lets RunLogViewer return.
void CALLBACK OnTick(HWND, UINT, UINT_PTR id, DWORD) {
    HWND window = ::FindWindowA(LogViewerClass(LogKind::Process), nullptr);
    if (!window || !::IsWindowVisible(window)) return;
    ::KillTimer(nullptr, id);
    HWND list = ::FindWindowExA(window, nullptr, WC_LISTVIEWA, nullptr);
    g_step(window, list);
    ::PostMessageA(window, WM_CLOSE, 0, 0);
}

class LogViewerTest : public LogFolderTest {
protected:
    // Opens the process log's viewer and runs `step` in it once it shows.
    void View(std::function<void(HWND window, HWND list)> step) {
        // Kept global because a timer callback carries no context of its own.
        g_step = std::move(step);
        ::SetTimer(nullptr, 0, 10, &OnTick);
        // Blocks until the viewer closes, and the timer fires only because the viewer pumps
        // messages meanwhile.
        ASSERT_TRUE(RunLogViewer(LogKind::Process, nullptr, count_, {}));
    }

};

TEST_F(LogViewerTest, AnActionWhileTheViewerShowsIsLoggedAndListedTheNextTime) {
    CountAction(LogKind::Process, count_, "一", "a.exe");
    CountAction(LogKind::Process, count_, "二", "b.exe");
    bool ran = false;
    View([&](HWND, HWND list) {
        ran = true;
        // A failed ASSERT inside the step leaves only the lambda, and OnTick still closes the
        // viewer.
        ASSERT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_EQ(Cell(list, 0, 1), "二");
        // A monitor's tick meanwhile: counted and logged, and the list still reads as it was filled.
        CountAction(LogKind::Process, count_, "三", "c.exe");
        // The list keeps its rows as filled, while the count reaches 3 as checked after the viewer
        // closes.
        EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_EQ(Cell(list, 0, 1), "二");
        EXPECT_EQ(Cell(list, 1, 1), "一");
        EXPECT_EQ(Cell(list, 1, 2), "a.exe");
    });
    // Fails if the viewer closed without the step ever running.
    ASSERT_TRUE(ran);
    EXPECT_EQ(ReadSetting("记录数量", "进程数量"), "3");

    ran = false;
    View([&](HWND, HWND list) {
        ran = true;
        ASSERT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
        EXPECT_EQ(Cell(list, 0, 1), "三");
        EXPECT_EQ(Cell(list, 0, 2), "c.exe");
        EXPECT_EQ(Cell(list, 2, 1), "一");
    });
    ASSERT_TRUE(ran);
}

TEST_F(LogViewerTest, ClearingEmptiesTheListAndAnActionAfterItIsListedTheNextTime) {
    // Records come newest first: with 200 records, row 199 holds 旧0 and row 70 holds 旧(199 − 70) =
    // 旧129.
    for (int i = 0; i < 200; ++i) CountAction(LogKind::Process, count_, "旧" + std::to_string(i), "old.exe");
    bool ran = false;
    View([&](HWND window, HWND list) {
        ran = true;
        ASSERT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 200);
        EXPECT_EQ(Cell(list, 199, 1), "旧0") << "the oldest record last";
        EXPECT_EQ(Cell(list, 70, 1), "旧129");
        HWND button = ::FindWindowExA(window, nullptr, WC_BUTTONA, "清空日志");
        ASSERT_NE(button, nullptr);
        ::SendMessageA(button, BM_CLICK, 0, 0);
        EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
        EXPECT_EQ(Label(), "0");
        CountAction(LogKind::Process, count_, "新", "new.exe");
        EXPECT_EQ(Label(), "1");
    });
    ASSERT_TRUE(ran);
    View([&](HWND, HWND list) {
        ASSERT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);
        EXPECT_EQ(Cell(list, 0, 1), "新");
    });
}
}  // namespace
