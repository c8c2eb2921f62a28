#pragma once
// The one viewer state of the program: the open data file, record length, origin, browse
// range, the current record and its bytes, the type filter and the selection. Every form
// reads and changes this one object; the record moves below are the only way records are
// read.
//
// Record N (1-based) starts at file offset FileOrigin + (N - 1) * LRECL. Sizes and offsets
// are 32-bit as the file format of the original tool assumed; files of 2 GiB or more are
// refused at open.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plat/shared_file.h"

namespace tabrix {

inline constexpr std::int32_t kRecordBufferSize = 32768;
inline constexpr std::int32_t kDefaultLRECL = 1024;

// One distinct value of the record-type field.
struct RecordTypeEntry {
  std::string value;  // raw bytes, compared byte for byte
  std::int32_t count = 0;
  std::int32_t firstRecord = 0;
  std::int32_t lastRecord = 0;
  bool selected = true;
};

struct ViewerState {
  std::string fileName;
  std::optional<plat::SharedFile> file;
  bool fileOpen = false;
  std::int32_t FileSize = 0;
  std::int32_t LRECL = kDefaultLRECL;
  std::int32_t FileOrigin = 0;
  std::int32_t RecordCount = 0;
  std::int32_t FirstRecord = 1;
  std::int32_t LastRecord = 0;
  std::int32_t CurrentRecord = 0;
  std::array<std::uint8_t, kRecordBufferSize> RecordBuffer{};
  std::int32_t BytesRead = 0;
  // Where record reads report their progress (0 to 100); empty for none.
  std::function<void(int)> ProgressTarget;

  // Type filter; TypeCount = 0 switches it off.
  std::int32_t RTOffset = 0;
  std::int32_t RTLength = 1;
  std::vector<RecordTypeEntry> RecordTypeTable;
  std::int32_t TypeCount = 0;

  // The field of the field plot, read at start from the settings.
  std::int32_t FPOffset = 0;
  std::int32_t FPLength = 1;

  // Selection: 0-based offset in the record, -1 for none.
  std::int32_t SelStart = -1;
  std::int32_t SelLength = 0;

  // The primitive record moves.
  void SeekRecord(std::int32_t recordNumber);
  void ReadNextRecord();
  void ReadPreviousRecord();
  bool RecordPassesTypeFilter() const;
  std::string GetFieldText(std::uint16_t offset, std::uint16_t length) const;
  void UpdateProgress() const;

  // True when the browse range holds at least one record.
  bool HasRecords() const { return fileOpen && LastRecord >= FirstRecord; }

 private:
  void ReadRecordAtPosition();
  bool SeekTo(std::int64_t offset, int whence);
};

// (FileSize - FileOrigin) div LRECL, never negative.
std::int32_t WholeRecordsAfter(std::int32_t fileSize, std::int32_t origin, std::int32_t lrecl);

}  // namespace tabrix
