// One open record table: its file handle, layout, last commit and current record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/file_io.h"
#include "store/table_format.h"

namespace store {

// Serves the small reads of a walk from one larger read, bounded by the committed end.
class BlockReader {
 public:
  void Reset() { bytes_ = 0; }
  [[nodiscard]] bool Read(const File& file, uint64_t offset, size_t size, uint64_t limit,
                          uint8_t* out);

 private:
  static constexpr size_t kBlockBytes = 64 * 1024;
  std::vector<uint8_t> block_;
  uint64_t start_ = 0;
  size_t bytes_ = 0;
};

// Every member that can fail returns a StoreError code.
class Table {
 public:
  [[nodiscard]] int Open(const std::string& fullPath, const std::string& password);
  const std::string& Path() const { return path_; }
  uint32_t Count() const { return commit_.count; }
  // 0 when the table has no records.
  uint32_t Position() const { return position_; }

  void GoToFirst();
  [[nodiscard]] int GoTo(int64_t number);
  [[nodiscard]] int Read(int fieldNumber, FieldValue& out);
  [[nodiscard]] int Append(const std::vector<FieldValue>& values);
  [[nodiscard]] int MarkDeleted();

  // Whole-table rewrites through a temporary file and an atomic replace (table_rewrite.cpp).
  [[nodiscard]] int Modify(const std::vector<FieldValue>& values);
  [[nodiscard]] int Purge();
  [[nodiscard]] int Clear();
  [[nodiscard]] int SetPassword(const std::string& password);

 private:
  struct RewritePlan {
    bool dropDeleted = false;
    bool dropAll = false;
    uint32_t replaceNumber = 0;  // 0: none
    const std::vector<uint8_t>* replacement = nullptr;
  };

  [[nodiscard]] int Load();
  [[nodiscard]] bool ReadCommitted(uint64_t offset, size_t size, uint8_t* out);
  [[nodiscard]] bool ReadHead(uint64_t offset, RecordHead& head);
  [[nodiscard]] int LoadCurrent();
  void NoteCheckpoint(uint32_t number, uint64_t offset);
  void ForgetPositions();

  [[nodiscard]] int Rewrite(const TableHeader& header, const RewritePlan& plan);
  [[nodiscard]] int CopyRecords(File& target, uint64_t& end, uint32_t& count,
                                const RewritePlan& plan);
  [[nodiscard]] int Reload();

  // Offsets of records 1, 1 + K, 1 + 2K, ...: random access without an offset per record.
  static constexpr uint32_t kCheckpointStride = 64;

  std::string path_;
  File file_;
  bool writable_ = false;
  TableHeader header_;
  TableLayout layout_;
  Commit commit_;
  uint32_t position_ = 0;
  uint64_t positionOffset_ = 0;
  std::vector<uint64_t> checkpoints_;
  BlockReader reader_;
  // The current record, decoded once for all its ReadField calls.
  uint64_t cachedOffset_ = 0;
  std::vector<uint8_t> cachedPayload_;
  std::vector<uint32_t> cachedStarts_;
};

[[nodiscard]] int CreateTableFile(const std::string& fullPath,
                                  const std::vector<FieldSpec>& fields);

}  // namespace store
