// The extract field list, its file, and the extract file.
#include <filesystem>

#include <sys/stat.h>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "plat/replacement_file.h"
#include "record_files.h"
#include "tabrix/core/extract_file.h"
#include "tabrix/core/extract_list.h"
#include "tabrix/core/number_format.h"
#include "tabrix/core/numeric_field.h"

namespace tabrix {
namespace {

using plat::testkit::read_file;
using testing::RecordFileTest;

ExtractField Text(const std::string& name, int offset, int length) {
  return {name, offset, length, 'T', 'B', 0};
}
ExtractField Packed(const std::string& name, int offset, int length, int places) {
  return {name, offset, length, 'N', 'P', places};
}

std::vector<std::string> Names(const ExtractFieldList& list) {
  std::vector<std::string> names;
  for (const ExtractField& f : list.entries()) names.push_back(f.name);
  return names;
}

ExtractFieldList ListOf(std::initializer_list<const char*> names) {
  ExtractFieldList list;
  for (const char* n : names) list.Add(Text(n, 0, 1));
  return list;
}

TEST(ExtractFieldListTest, Editing) {
  ExtractFieldList one = ListOf({"A"});
  EXPECT_EQ(one.Delete(0), 0u);  // the only entry stays
  EXPECT_EQ(Names(one), (std::vector<std::string>{"A"}));

  ExtractFieldList three = ListOf({"A", "B", "C"});
  EXPECT_EQ(three.Delete(2), 1u);  // the new last entry is selected
  EXPECT_EQ(Names(three), (std::vector<std::string>{"A", "B"}));
  three = ListOf({"A", "B", "C"});
  EXPECT_EQ(three.Delete(0), 0u);
  EXPECT_EQ(Names(three), (std::vector<std::string>{"B", "C"}));

  ExtractFieldList moves = ListOf({"A", "B", "C"});
  EXPECT_EQ(moves.MoveUp(2), 1u);
  EXPECT_EQ(Names(moves), (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(moves.MoveDown(0), 1u);
  EXPECT_EQ(Names(moves), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(moves.MoveUp(0), 0u);
  EXPECT_EQ(moves.MoveDown(2), 2u);
  EXPECT_EQ(Names(moves), (std::vector<std::string>{"C", "A", "B"}));
}

TEST(ExtractFieldListTest, NamesAreCutTo30AndTheListStopsAt256) {
  ExtractFieldList list;
  ASSERT_TRUE(list.Add(Text(std::string(40, 'n'), 0, 1)));
  EXPECT_EQ(list[0].name, std::string(30, 'n'));
  list.Replace(0, Text(std::string(31, 'm'), 0, 1));
  EXPECT_EQ(list[0].name.size(), 30u);
  for (int i = 1; i < 256; ++i) ASSERT_TRUE(list.Add(Text("F", i, 1)));
  EXPECT_FALSE(list.Add(Text("G", 0, 1)));
  EXPECT_EQ(list.size(), 256u);
}

TEST(ExtractFieldListTest, NewFieldsTakeTheLastConfirmedTypes) {
  const ExtractField first = PresetNewField(ExtractField{}, 0, 4, 0);
  EXPECT_EQ(first, (ExtractField{"Field001", 0, 4, 'T', 'B', 0}));
  ExtractFieldList list;
  list.Add(first);
  EXPECT_EQ(FieldListText(list), "**FIELD**\r\nField001\r\n0\r\n4\r\nT\r\nB\r\n0\r\n");
  const ExtractField next = PresetNewField(Packed("X", 9, 9, 3), 7, 2, 11);
  EXPECT_EQ(next, (ExtractField{"Field012", 7, 2, 'N', 'P', 3}));
}

TEST(FieldListFile, SaveThenLoadReproducesTheList) {
  plat::testkit::TempHome temp;
  ExtractFieldList list;
  list.Add(Text("NAME", 0, 4));
  list.Add(Packed("AMOUNT", 4, 3, 2));
  list.Add({"Z", 70000, 2, 'N', 'Z', 9});
  const auto path = temp.dir() / "list.tbx";
  SaveFieldList(list, path, -1);
  ExtractFieldList loaded = ListOf({"old"});
  const FieldListLoad load = LoadFieldList(loaded, path);
  EXPECT_FALSE(load.full);
  EXPECT_EQ(loaded.entries(), list.entries());
}

TEST(FieldListFile, ParsingIsForgivingWhereTheFormatAllowsIt) {
  ExtractFieldList list;
  // LF line ends, lines between entries, a name over 30 characters, numbers followed by
  // text, other type letters, no line end at the very end.
  const std::string text =
      "comment\n**FIELD**\n" + std::string(35, 'x') +
      "\n  12 bytes\n3\nText\nQ\n2\n\nextra line\r\n**FIELD**\r\nB\r\n+1\r\n2\r\nN\r\nZ\r\n0";
  ParseFieldList(list, text);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], (ExtractField{std::string(30, 'x'), 12, 3, 'T', 'B', 2}));
  EXPECT_EQ(list[1], (ExtractField{"B", 1, 2, 'N', 'Z', 0}));
}

TEST(FieldListFile, BadEntriesStopTheLoadKeepingWhatWasRead) {
  const std::string good = "**FIELD**\r\nA\r\n0\r\n1\r\nT\r\nB\r\n0\r\n";
  const std::string bad[] = {
      "**FIELD**\r\nB\r\nabc\r\n1\r\nT\r\nB\r\n0\r\n",          // not a number
      "**FIELD**\r\nB\r\n-4\r\n1\r\nT\r\nB\r\n0\r\n",           // negative offset
      "**FIELD**\r\nB\r\n0\r\n-1\r\nT\r\nB\r\n0\r\n",           // negative length
      "**FIELD**\r\nB\r\n0\r\n1\r\nN\r\nP\r\n10\r\n",           // decimal places over 9
      "**FIELD**\r\nB\r\n0\r\n1\r\nN\r\nP\r\n-1\r\n",           // and below 0
      "**FIELD**\r\nB\r\n99999999999\r\n1\r\nT\r\nB\r\n0\r\n",  // past 32 bits
      "**FIELD**\r\nB\r\n0\r\n1\r\n",                           // cut short
  };
  for (const std::string& b : bad) {
    ExtractFieldList list;
    EXPECT_THROW(ParseFieldList(list, good + b), EInOutError) << b;
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A"})) << b;
  }
}

TEST(FieldListFile, More256EntriesKeepTheFirst256AndSaySo) {
  std::string text;
  for (int i = 0; i < 258; ++i) text += "**FIELD**\nF" + std::to_string(i) + "\n0\n1\nT\nB\n0\n";
  ExtractFieldList list;
  EXPECT_TRUE(ParseFieldList(list, text).full);
  EXPECT_EQ(list.size(), 256u);
  EXPECT_EQ(list[255].name, "F255");
}

TEST(FieldListFile, LoadRefusesAFifoAndKeepsTheListWhenTheFileCannotBeRead) {
  plat::testkit::TempHome temp;
  ExtractFieldList list = ListOf({"kept"});
  EXPECT_THROW(LoadFieldList(list, temp.dir() / "missing.tbx"), EInOutError);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"kept"}));
  const auto fifo = temp.dir() / "fifo.tbx";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(LoadFieldList(list, fifo), EInOutError);  // must not block
}

class ExtractFileTest : public RecordFileTest {
 protected:
  ExtractFieldList list;
  std::filesystem::path out;
  void SetUp() override { out = temp.dir() / "out.txt"; }
};

TEST_F(ExtractFileTest, WritesTheHeaderAndOneLinePerRecordInEbcdic) {
  Open(std::string("\xC1\xC2\xC3\xC4\x12\x34\x5C"
                   "\xC1\xC1\xC1\xC1\x12\x34\x5A"
                   "\xD1\xD2\xD3\xD4\x00\x00\x1D",
                   21),
       7);
  list.Add(Text("NAME", 0, 4));
  list.Add(Packed("AMOUNT", 4, 3, 2));
  state.SeekRecord(2);
  WriteExtractFile(state, list, out, CharacterSet::EBCDIC, {});
  EXPECT_EQ(read_file(out), "'NAME','AMOUNT'\n'ABCD',123.45\n'AAAA',12345.00\n'JKLM',-0.01\n");
  EXPECT_EQ(state.CurrentRecord, 2);
}

TEST_F(ExtractFileTest, TextIsTheUtf8OfTheCharactersThePaneShows) {
  // EBCDIC cent sign and not sign; ASCII e acute, the euro byte, a control code the pane
  // draws as a white square and one it shows as ".".
  Open(std::string("\x4A\x5F\xC1\x00"
                   "\xE9\x80\x1A\x05",
                   8),
       4);
  list.Add(Text("Caf\xE9", 0, 4));
  WriteExtractFile(state, list, out, CharacterSet::EBCDIC, {});
  EXPECT_EQ(read_file(out),
            "'Caf\xC3\xA9'\n'\xC2\xA2\xC2\xAC"
            "A.'\n'Z...'\n");
  state.SeekRecord(2);
  EXPECT_EQ(ExtractRecordLine(list, state.CurrentRecordBytes(), CharacterSet::ASCII),
            "'\xC3\xA9\xE2\x82\xAC\xE2\x96\xA1.'");
}

TEST_F(ExtractFileTest, TextFieldsFollowTheEbcdicCodePage) {
  // Bytes that differ between the code pages: 0x4A, 0x5A, 0xBA, 0xBB and 0x9F.
  Open(std::string("\x4A\x5A\xBA\xBB\x9F", 5), 5);
  list.Add(Text("T", 0, 5));
  const std::pair<std::int32_t, const char*> cases[] = {
      {37, "'\xC2\xA2![].'"},                 // cent sign, 0x9F shows as "."
      {273, "'\xC3\x84\xC3\x9C\xC2\xAC|.'"},  // A and U umlaut, not sign, pipe
      {500, "'[]\xC2\xAC|.'"},
      {1140, "'\xC2\xA2![]\xE2\x82\xAC'"},  // the euro sign
      {1141, "'\xC3\x84\xC3\x9C\xC2\xAC|\xE2\x82\xAC'"},
  };
  for (const auto& [page, line] : cases) {
    EXPECT_EQ(ExtractRecordLine(list, state.CurrentRecordBytes(), CharacterSet::Ebcdic(page)), line)
        << page;
  }
  WriteExtractFile(state, list, out, CharacterSet::Ebcdic(1141), {});
  EXPECT_EQ(read_file(out), "'T'\n'\xC3\x84\xC3\x9C\xC2\xAC|\xE2\x82\xAC'\n");
}

TEST_F(ExtractFileTest, AStoppedExtractLeavesNoFileOrTheEarlierOne) {
  Open(std::string(300000, 'x'), 100);
  list.Add(Text("T", 0, 4));
  int asked = 0;
  const StopFn secondBlock = [&] { return ++asked >= 2; };
  EXPECT_FALSE(WriteExtractFile(state, list, out, CharacterSet::ASCII, {}, secondBlock));
  EXPECT_FALSE(std::filesystem::exists(out));
  temp.write_file("out.txt", "earlier");
  asked = 0;
  EXPECT_FALSE(WriteExtractFile(state, list, out, CharacterSet::ASCII, {}, secondBlock));
  EXPECT_EQ(read_file(out), "earlier");
  // Nothing else was left in the folder.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.dir()))
    ++entries;
  EXPECT_EQ(entries, 2u);  // the data file and out.txt
  EXPECT_TRUE(WriteExtractFile(state, list, out, CharacterSet::ASCII, {}));
  EXPECT_EQ(read_file(out).size(), 4 + 3000 * 7);  // the header and 3000 lines
}

TEST_F(ExtractFileTest, AnEmptyFileWritesTheHeaderOnly) {
  Open("", 10);
  list.Add(Text("T", 0, 4));
  list.Add(Packed("P", 4, 2, 2));
  WriteExtractFile(state, list, out, CharacterSet::ASCII, {});
  EXPECT_EQ(read_file(out), "'T','P'\n");
}

TEST_F(ExtractFileTest, NumbersAlwaysUseAPointAndMatchTheFormatEverywhere) {
  // Binary values past the exact range take the general formatting; both agree on the
  // boundary values and a comma never appears.
  std::string bytes;
  for (const char* v : {"\x00\x00\x00\x00\x00\x00\x00\x01", "\x07\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
                        "\x08\x00\x00\x00\x00\x00\x00\x00", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"})
    bytes.append(v, 8);
  Open(bytes, 8);
  list.Add({"N", 0, 8, 'N', 'B', 3});
  for (std::int32_t r = 1; r <= 4; ++r) {
    state.SeekRecord(r);
    const std::string line =
        ExtractRecordLine(list, state.CurrentRecordBytes(), CharacterSet::ASCII);
    const NumericFieldValue v = DecodeNumericField(state.CurrentRecordBytes(), 'B', 3);
    EXPECT_EQ(line, FormatFixed(v.value, 3)) << r;
    EXPECT_EQ(line.find(','), std::string::npos);
  }
  state.SeekRecord(1);
  EXPECT_EQ(ExtractRecordLine(list, state.CurrentRecordBytes(), CharacterSet::ASCII), "0.001");
}

TEST_F(ExtractFileTest, FieldsPastTheRecordEndAreEmpty) {
  Open("ABCDEFGH", 4);
  list.Add(Text("T", 2, 10));
  list.Add(Text("U", 70000, 2));
  list.Add(Packed("P", 9, 2, 2));
  WriteExtractFile(state, list, out, CharacterSet::ASCII, {});
  EXPECT_EQ(read_file(out), "'T','U','P'\n'CD','',0.00\n'GH','',0.00\n");
}

TEST_F(ExtractFileTest, AFailedWriteLeavesTheEarlierFileAndTheOpenDataFileIsRefused) {
  Open("ABCDEFGH", 4);
  list.Add(Text("T", 0, 4));
  temp.write_file("out.txt", "earlier");
  {
    plat::ScopedReplacementFaults faults({.fail_write_at = 1});
    EXPECT_THROW(WriteExtractFile(state, list, out, CharacterSet::ASCII, {}), EInOutError);
  }
  EXPECT_EQ(read_file(out), "earlier");
  // The blocks are written behind the scan: a write that fails in the middle of a large
  // extract is reported all the same, and the target stays as it was.
  Open(std::string(4 << 20, 'x'), 4);  // about 7 MB of lines
  {
    plat::ScopedReplacementFaults faults({.fail_write_at = 3});
    EXPECT_THROW(WriteExtractFile(state, list, out, CharacterSet::ASCII, {}), EInOutError);
  }
  Open("ABCDEFGH", 4);
  EXPECT_EQ(read_file(out), "earlier");
  try {
    SaveFieldList(list, out, -1);
    plat::ScopedReplacementFaults faults({.fail_rename = true});
    SaveFieldList(ListOf({"x", "y"}), out, -1);
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("out.txt"), std::string::npos) << e.what();
  }
  EXPECT_EQ(read_file(out), FieldListText(list));

  // The data file itself, by its name or through a link, is never replaced.
  const auto link = temp.dir() / "link.bin";
  std::filesystem::create_symlink(path, link);
  for (const std::filesystem::path& target : {std::filesystem::path(path), link}) {
    EXPECT_THROW(WriteExtractFile(state, list, target, CharacterSet::ASCII, {}), EInOutError);
    EXPECT_THROW(SaveFieldList(list, target, state.file->fd()), EInOutError);
  }
  EXPECT_EQ(read_file(path), "ABCDEFGH");
}

// The file's writer takes its own ways for whole records: text bytes looked up a word or a
// vector at a time, short packed and zoned fields printed from their digits. Every line
// must be the one the general rule gives for that record: every byte value at every place
// of a text field, in character sets whose characters take one, two and three bytes;
// packed fields of 1 to 9 bytes and zoned of 1 to 17, well-formed or not, minus zeros,
// every number of places; fields that end at the record's end, reach past it or are empty.
TEST_F(ExtractFileTest, EachLineIsTheOneTheGeneralRuleGives) {
  struct Number {
    char type;
    int length;
  };
  std::vector<Number> numbers;
  for (int length = 1; length <= 9; ++length) numbers.push_back({'P', length});
  for (int length = 1; length <= 17; ++length) numbers.push_back({'Z', length});
  constexpr int kText = 24;
  int lrecl = kText;
  for (const Number& n : numbers) lrecl += n.length;

  std::mt19937 random(4711);
  const int records = 768;  // every byte value three times at each place of the text
  std::string bytes;
  for (int r = 0; r < records; ++r) {
    std::string record;
    for (int k = 0; k < kText; ++k) record += static_cast<char>((r + k * 37) % 256);
    for (const Number& n : numbers) {
      // Mostly well-formed, with zeros in front, minus zeros, and now and then anything.
      const int kind = static_cast<int>(random() % 16);
      std::string digits;
      for (int i = 0; i < (n.type == 'P' ? 2 * n.length - 1 : n.length); ++i)
        digits += static_cast<char>(kind == 0 || (kind < 4 && i < 5) ? 0 : random() % 10);
      const unsigned signs[] = {0xC, 0xD, 0xF, 0xD, 0xA, 0xB, 0xE, 0x5};
      const unsigned sign = signs[random() % (kind == 15 ? 8 : 4)];
      if (kind == 14) digits[random() % digits.size()] = static_cast<char>(10 + random() % 6);
      std::string field;
      if (n.type == 'P') {
        digits += static_cast<char>(sign);
        for (std::size_t i = 0; i < digits.size(); i += 2)
          field += static_cast<char>(digits[i] << 4 | digits[i + 1]);
      } else {
        for (std::size_t i = 0; i < digits.size(); ++i) {
          const unsigned zone = i + 1 == digits.size() ? sign : kind == 13 ? 0xE : 0xF;
          field += static_cast<char>(zone << 4 | static_cast<unsigned>(digits[i] & 0x0F));
        }
      }
      record += field;
    }
    bytes += record;
  }
  Open(bytes, lrecl);
  list.Add(Text("ALL", 0, kText));
  list.Add(Text("ONE", kText - 1, 1));
  list.Add(Text("NONE", 5, 0));
  list.Add(Text("TAIL", lrecl - 10, 40));  // reaches past the record's end
  int offset = kText;
  int places = 0;
  for (const Number& n : numbers) {
    list.Add(
        {std::string(1, n.type) + std::to_string(n.length), offset, n.length, 'N', n.type, places});
    offset += n.length;
    places = (places + 1) % 10;
  }
  // The last zoned field with other places, and cut to its last 2 bytes.
  list.Add({"ZEND", lrecl - 17, 17, 'N', 'Z', 9});
  list.Add({"ZPAST", lrecl - 2, 6, 'N', 'Z', 1});
  list.Add({"BIN", 30, 4, 'N', 'B', 3});
  // The other zoned and binary forms, over bytes of all kinds.
  for (const char type : {'L', 'S', 'E', 'I'})
    list.Add({std::string(1, type), 20, 6, 'N', type, 2});
  for (const bool vector : {true, false})
    for (const CharacterSet set : {CharacterSet::ASCII, CharacterSet::EBCDIC,
                                   CharacterSet::Ebcdic(1141), CharacterSet::Ebcdic(875)}) {
      AllowExtractVectorPath(vector);
      WriteExtractFile(state, list, out, set, {});
      AllowExtractVectorPath(true);
      std::istringstream text(read_file(out));
      std::string line;
      ASSERT_TRUE(std::getline(text, line));
      EXPECT_EQ(line, ExtractHeaderLine(list));
      for (int r = 0; r < records; ++r) {
        ASSERT_TRUE(std::getline(text, line)) << r;
        const std::string_view record(bytes.data() + static_cast<std::size_t>(r) * lrecl,
                                      static_cast<std::size_t>(lrecl));
        ASSERT_EQ(line, ExtractRecordLine(list, record, set)) << "record " << r + 1;
      }
      EXPECT_FALSE(std::getline(text, line));
    }
}

TEST(ProposedNames, TheDataFileNameWithItsExtensionAndOurs) {
  EXPECT_EQ(ProposedFieldListName("/data/DATA.DAT"), "/data/DATA.DAT.tbx");
  EXPECT_EQ(ProposedExtractName("/data/DATA.DAT"), "/data/DATA.DAT.txt");
}

}  // namespace
}  // namespace tabrix
