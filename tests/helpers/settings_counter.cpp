// Counts as fast as it can into "\config\config.ini" beside it, one WriteSetting per step, the way
// a monitor bumps its counter; a test ends it with TerminateProcess at a random moment.
//
//   settings_counter.exe --ready EVENT
//
// The named event is signalled once the first count is stored, so a kill always comes after at
// least one write (HelperProcess starts it that way).
#include <windows.h>

#include <cstring>
#include <string>

#include "toolkit/handles.h"
#include "toolkit/number_text.h"
#include "toolkit/settings_file.h"

namespace {
constexpr char kCounterKey[] = "窗口数量";
}

int main(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "--ready") != 0) return 2;
    const KernelHandle ready(::OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]));
    if (!ready) return 3;
    long long count = LeadingNumber(ReadSetting(setting::kCounts, kCounterKey));
    bool signalled = false;
    for (;;) {
        if (WriteSetting(setting::kCounts, kCounterKey, std::to_string(++count)) && !signalled) {
            ::SetEvent(ready.Get());
            signalled = true;
        }
    }
}
