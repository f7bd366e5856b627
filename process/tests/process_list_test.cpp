// Listing and ending processes under Wine, with helper processes copied under the names a rule uses.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "process/process_list.h"
#include "tests/helpers/helper_process.h"

namespace {

// Returns the text after the last backslash of this program's path, e.g. "C:\t\run.exe" gives
// "run.exe"; with no backslash, npos + 1 wraps to 0 and the whole path comes back.
std::string OwnImageName() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    const std::string full = path;
    return full.substr(full.find_last_of('\\') + 1);
}

// Linear search by process id. The returned pointer points into `processes`, so it is valid only
// while that vector lives, and it is nullptr when the id is absent.
const ProcessInfo* Find(const std::vector<ProcessInfo>& processes, DWORD id) {
    const auto found = std::find_if(processes.begin(), processes.end(),
                                    [id](const ProcessInfo& process) { return process.processId == id; });
    return found == processes.end() ? nullptr : &*found;
}

TEST(ListProcesses, ReportsEachProcessWithItsImageNameAndParent) {
    TempFolder folder;
    HelperProcess player;
    ASSERT_TRUE(player.Start("--stay", CopyWindowMaker(folder.Path(), "播放器Player.exe")));
    // The snapshot is taken after the helper starts, so the child must appear in it with its
    // non-ASCII copied image name kept byte for byte and with this process as its parent.
    const std::vector<ProcessInfo> processes = ListProcesses();
    const ProcessInfo* self = Find(processes, ::GetCurrentProcessId());
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->imageName, OwnImageName());
    EXPECT_GE(self->threadCount, 1u);
    const ProcessInfo* child = Find(processes, player.Id());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->imageName, "播放器Player.exe");
    EXPECT_EQ(child->parentProcessId, ::GetCurrentProcessId());
}

// None of these match: the empty name, an unknown name, and "bystander", which is only the stem of
// the running "bystander.exe". Names are compared whole, not by prefix.
TEST(TerminateProcessByName, EmptyOrUnknownNamesEndNothing) {
    TempFolder folder;
    HelperProcess bystander;
    ASSERT_TRUE(bystander.Start("--stay --window --title 旁观者", CopyWindowMaker(folder.Path(), "bystander.exe")));
    EXPECT_FALSE(TerminateProcessByName(""));
    EXPECT_FALSE(TerminateProcessByName("no-such-program.exe"));
    EXPECT_FALSE(TerminateProcessByName("bystander"));
    EXPECT_TRUE(bystander.Running());
}

TEST(TerminateProcessByName, OfTwoProcessesOfOneNameEndsTheFirstInSnapshotOrder) {
    TempFolder folder;
    const std::string exe = CopyWindowMaker(folder.Path(), "player.exe");
    HelperProcess first;
    HelperProcess second;
    ASSERT_TRUE(first.Start("--stay", exe));
    ASSERT_TRUE(second.Start("--stay", exe));
    // Whichever of the two ids comes first in the snapshot's order is the one the call is expected
    // to end.
    DWORD expected = 0;
    for (const ProcessInfo& process : ListProcesses()) {
        if (process.processId == first.Id() || process.processId == second.Id()) {
            expected = process.processId;
            break;
        }
    }
    ASSERT_TRUE(TerminateProcessByName("player.exe"));
    const HelperProcess& ended = expected == first.Id() ? first : second;
    const HelperProcess& left = expected == first.Id() ? second : first;
    EXPECT_TRUE(ended.WaitForExit(5000));
    EXPECT_TRUE(left.Running());
}

// The owner helper runs from its own image, not from a copy named player.exe. Its window titled
// player.exe still makes it the one ended, while the process really named player.exe keeps
// running.
TEST(TerminateProcessByName, AWindowTitledLikeTheNameEndsItsOwnerFirst) {
    TempFolder folder;
    HelperProcess named;
    ASSERT_TRUE(named.Start("--stay", CopyWindowMaker(folder.Path(), "player.exe")));
    HelperProcess owner;
    ASSERT_TRUE(owner.Start("--window --title player.exe"));
    ASSERT_TRUE(TerminateProcessByName("player.exe"));
    EXPECT_TRUE(owner.WaitForExit(5000));
    EXPECT_TRUE(named.Running());
}

TEST(TerminateProcessByName, ImageNamesCompareIgnoringAsciiCase) {
    TempFolder folder;
    HelperProcess updater;
    ASSERT_TRUE(updater.Start("--stay", CopyWindowMaker(folder.Path(), "updater.exe")));
    ASSERT_TRUE(TerminateProcessByName("UPDATER.EXE"));
    EXPECT_TRUE(updater.WaitForExit(5000));
}

// Both this program's image name and the title of a window it owns are refused, so the call
// returns false rather than ending the test itself.
TEST(TerminateProcessByName, NeverEndsThisProgram) {
    EXPECT_FALSE(TerminateProcessByName(OwnImageName()));
    WindowHandle own(::CreateWindowExA(0, "STATIC", "自己的窗口", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                       nullptr));
    ASSERT_TRUE(own);
    EXPECT_FALSE(TerminateProcessByName("自己的窗口"));
}

}  // namespace
