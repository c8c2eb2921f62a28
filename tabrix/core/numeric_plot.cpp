#include "tabrix/core/numeric_plot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "tabrix/core/numeric_field.h"

namespace tabrix {
namespace {

constexpr std::size_t kSlots = 1024;

// The 80 bits of an extended value (the rest of its storage is padding), minus zero as
// zero so that bit equality is the == of the values.
void Bits(long double value, std::uint64_t& mantissa, std::uint64_t& signAndExponent) {
  if (value == 0) value = 0;
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &value, sizeof value);
  std::uint16_t top = 0;
  std::memcpy(&mantissa, bytes, 8);
  std::memcpy(&top, bytes + 8, 2);
  signAndExponent = top;
}

std::size_t SlotOf(std::uint64_t key, std::uint64_t key2) {
  std::uint64_t h = key ^ (key2 * 0x9E3779B97F4A7C15ULL);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return static_cast<std::size_t>(h) & (kSlots - 1);
}

// The digits with their sign, computed without a branch (exact magnitudes are below 2^59).
// Unsigned arithmetic: a field that is not exact may carry any magnitude, whose key is
// never compared but must not overflow.
std::int64_t SignedDigits(std::uint64_t magnitude, bool negative) {
  const std::uint64_t minus = std::uint64_t{0} - static_cast<std::uint64_t>(negative);
  return static_cast<std::int64_t>((magnitude ^ minus) - minus);
}

std::string FieldHeading(const DisplaySettings& display, std::int32_t offset, std::int32_t length) {
  return "Field starting at " + display.OffsetLabel + " " +
         std::to_string(static_cast<std::int64_t>(offset) + display.OffsetBase) + " for " +
         std::to_string(length) + " byte(s) contained :";
}

}  // namespace

NumericPlotPreset PresetNumericPlot(std::string_view field, std::int32_t selLength) {
  NumericPlotPreset preset;
  if (DecodeNumericField(field, 'P', 0).valid)
    preset.typeCode = 'P';
  else if (DecodeNumericField(field, 'Z', 0).valid)
    preset.typeCode = 'Z';
  else
    preset.typeCode = 'B';
  preset.decimalPlaces = selLength < 3 ? 0 : 2;
  return preset;
}

void ValueTable::Count(std::vector<Slot>& slots, std::uint64_t key, std::uint64_t key2,
                       long double value) {
  if (slots.empty()) slots.resize(kSlots);
  std::size_t slot = SlotOf(key, key2);
  for (; slots[slot].index >= 0; slot = (slot + 1) & (kSlots - 1)) {
    const Slot& s = slots[slot];
    if (s.key == key && s.key2 == key2) {
      ++entries_[static_cast<std::size_t>(s.index)].count;
      return;
    }
  }
  if (entries_.size() >= kMaxValues) return;
  slots[slot] = {key, key2, static_cast<int>(entries_.size())};
  entries_.push_back({value, 1});
  full_ = entries_.size() >= kMaxValues;
}

void ValueTable::Add(long double value) {
  std::uint64_t mantissa = 0;
  std::uint64_t top = 0;
  Bits(value, mantissa, top);
  Count(bySlots_, mantissa, top, value);
}

void ValueTable::Add(const NumericFieldDigits& field) {
  if (!field.exact) {
    Add(field.number.value);
    return;
  }
  AddExact(field.magnitude, field.negative, field.places);
}

void ValueTable::InsertExact(std::size_t slot, std::uint64_t key, std::uint64_t magnitude,
                             bool negative, int places) {
  if (digitKeys_.empty()) {
    // The first value: the table is made now and the free slot found again in it.
    digitKeys_.assign(kDigitSlots, 0);
    digitIndex_.assign(kDigitSlots, -1);
    digitUsed_.assign(kDigitSlots / 64, 0);
    AddExact(magnitude, negative, places);
    return;
  }
  if (entries_.size() >= kMaxValues) return;
  digitKeys_[slot] = key;
  digitIndex_[slot] = static_cast<std::int16_t>(entries_.size());
  digitUsed_[slot / 64] |= std::uint64_t{1} << (slot % 64);
  entries_.push_back({ScaleDigits(magnitude, negative, places), 1});
  full_ = entries_.size() >= kMaxValues;
}

void ValueTable::Clear() {
  entries_.clear();
  bySlots_.clear();
  digitKeys_.clear();
  digitIndex_.clear();
  digitUsed_.clear();
  full_ = false;
}

namespace {

// `total` plus each of the signed digits with `places` multiplications by 0.1, in order:
// ScaleDigits of each value added as its record came. The sign goes in with the digits
// rather than as a multiplication by -1, which rounds the same (rounding to nearest is
// symmetric); a minus zero becomes plus zero, which adds the same, since a total that
// starts at plus zero never becomes minus zero. With the places fixed, the loop keeps the
// total in a register, which it does only compiled on its own (inlined into the scan, the
// total goes through memory at every value again).
template <int places>
[[gnu::noinline]] long double AddScaled(const std::int64_t* values, std::size_t count,
                                        long double total) {
  const long double tenth = 0.1L;
  for (std::size_t i = 0; i < count; ++i) {
    auto v = static_cast<long double>(values[i]);
    for (int p = 0; p < places; ++p) v *= tenth;
    total += v;
  }
  return total;
}

using AddScaledFn = long double (*)(const std::int64_t*, std::size_t, long double);

template <std::size_t... places>
constexpr std::array<AddScaledFn, sizeof...(places)> MakeAddScaled(
    std::index_sequence<places...> /*unused*/) {
  return {&AddScaled<static_cast<int>(places)>...};
}

// AddScaled<places> for places 0 to 9.
constexpr std::array<AddScaledFn, 10> kAddScaled = MakeAddScaled(std::make_index_sequence<10>());

// The short fields' values on their way into the plot's total, in record order. Added one
// by one among the scan's other work, the extended total would go through memory at every
// record; here each batch is summed in a loop of its own.
class PendingTotal {
 public:
  explicit PendingTotal(int places) : places_(places) {}
  void Add(std::int64_t signedDigits, long double& total) {
    values_[count_] = signedDigits;
    if (++count_ == kBatch) [[unlikely]]
      Flush(total);
  }
  void Flush(long double& total) {
    total = kAddScaled[static_cast<std::size_t>(std::clamp(places_, 0, 9))](values_.data(), count_,
                                                                            total);
    count_ = 0;
  }

 private:
  static constexpr std::size_t kBatch = 512;
  int places_;
  std::size_t count_ = 0;
  std::array<std::int64_t, kBatch> values_{};
};

// A packed field of 1 to 8 bytes read as one word (the bytes after it are readable):
// true, with its digits and sign, where every digit nibble is 0 to 9 and the sign C, D or
// F, as DecodeShortField gives them for such a field; false for any other field, which
// goes DecodeShortField's way.
bool WellFormedPacked(const char* field, std::size_t n, std::uint64_t& magnitude, bool& negative) {
  if constexpr (std::endian::native != std::endian::little) return false;
  std::uint64_t word = 0;
  std::memcpy(&word, field, sizeof word);
  // The field as a big-endian number: the sign is the lowest nibble, the digits above it.
  word = __builtin_bswap64(word) >> (64 - 8 * n);
  const unsigned sign = word & 0x0FU;
  std::uint64_t d = word >> 4U;
  // A nibble above 9 has bit 3 and bit 2 or 1 set.
  if ((d & (d << 1U | d << 2U) & 0x8888888888888888ULL) != 0) return false;
  if ((0xB000U >> sign & 1U) == 0) return false;
  negative = sign == 0xD;
  // Neighbours joined: two digits to a byte (16a + b less 6a), four to 16 bits, eight to
  // 32, then all.
  d -= 6 * ((d >> 4U) & 0x0F0F0F0F0F0F0F0FULL);
  d -= 156 * ((d >> 8U) & 0x00FF00FF00FF00FFULL);
  d -= 55536 * ((d >> 16U) & 0x0000FFFF0000FFFFULL);
  d -= 4194967296ULL * (d >> 32U);
  magnitude = d;
  return true;
}

}  // namespace

NumericPlotState NumericPlotScan(ViewerState& state, const NumericPlotOptions& options,
                                 const ProgressFn& progress, const StopFn& stop) {
  NumericPlotState plot;
  const std::int32_t remembered = state.CurrentRecord;
  bool firstValue = true;
  bool allExact = true;
  std::int64_t minimumKey = 0;
  std::int64_t maximumKey = 0;
  const int places = std::clamp(options.decimalPlaces, 0, 9);
  long double total = 0;
  PendingTotal pending(places);

  // The new minimum, maximum or both, and the record that holds it.
  auto takeExtremes = [&](bool lower, bool higher, long double v, std::int64_t key,
                          std::int32_t number) {
    if (lower) {
      plot.minimum = v;
      plot.minimumRecord = number;
      minimumKey = key;
    }
    if (higher) {
      plot.maximum = v;
      plot.maximumRecord = number;
      maximumKey = key;
    }
  };

  // A valid field with exact digits. While every value had exact digits, their order is
  // that of the signed digits (one number of places for the whole plot), which compares
  // without the extended arithmetic; ties keep the earlier record. The value itself is
  // needed only where it becomes the minimum or the maximum.
  auto addShort = [&](std::uint64_t magnitude, bool negative, std::int32_t number) {
    const std::int64_t key = SignedDigits(magnitude, negative);
    bool lower = firstValue;
    bool higher = firstValue;
    if (!firstValue) {
      if (allExact) {
        lower = key < minimumKey;
        higher = key > maximumKey;
      } else {
        const long double v = ScaleDigits(magnitude, negative, places);
        lower = plot.minimum > v;
        higher = plot.maximum < v;
      }
    }
    if (lower || higher) [[unlikely]]
      takeExtremes(lower, higher, ScaleDigits(magnitude, negative, places), key, number);
    firstValue = false;
    pending.Add(key, total);
    if (options.contents) plot.values.AddExact(magnitude, negative, places);
  };

  // Any field, the general way.
  auto add = [&](std::string_view bytes, std::int32_t number) {
    // The short fields' digits come inline and exact, with no value computed in memory.
    ShortFieldDigits digits;
    if (DecodeShortField(bytes, options.typeCode, digits)) [[likely]] {
      if (!digits.valid) [[unlikely]] {
        ++plot.invalid;
        return;
      }
      addShort(digits.magnitude, digits.negative, number);
      return;
    }
    const NumericFieldDigits field =
        DecodeNumericDigits(bytes, options.typeCode, options.decimalPlaces);
    if (!field.number.valid) {
      ++plot.invalid;
      return;
    }
    const long double v = field.number.value;
    const bool exact = field.exact;
    const std::int64_t key = SignedDigits(field.magnitude, field.negative);
    bool lower = firstValue;
    bool higher = firstValue;
    if (!firstValue) {
      if (exact && allExact) {
        lower = key < minimumKey;
        higher = key > maximumKey;
      } else {
        allExact = false;
        lower = plot.minimum > v;
        higher = plot.maximum < v;
      }
    }
    takeExtremes(lower, higher, v, key, number);
    if (firstValue) allExact = exact;
    firstValue = false;
    pending.Flush(total);
    total += v;
    if (options.contents) {
      if (exact)
        plot.values.AddExact(field.magnitude, field.negative, places);
      else
        plot.values.Add(v);
    }
  };

  // The field in a whole record; a short packed one is read as a word where it is
  // well-formed.
  const auto lrecl = static_cast<std::size_t>(std::max(1, state.LRECL));
  const auto offset = static_cast<std::size_t>(std::max(0, state.SelStart));
  std::size_t length = 0;  // FieldBytes' length in a whole record
  if (state.SelStart >= 0 && state.SelLength > 0 && offset < lrecl)
    length = std::min(static_cast<std::size_t>(state.SelLength), lrecl - offset);
  const bool packedWords = options.typeCode == 'P' && length >= 1 && length <= 8;
  const bool contents = options.contents;
  RecordScanner records(state, state.FirstRecord, state.LastRecord, RecordScanner::Filter::Apply,
                        progress, stop);
  ScannedRun run;
  while (records.NextRun(run)) {
    plot.recordsAnalysed += run.count;
    if (run.size == lrecl && packedWords) {
      const char* field = run.bytes + offset;
      for (std::int32_t i = 0; i < run.count; ++i, field += lrecl) {
        std::uint64_t magnitude = 0;
        bool negative = false;
        if (!WellFormedPacked(field, length, magnitude, negative)) [[unlikely]] {
          add({field, length}, run.first + i);
        } else if (firstValue || !allExact) [[unlikely]] {
          addShort(magnitude, negative, run.first + i);
        } else {
          // addShort once a value was seen and all were exact.
          const std::int64_t key = SignedDigits(magnitude, negative);
          const bool lower = key < minimumKey;
          const bool higher = key > maximumKey;
          if (lower || higher) [[unlikely]]
            takeExtremes(lower, higher, ScaleDigits(magnitude, negative, places), key,
                         run.first + i);
          pending.Add(key, total);
          if (contents) plot.values.AddExact(magnitude, negative, places);
        }
      }
      continue;
    }
    for (std::int32_t i = 0; i < run.count; ++i) {
      const std::string_view record(run.bytes + static_cast<std::size_t>(i) * run.size, run.size);
      add(FieldBytes(record, state.SelStart, state.SelLength), run.first + i);
    }
  }
  pending.Flush(total);
  plot.total = total;
  plot.stopped = records.Stopped();
  plot.lastRecord = records.LastNumber();
  const std::int32_t valid = plot.recordsAnalysed - plot.invalid;
  plot.average = valid > 0 ? plot.total / static_cast<long double>(valid) : 0;
  state.SeekRecord(remembered);
  return plot;
}

std::vector<std::string> NumericPlotResults(const NumericPlotState& plot, std::int32_t offset,
                                            std::int32_t length, const NumericPlotOptions& options,
                                            const DisplaySettings& display,
                                            const NumberSeparators& separators) {
  const int places = options.decimalPlaces;
  auto number = [&](long double v) { return FormatNumber(v, places, 18, separators); };
  std::vector<std::string> lines{"Numeric Plot Results", FieldHeading(display, offset, length),
                                 " "};
  if (options.contents) {
    for (const ValueEntry& entry : plot.values.entries()) {
      lines.push_back("Value         : " + number(entry.value) + " Occured " +
                      FormatInteger(entry.count, 9) + " time(s)");
    }
    lines.emplace_back(" ");
  }
  if (options.minMax) {
    lines.push_back("Minimum Value = " + number(plot.minimum) +
                    " (Rec : " + std::to_string(plot.minimumRecord) + ")");
    lines.push_back("Maximum Value = " + number(plot.maximum) +
                    " (Rec : " + std::to_string(plot.maximumRecord) + ")");
  }
  if (options.average) lines.push_back("Average Value = " + number(plot.average));
  lines.push_back("Total Value   = " + number(plot.total));
  lines.emplace_back(" ");
  lines.push_back("Total records analyzed = " + std::to_string(plot.recordsAnalysed));
  lines.push_back("Total records with invalid fields = " + std::to_string(plot.invalid));
  if (plot.stopped) lines.push_back(ScanStoppedText(plot.lastRecord));
  return lines;
}

std::vector<std::string> NumericPlot(ViewerState& state, const NumericPlotOptions& options,
                                     const DisplaySettings& display,
                                     const NumberSeparators& separators, const ProgressFn& progress,
                                     const StopFn& stop) {
  if (state.SelStart < 0) return {};
  const NumericPlotState plot = NumericPlotScan(state, options, progress, stop);
  return NumericPlotResults(plot, state.SelStart, state.SelLength, options, display, separators);
}

}  // namespace tabrix
