#pragma once
// The numeric plot: the selected field decoded in every record of the browse range and
// summed up as minimum, maximum, average, total, distinct values and invalid fields.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/number_format.h"
#include "tabrix/core/numeric_field.h"
#include "tabrix/core/record_scan.h"
#include "tabrix/core/viewer_state.h"

namespace tabrix {

// What the options dialog gives: type code 'P', 'Z' or 'B', decimal places 0 to 9, and the
// three analyses.
struct NumericPlotOptions {
  char typeCode = 'P';
  int decimalPlaces = 2;
  bool minMax = true;
  bool average = true;
  bool contents = true;
};

// The dialog's preset from the selected field of the current record: packed when the
// field is valid packed, else zoned when valid zoned, else binary; "0" decimal places for
// fields shorter than 3 bytes, else "2".
struct NumericPlotPreset {
  char typeCode = 'B';
  int decimalPlaces = 0;
};
NumericPlotPreset PresetNumericPlot(std::string_view field, std::int32_t selLength);

struct ValueEntry {
  long double value = 0;
  std::int32_t count = 0;
};

// At most 256 distinct values (exact equality of the 80-bit values; minus zero equals
// zero) in order of first appearance.
class ValueTable {
 public:
  const std::vector<ValueEntry>& entries() const { return entries_; }
  // Counts `value`: a known one + 1, a new one appended while there is room.
  void Add(long double value);
  // The same for a decoded field, found by its digits where they are exact (a table is
  // filled by one of the two forms only): within one plot (one number of decimal places) equal
  // digits and sign give equal values and different ones different values, and no value found by
  // digits equals one found by its bits, since those have at least 2^59 as their digits.
  void Add(const NumericFieldDigits& field);
  // An exact field by its parts; its value, ScaleDigits(magnitude, negative, places), is
  // computed only when it is new. Inline, so that a scan calls nothing per record and
  // keeps its running total in a register.
  void AddExact(std::uint64_t magnitude, bool negative, int places) {
    const bool minus = negative && magnitude != 0;  // minus zero is zero
    const std::uint64_t key = (magnitude << 1U | (minus ? 1U : 0U)) + 1;
    const std::uint64_t h = key * 0x9E3779B97F4A7C15ULL;
    std::size_t slot = static_cast<std::size_t>(h >> (64U - kDigitBits));  // the top bits
    const std::uint64_t* used = digitUsed_.data();  // none before the first value
    if (used != nullptr) [[likely]] {
      // Most values of a full table are not in it, and their first slot is free: told by a
      // bit that stays in the cache, without touching the keys.
      if ((used[slot >> 6U] >> (slot & 63U) & 1U) == 0) [[likely]] {
        if (full_) return;
        InsertExact(slot, key, magnitude, negative, places);
        return;
      }
      for (;; slot = (slot + 1) & (kDigitSlots - 1)) {
        const std::uint64_t k = digitKeys_[slot];
        if (k == key) {
          ++entries_[static_cast<std::size_t>(digitIndex_[slot])].count;
          return;
        }
        if (k == 0) break;
      }
      if (full_) return;
    }
    InsertExact(slot, key, magnitude, negative, places);
  }
  void Clear();

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint64_t key2 = 0;
    int index = -1;
  };
  static constexpr std::size_t kMaxValues = 256;
  static constexpr unsigned kDigitBits = 14;
  static constexpr std::size_t kDigitSlots = std::size_t{1} << kDigitBits;
  void InsertExact(std::size_t slot, std::uint64_t key, std::uint64_t magnitude, bool negative,
                   int places);
  void Count(std::vector<Slot>& slots, std::uint64_t key, std::uint64_t key2, long double value);
  std::vector<ValueEntry> entries_;
  // Open addressing over the value's bits, four times the limit.
  std::vector<Slot> bySlots_;
  // By exact digits: keys (digits * 2 + sign, plus 1 so that 0 is a free slot) and their
  // entries, 64 times the limit, so that a value not in the table is nearly always told at
  // the first slot (its bit in digitUsed_ clear), whose test the processor then predicts.
  std::vector<std::uint64_t> digitKeys_;
  std::vector<std::int16_t> digitIndex_;
  std::vector<std::uint64_t> digitUsed_;  // a bit per slot: whether it holds a key
  bool full_ = false;                     // kMaxValues entries: no more are taken
};

struct NumericPlotState {
  std::int32_t recordsAnalysed = 0;
  std::int32_t invalid = 0;
  long double minimum = 0;
  std::int32_t minimumRecord = 0;  // 0: no valid field set it
  long double maximum = 0;
  std::int32_t maximumRecord = 0;
  long double total = 0;
  long double average = 0;  // 0 when no field was valid
  ValueTable values;
  bool stopped = false;         // the user stopped the scan
  std::int32_t lastRecord = 0;  // the last record scanned
};

// Walks the browse range with the selected field and returns the viewer to its record.
NumericPlotState NumericPlotScan(ViewerState& state, const NumericPlotOptions& options,
                                 const ProgressFn& progress, const StopFn& stop = {});

// The report's lines, from "Numeric Plot Results" to "Total records with invalid fields =
// N"; clearing the pane or the break lines before it are the caller's.
std::vector<std::string> NumericPlotResults(const NumericPlotState& plot, std::int32_t offset,
                                            std::int32_t length, const NumericPlotOptions& options,
                                            const DisplaySettings& display,
                                            const NumberSeparators& separators);

// Both, for the selection (SelStart, SelLength); nothing without a selection.
std::vector<std::string> NumericPlot(ViewerState& state, const NumericPlotOptions& options,
                                     const DisplaySettings& display,
                                     const NumberSeparators& separators, const ProgressFn& progress,
                                     const StopFn& stop = {});

}  // namespace tabrix
