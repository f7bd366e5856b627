// A child process appends, modifies and purges until it is killed at a random instant; the table
// must then open and hold exactly what the child reported as done (give or take the one operation
// that was under way when the kill came).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <map>
#include <set>

#include "store/table_store.h"
#include "store/tests/store_test_support.h"

namespace {

constexpr int kIterations = 200;
constexpr int32_t kFirstChildId = 1000;

struct Report {
    char op;  // 'A' appended, 'M' modified (gen is the new generation), 'D' deleted and purged
    int32_t id;
    int32_t gen;
};

uint32_t NextRandom(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

std::string PayloadOf(int32_t id) { return "record " + std::to_string(id) + std::string(id % 40, '.'); }

std::vector<FieldSpec> CrashFields() {
    return {{"id", FieldType::Int, 20}, {"gen", FieldType::Int, 20}, {"text", FieldType::Text, 64}};
}

void Send(int fd, char op, int32_t id, int32_t gen) {
    const Report r{op, id, gen};
    if (write(fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(4);
}

// Picks a record of the current table and returns its id.
int32_t PickRecord(uint32_t& rng) {
    const int n = 1 + static_cast<int>(NextRandom(rng) % static_cast<uint32_t>(RecordCount()));
    if (!GoToRecord(n)) _exit(5);
    return ReadInt(1);
}

[[noreturn]] void RunChild(const std::string& path, int fd, uint32_t seed) {
    if (!OpenTable(path)) _exit(2);
    uint32_t rng = seed;
    for (int32_t id = kFirstChildId;; ++id) {
        if (!AddRecord({id, int32_t{0}, PayloadOf(id)})) _exit(3);
        Send(fd, 'A', id, 0);
        const uint32_t choice = NextRandom(rng) % 4;
        if (choice == 0) {
            const int32_t target = PickRecord(rng);
            const int32_t gen = ReadInt(2) + 1;
            if (!ModifyRecord({{}, gen})) _exit(6);
            Send(fd, 'M', target, gen);
        } else if (choice == 1 && RecordCount() > 1) {
            const int32_t target = PickRecord(rng);
            if (!DeleteRecord() || !PurgeDeletedRecords()) _exit(7);
            Send(fd, 'D', target, 0);
        }
    }
}

// What the child reported: live records and their generation, and purged ids.
struct Expected {
    std::map<int32_t, int32_t> live;
    std::set<int32_t> purged;

    void Apply(const Report& r) {
        if (r.op == 'A') live[r.id] = 0;
        if (r.op == 'M') live[r.id] = r.gen;
        if (r.op == 'D') {
            live.erase(r.id);
            purged.insert(r.id);
        }
    }
};

// Reads reports until `wanted` have come or the pipe is closed.
void ReadReports(int fd, size_t wanted, std::vector<Report>& reports, std::string& pending) {
    char buffer[4096];
    while (reports.size() < wanted) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        pending.append(buffer, static_cast<size_t>(n));
        while (pending.size() >= sizeof(Report)) {
            Report r{};
            std::memcpy(&r, pending.data(), sizeof r);
            pending.erase(0, sizeof r);
            reports.push_back(r);
        }
    }
}

// Runs one child and kills it; returns the reports it got out before dying.
std::vector<Report> RunAndKill(const std::string& path, uint32_t seed) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        RunChild(path, fds[1], seed);
    }
    close(fds[1]);
    uint32_t rng = seed * 7919u + 1;
    std::vector<Report> reports;
    std::string pending;
    ReadReports(fds[0], NextRandom(rng) % 40, reports, pending);
    usleep(NextRandom(rng) % 400);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "child gave up with exit code " << WEXITSTATUS(status);
    ReadReports(fds[0], SIZE_MAX, reports, pending);
    close(fds[0]);
    return reports;
}

TEST(TableCrashTest, KilledWriterLeavesEveryCompletedOperationInPlace) {
    store_test::TempFolder folder;
    const std::string path = folder.File("crash.zqx");
    int killedInRewrite = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        CloseAllTables();
        ASSERT_TRUE(CreateTable(path, CrashFields()));
        Expected expected;
        ASSERT_TRUE(OpenTable(path));
        for (int32_t id = 1; id <= 5; ++id) {
            ASSERT_TRUE(AddRecord({id, int32_t{0}, PayloadOf(id)}));
            expected.Apply({'A', id, 0});
        }
        CloseTable(path);

        for (const Report& r : RunAndKill(path, static_cast<uint32_t>(iteration) + 1)) expected.Apply(r);
        killedInRewrite += store_test::FileExists(path + ".tmp") ? 1 : 0;

        ASSERT_TRUE(OpenTable(path)) << "iteration " << iteration;
        std::map<int32_t, int32_t> found;
        GoToFirstRecord();
        for (int i = 0; i < RecordCount(); ++i) {
            const int32_t id = ReadInt(1);
            ASSERT_EQ(StoreError(), 0) << "iteration " << iteration << " record " << i + 1;
            EXPECT_EQ(ReadText(3), PayloadOf(id));
            EXPECT_TRUE(found.emplace(id, ReadInt(2)).second) << "duplicate id " << id;
            (void)SkipRecords(1);
        }
        CloseTable(path);

        // Only the operation under way at the kill may or may not have landed.
        int unreported = 0;
        for (const auto& [id, gen] : expected.live) {
            const auto it = found.find(id);
            if (it == found.end()) {
                ++unreported;  // a purge that finished but was not reported
            } else if (it->second != gen) {
                EXPECT_EQ(it->second, gen + 1) << "id " << id;
                ++unreported;  // likewise a modification
            }
        }
        for (const auto& [id, gen] : found) {
            EXPECT_EQ(expected.purged.count(id), 0u) << "purged id " << id << " came back";
            if (expected.live.count(id) == 0 && expected.purged.count(id) == 0) ++unreported;
        }
        EXPECT_LE(unreported, 1) << "iteration " << iteration;
    }
    std::cout << kIterations << " kills, " << killedInRewrite << " of them during a rewrite\n";
}

}  // namespace
