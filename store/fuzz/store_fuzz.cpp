// Feeds arbitrary bytes to the store as a table file: opening, reading and one append (which
// repairs damage) must never crash, hang or allocate more than the input justifies, and the table
// must open whole after the append.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/crc32.h"
#include "store/store_errors.h"
#include "store/table_format.h"
#include "store/table_store.h"

namespace {

uint32_t GetU32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

void PutCrc(std::vector<uint8_t>& b, size_t at, uint32_t crc) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(crc >> (8 * i));
}

// The mutator cannot keep CRCs right; fixing them lets mutated lengths, counts and values reach
// the checks behind the checksums.
std::vector<uint8_t> Resealed(const uint8_t* data, size_t size) {
    std::vector<uint8_t> b(data, data + size);
    if (size < 16) return b;
    const size_t header = GetU32(b, 12);
    if (header < 8 || header > size) return b;
    PutCrc(b, header - 4, store::Crc32(b.data(), header - 4));
    for (size_t slot = header; slot <= header + store::kSlotBytes; slot += store::kSlotBytes) {
        if (slot + store::kSlotBytes > size) return b;
        PutCrc(b, slot + store::kSlotBytes - 4, store::Crc32(b.data() + slot, store::kSlotBytes - 4));
    }
    size_t at = header + 2 * store::kSlotBytes;
    while (size - at >= store::kRecordHeadBytes) {
        const uint32_t payload = GetU32(b, at);
        if (size - at - store::kRecordHeadBytes < payload) break;
        const uint32_t crc =
            store::Crc32Update(store::Crc32(b.data() + at, 4), b.data() + at + store::kRecordHeadBytes, payload);
        PutCrc(b, at + 4, crc);
        at += store::kRecordHeadBytes + payload;
    }
    return b;
}

void RemoveFuzzFiles();

// In memory where there is such a folder: the repairs sync their files to the disk. A plain array,
// since the exit handler that removes the files runs after static strings are destroyed.
const char* FuzzPath() {
    static char path[64] = {};
    if (path[0] == 0) {
        const bool shm = access("/dev/shm", W_OK) == 0;
        std::snprintf(path, sizeof path, "%s/store_fuzz_%d.zqx", shm ? "/dev/shm" : "/tmp", static_cast<int>(getpid()));
        std::atexit(RemoveFuzzFiles);
    }
    return path;
}

void RemoveFuzzFiles() {
    for (const char* suffix : {"", ".bad", ".tmp"}) {
        unlink((std::string(FuzzPath()) + suffix).c_str());
    }
}

bool WriteInput(const uint8_t* data, size_t size) {
    const int fd = open(FuzzPath(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    while (size > 0 && ok) {
        const ssize_t n = write(fd, data, size);
        ok = n > 0;
        if (ok) {
            data += n;
            size -= static_cast<size_t>(n);
        }
    }
    close(fd);
    return ok;
}

void ReadEverything() {
    GoToFirstRecord();
    const int count = RecordCount();
    for (int i = 0; i < count; ++i) {
        (void)ReadField(0);
        for (int field = 1; field <= 257; ++field) {
            (void)ReadField(field);
            if (StoreError() == kStoreBadField) break;
        }
        if (!SkipRecords(1)) break;
    }
    for (const int n : {1, 2, count, count / 2, count + 1, 0, -1}) {
        if (GoToRecord(n)) (void)ReadField(1);
    }
}

// Every record of the current table reads back.
bool AllRecordsRead() {
    GoToFirstRecord();
    for (int i = 0; i < RecordCount(); ++i) {
        (void)ReadField(1);
        if (StoreError() != kStoreOk) return false;
        if (i + 1 < RecordCount() && !SkipRecords(1)) return false;
    }
    return true;
}

// A table that opened takes a change; the change repairs any damage the reads ran into, so the
// table then opens again and every record in it reads back.
void AppendAndReopen(const char* password) {
    const int count = RecordCount();
    if (!AddRecord({})) return;
    CloseTable(FuzzPath());
    if (!OpenTable(FuzzPath(), password)) __builtin_trap();
    if (RecordCount() < 1 || RecordCount() > count + 1 || !AllRecordsRead()) __builtin_trap();
}

void OpenAndRead(const uint8_t* data, size_t size) {
    for (const char* password : {"", kTablePassword}) {
        if (!WriteInput(data, size)) return;
        if (OpenTable(FuzzPath(), password)) {
            ReadEverything();
            AppendAndReopen(password);
            CloseTable(FuzzPath());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OpenAndRead(data, size);
    const std::vector<uint8_t> resealed = Resealed(data, size);
    OpenAndRead(resealed.data(), resealed.size());
    return 0;
}
