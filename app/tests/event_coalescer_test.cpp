// The extra passes events may cause: soon after the first event, one per monitor at a time, and
// at least 50 ms apart however many events arrive.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "app/event_coalescer.h"

namespace {
TEST(EventCoalescer, TheFirstEventRunsAPassAfterTheSettleDelayAndLaterOnesWait) {
    EventCoalescer coalescer;
    EXPECT_EQ(coalescer.MarkDue(0, 1000), EventCoalescer::kSettleMs);
    EXPECT_EQ(coalescer.MarkDue(0, 1001), std::nullopt) << "already due";
    EXPECT_EQ(coalescer.MarkDue(1, 1001), EventCoalescer::kSettleMs) << "each monitor on its own";
    coalescer.PassRan(0, 1020);
    EXPECT_EQ(coalescer.MarkDue(0, 1025), 45) << "50 ms after the last pass";
    coalescer.PassRan(0, 1070);
    EXPECT_EQ(coalescer.MarkDue(0, 2000), EventCoalescer::kSettleMs) << "long after: only the settle delay";
}

// A storm of events, one a millisecond for a second, with each pass run when it falls due.
TEST(EventCoalescer, AStormGivesAtMostOnePassPer50Ms) {
    EventCoalescer coalescer;
    std::int64_t dueAt = -1;  // no pass due
    int passes = 0;
    std::int64_t lastPass = -1000;
    for (std::int64_t now = 0; now < 1000; ++now) {
        if (dueAt >= 0 && now >= dueAt) {
            EXPECT_GE(now - lastPass, EventCoalescer::kMinimumGapMs);
            coalescer.PassRan(0, now);
            lastPass = now;
            ++passes;
            dueAt = -1;
        }
        if (const std::optional<std::int64_t> delay = coalescer.MarkDue(0, now)) dueAt = now + *delay;
    }
    EXPECT_GE(passes, 15);
    EXPECT_LE(passes, 20);
}

TEST(EventCoalescer, AFewWindowsAreCheckedAtOnceAndABurstWaitsForThePass) {
    EventCoalescer coalescer;
    for (int i = 0; i < EventCoalescer::kChecksPerGap; ++i) EXPECT_TRUE(coalescer.MayCheckAtOnce(0, 1000 + i));
    EXPECT_FALSE(coalescer.MayCheckAtOnce(0, 1010)) << "a burst";
    EXPECT_TRUE(coalescer.MayCheckAtOnce(1, 1010)) << "each monitor on its own";
    EXPECT_EQ(coalescer.MarkDue(0, 1010), EventCoalescer::kSettleMs);
    EXPECT_TRUE(coalescer.MayCheckAtOnce(0, 1050)) << "50 ms later, even with a pass due";
    coalescer.PassRan(0, 1060);
    EXPECT_TRUE(coalescer.MayCheckAtOnce(0, 1061));
}

// A storm of events, one a millisecond for a second: checks at once stay a few per 50 ms.
TEST(EventCoalescer, AStormGivesAFewChecksPer50Ms) {
    EventCoalescer coalescer;
    std::int64_t dueAt = -1;
    int checks = 0;
    for (std::int64_t now = 0; now < 1000; ++now) {
        if (dueAt >= 0 && now >= dueAt) {
            coalescer.PassRan(0, now);
            dueAt = -1;
        }
        if (coalescer.MayCheckAtOnce(0, now)) {
            ++checks;
        } else if (const std::optional<std::int64_t> delay = coalescer.MarkDue(0, now)) {
            dueAt = now + *delay;
        }
    }
    EXPECT_LE(checks, 20 * EventCoalescer::kChecksPerGap);
    EXPECT_GE(checks, EventCoalescer::kChecksPerGap);
}

TEST(EventCoalescer, ACancelledPassCanBeDueAgainAndUnknownMonitorsAreIgnored) {
    EventCoalescer coalescer;
    ASSERT_TRUE(coalescer.MarkDue(2, 0));
    coalescer.Cancel(2);
    EXPECT_TRUE(coalescer.MarkDue(2, 1));
    EXPECT_EQ(coalescer.MarkDue(4, 0), std::nullopt);
    EXPECT_EQ(coalescer.MarkDue(-1, 0), std::nullopt);
}
}  // namespace
