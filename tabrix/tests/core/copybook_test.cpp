// Copybooks read as field lists: each construct against the fields it must give, the
// refusals with their place, and an extract through an imported list.
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plat/replacement_file.h"
#include "record_files.h"
#include "tabrix/core/copybook.h"
#include "tabrix/core/extract_file.h"
#include "tabrix/core/numeric_plot.h"

namespace tabrix {
namespace {

// Lines of code as they sit in columns 8 on, with a sequence number in front.
std::string Copybook(const std::vector<std::string>& code) {
  std::string text;
  int sequence = 100;
  for (const std::string& line : code) {
    std::string number = std::to_string(sequence);
    number.insert(0, 6 - number.size(), '0');
    sequence += 100;
    // A line starting with '*' or '-' puts it into the indicator column.
    text += number;
    if (line.empty() || (line[0] != '*' && line[0] != '-')) text += ' ';
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace

void PrintTo(const ExtractField& f, std::ostream* os) {
  *os << f.name << "@" << f.offset << "+" << f.length << " " << f.fieldType << f.numericType
      << f.decimalPlaces;
}

namespace {

ExtractField T(const std::string& name, int offset, int length) {
  return {name, offset, length, 'T', 'B', 0};
}
ExtractField N(const std::string& name, int offset, int length, char type, int places) {
  return {name, offset, length, 'N', type, places};
}

CopybookLayout Read(const std::vector<std::string>& code, CopybookOptions options = {}) {
  const CopybookResult result = ReadCopybook(Copybook(code), options);
  EXPECT_FALSE(result.error) << CopybookErrorText(*result.error);
  return result.layout;
}

TEST(Copybook, EachConstructGivesItsField) {
  struct Case {
    const char* what;
    std::vector<std::string> code;
    std::vector<ExtractField> fields;
    std::int64_t length;
  };
  const Case cases[] = {
      {"text pictures",
       {"01 REC.", "   05 A PIC X(10).", "   05 B PIC XXX.", "   05 C PICTURE IS A(4)."},
       {T("A", 0, 10), T("B", 10, 3), T("C", 13, 4)},
       17},
      {"zoned decimal with implied decimals",
       {"01 REC.", "   05 AMT PIC S9(5)V99.", "   05 QTY PIC 9(3) USAGE DISPLAY.",
        "   05 RATE PIC 9V9(4)."},
       {N("AMT", 0, 7, 'Z', 2), N("QTY", 7, 3, 'Z', 0), N("RATE", 10, 5, 'Z', 4)},
       15},
      {"packed decimal",
       {"01 REC.", "   05 P1 PIC S9(7)V99 COMP-3.", "   05 P2 PIC 9(4) PACKED-DECIMAL.",
        "   05 P3 PIC S9 USAGE IS COMPUTATIONAL-3."},
       {N("P1", 0, 5, 'P', 2), N("P2", 5, 3, 'P', 0), N("P3", 8, 1, 'P', 0)},
       9},
      {"binary by the digit count",
       {"01 REC.", "   05 B1 PIC 9(4) COMP.", "   05 B2 PIC 9(5) BINARY.",
        "   05 B3 PIC 9(9) COMP-4.", "   05 B4 PIC 9(10) COMP-5.", "   05 B5 PIC 9(18) COMP."},
       {N("B1", 0, 2, 'B', 0), N("B2", 2, 4, 'B', 0), N("B3", 6, 4, 'B', 0), N("B4", 10, 8, 'B', 0),
        N("B5", 18, 8, 'B', 0)},
       26},
      {"usage on a group applies to its items",
       {"01 REC.", "   05 G COMP-3.", "      10 X1 PIC 9(3).", "      10 X2 PIC 9(5)V9."},
       {N("X1", 0, 2, 'P', 0), N("X2", 2, 4, 'P', 1)},
       6},
      {"separate and leading signs",
       {"01 REC.", "   05 S1 PIC S9(3) SIGN LEADING SEPARATE.",
        "   05 S2 PIC S9(3)V9 SIGN IS TRAILING SEPARATE CHARACTER.", "   05 S3 PIC S9(3) LEADING.",
        "   05 S4 PIC S9(3) TRAILING.", "   05 S5 PIC S9(2).",
        "   05 U1 PIC 9(2) SIGN LEADING SEPARATE."},
       {N("S1", 0, 4, 'S', 0), N("S2", 4, 5, 'E', 1), N("S3", 9, 3, 'L', 0), N("S4", 12, 3, 'Z', 0),
        N("S5", 15, 2, 'Z', 0), N("U1", 17, 2, 'Z', 0)},
       19},
      {"a sign clause on a group applies to its items",
       {"01 REC.", "   05 G SIGN IS LEADING SEPARATE.", "      10 A PIC S9.",
        "      10 B PIC S9 SIGN TRAILING."},
       {N("A", 0, 2, 'S', 0), N("B", 2, 1, 'Z', 0)},
       3},
      {"signed binary",
       {"01 REC.", "   05 I1 PIC S9(4) COMP.", "   05 I2 PIC S9(9) BINARY.",
        "   05 I3 PIC S9(7)V99 COMP-4.", "   05 I4 PIC S9(18) COMP-5."},
       {N("I1", 0, 2, 'I', 0), N("I2", 2, 4, 'I', 0), N("I3", 6, 4, 'I', 2),
        N("I4", 10, 8, 'I', 0)},
       18},
      {"edited pictures are text",
       {"01 REC.", "   05 E1 PIC ZZ,ZZ9.99.", "   05 E2 PIC 9(3)CR.", "   05 E3 PIC $$9.99-."},
       {T("E1", 0, 9), T("E2", 9, 5), T("E3", 14, 7)},
       21},
      {"occurs, also nested",
       {"01 REC.", "   05 T OCCURS 2 TIMES.", "      10 K PIC X.", "      10 V PIC 9 OCCURS 2.",
        "   05 Z PIC X."},
       {T("K(1)", 0, 1), N("V(1,1)", 1, 1, 'Z', 0), N("V(1,2)", 2, 1, 'Z', 0), T("K(2)", 3, 1),
        N("V(2,1)", 4, 1, 'Z', 0), N("V(2,2)", 5, 1, 'Z', 0), T("Z", 6, 1)},
       7},
      {"88 levels, values, comments and what only affects storage are skipped",
       {"* a comment line", "01 REC.", "   05 FLAG PIC X VALUE 'Y'.", "      88 ON VALUE 'Y'.",
        "      88 OFF VALUES ARE 'N' 'n' THRU 'o'.",
        "   05 NUM PIC 9(3) VALUE ZERO JUSTIFIED RIGHT BLANK WHEN ZERO.",
        "   05 SYN PIC 9(4) COMP SYNC.", "   05 KEYS OCCURS 2 INDEXED BY IX.",
        "      10 KV PIC X."},
       {T("FLAG", 0, 1), N("NUM", 1, 3, 'Z', 0), N("SYN", 4, 2, 'B', 0), T("KV(1)", 6, 1),
        T("KV(2)", 7, 1)},
       8},
      {"a copybook without an 01 level",
       {"05 A PIC X(2).", "05 B PIC 9(2)."},
       {T("A", 0, 2), N("B", 2, 2, 'Z', 0)},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CopybookLayout layout = Read(c.code);
    EXPECT_EQ(layout.fields, c.fields);
    EXPECT_EQ(layout.length, c.length);
  }
}

TEST(Copybook, FillerIsKeptOrLeftOutAndTheOffsetIsWhereTheLayoutStarts) {
  const std::vector<std::string> code{"01 REC.", "   05 A PIC X.", "   05 FILLER PIC X(3).",
                                      "   05 PIC X(2).", "   05 B PIC X."};
  EXPECT_EQ(Read(code).fields, (std::vector<ExtractField>{T("A", 0, 1), T("FILLER", 1, 3),
                                                          T("FILLER", 4, 2), T("B", 6, 1)}));
  const CopybookLayout shifted = Read(code, {.recordOffset = 10, .keepFiller = false});
  EXPECT_EQ(shifted.fields, (std::vector<ExtractField>{T("A", 10, 1), T("B", 16, 1)}));
  EXPECT_EQ(shifted.length, 7);
}

TEST(Copybook, RedefinesKeepsTheFirstDefinitionWithANote) {
  const CopybookLayout layout =
      Read({"01 REC.", "   05 DATE-N PIC 9(8).", "   05 DATE-X REDEFINES DATE-N.",
            "      10 YYYY PIC X(4).", "      10 MMDD PIC X(4).", "   05 REST PIC X.",
            "01 OTHER-REC.", "   05 W PIC X(9)."});
  EXPECT_EQ(layout.fields, (std::vector<ExtractField>{N("DATE-N", 0, 8, 'Z', 0), T("REST", 8, 1)}));
  ASSERT_EQ(layout.notes.size(), 2u);
  EXPECT_EQ(layout.notes[0], "OTHER-REC (line 7) is another layout of the same record: left out");
  EXPECT_EQ(layout.notes[1], "DATE-X (line 3) redefines DATE-N: the first definition was kept");
}

TEST(Copybook, NamesAreCutKeepingTheSubscriptAndLargeTablesStopAt256) {
  const CopybookLayout layout =
      Read({"01 REC.", "   05 A-VERY-LONG-NAME-THAT-GOES-ON-AND-ON PIC X OCCURS 300."});
  ASSERT_EQ(layout.fields.size(), 256u);
  EXPECT_EQ(layout.fields[0].name, "A-VERY-LONG-NAME-THAT-GOES-(1)");
  EXPECT_EQ(layout.fields[255].name, "A-VERY-LONG-NAME-THAT-GOE(256)");
  EXPECT_EQ(layout.fields[255].offset, 255);
  EXPECT_EQ(layout.fieldCount, 300);
  EXPECT_EQ(layout.firstLeftOut, "A-VERY-LONG-NAME-THAT-GOE(257)");
  EXPECT_EQ(layout.length, 300);
}

TEST(Copybook, ContinuedLiteralsAndIdentificationColumnsAreSkipped) {
  std::string text = Copybook({"01 REC.", "   05 A PIC X(3) VALUE 'AB. C"});
  text += "000300-    'DE. F'.\r\n";
  text += "000400     05 B PIC X.                                                  IDENT123\r\n";
  const CopybookResult result = ReadCopybook(text, {});
  ASSERT_FALSE(result.error) << CopybookErrorText(*result.error);
  EXPECT_EQ(result.layout.fields, (std::vector<ExtractField>{T("A", 0, 3), T("B", 3, 1)}));
}

TEST(Copybook, WhatIsNotHandledIsRefusedWithItsPlace) {
  struct Case {
    std::vector<std::string> code;
    int line;
    int column;
    const char* message;
  };
  const Case cases[] = {
      {{"01 REC.", "   05 N PIC 9(2).", "   05 T PIC X OCCURS 1 TO 9 DEPENDING ON N."},
       3,
       31,
       "OCCURS ... TO (a table of varying size) is not handled"},
      {{"01 REC.", "   05 T PIC X OCCURS 9 DEPENDING ON N."},
       2,
       31,
       "OCCURS DEPENDING ON is not handled"},
      {{"01 REC.", "   05 P USAGE POINTER."}, 2, 22, "USAGE POINTER is not handled"},
      {{"01 REC.", "   05 F COMP-2."}, 2, 16, "USAGE COMP-2 (floating point) is not handled"},
      {{"01 REC.", "    COPY OTHERS."},
       2,
       12,
       "a COPY statement is not handled: only the items of the copybook itself are read"},
      {{"01 REC.", "   05 A PIC X(3."}, 2, 21, "the picture's repeat count has no ')'"},
      {{"01 REC.", "   05 A PIC X(3)", "   05 B PIC X."}, 3, 11, "unexpected word 05"},
      {{"01 REC.", "   05 A PIX X."}, 2, 16, "unexpected word PIX"},
      {{"01 REC.", "   05 A."}, 2, 14, "A has no PICTURE and no items of its own"},
      {{"01 REC.", "   66 R RENAMES A."}, 2, 11, "level 66 (RENAMES) is not handled"},
      {{"01 REC.", "   05 A PIC X COMP-3."}, 2, 20, "a text picture is DISPLAY only"},
      {{"01 REC.", "   05 A PIC 9(19) COMP."}, 2, 20, "a binary item holds at most 18 digits"},
      {{"01 REC.", "   05 A PIC 9PP."}, 2, 21, "P (decimal scaling) in a picture is not handled"},
      {{"REC PIC X."}, 1, 8, "expected a level number, found REC"},
      {{"01 REC.", "   05 A PIC X"}, 2, 20, "the entry ends without a full stop"},
  };
  for (const Case& c : cases) {
    const std::string text = Copybook(c.code);
    SCOPED_TRACE(c.message);
    const CopybookResult result = ReadCopybook(text, {});
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->line, c.line);
    EXPECT_EQ(result.error->column, c.column);
    EXPECT_EQ(result.error->message, c.message);
    EXPECT_TRUE(result.layout.fields.empty());
  }
  EXPECT_EQ(CopybookErrorText({12, 20, "OCCURS DEPENDING ON is not handled"}),
            "Copybook line 12, column 20: OCCURS DEPENDING ON is not handled");
}

TEST(Copybook, TheReportSaysByHowMuchTheLayoutMissesTheRecordLength) {
  const CopybookLayout layout =
      Read({"01 REC.", "   05 A PIC X(10).", "   05 B REDEFINES A.", "      10 C PIC X(10)."});
  EXPECT_EQ(CopybookImportReport(layout, "rec.cpy", 2, 8),
            (std::vector<std::string>{
                "Copybook imported : rec.cpy", "Fields : 1, from offset 2, layout length 10 bytes",
                " ", "B (line 3) redefines A: the first definition was kept",
                std::string("The layout ends at byte 12 and the record length is 8: the layout "
                            "is 4 bytes longer than the record")}));
  EXPECT_EQ(CopybookImportReport(layout, "rec.cpy", 0, 11).back(),
            "The layout ends at byte 10 and the record length is 11: the layout is 1 byte "
            "shorter than the record");
  EXPECT_EQ(CopybookImportReport(layout, "rec.cpy", 0, 10).size(), 4u);
}

class CopybookExtract : public testing::RecordFileTest {
 protected:
  // The extract of the open file through the fields of `layout`, as EBCDIC.
  std::string ExtractThrough(const CopybookLayout& layout) {
    ExtractFieldList list;
    for (const ExtractField& f : layout.fields) EXPECT_TRUE(list.Add(f));
    const auto out = temp.dir() / "out.csv";
    WriteExtractFile(state, list, out, CharacterSet::EBCDIC, {});
    return plat::testkit::read_file(out);
  }
};

TEST_F(CopybookExtract, AnImportedListExtractsAsACsvWrittenByHand) {
  // Two EBCDIC records: a name, a packed amount, a zoned count with a sign, a binary id.
  const std::string record1("\xC1\xC2\xC3\x40\x12\x34\x5C\xF0\xF4\xD2\x00\x07", 12);
  const std::string record2("\xE7\xE8\xE9\xE9\x00\x01\x0D\xF1\xF0\xC0\x01\x00", 12);
  Open(record1 + record2, 12);
  const CopybookLayout layout =
      Read({"01 CUSTOMER.", "   05 CUST-NAME PIC X(4).", "   05 BALANCE PIC S9(3)V99 COMP-3.",
            "   05 VISITS PIC S9(3).", "   05 CUST-ID PIC 9(4) COMP."});
  EXPECT_EQ(ExtractThrough(layout),
            "'CUST-NAME','BALANCE','VISITS','CUST-ID'\n"
            "'ABC ',123.45,-42,7\n"
            "'XYZZ',-0.10,100,256\n");
}

TEST_F(CopybookExtract, EverySignFormExtractsWithItsSign) {
  // Per record: a leading separate sign, a trailing separate one, a sign in the first
  // byte's zone, in the last byte's zone, and signed binary of 2 and 4 bytes.
  const std::string record1(
      "\x60\xF1\xF2\xF3"   // -123
      "\xF4\xF5\x4E"       // +4.5
      "\xD6\xF7"           // -67
      "\xF8\xC9"           // +89
      "\xFF\xFE"           // -2
      "\xFF\xFF\xFF\x85",  // -1.23
      17);
  const std::string record2(
      "\x4E\xF0\xF0\xF7"   // +7
      "\xF0\xF1\x60"       // -0.1
      "\xC1\xF0"           // +10
      "\xF0\xD5"           // -5
      "\x7F\xFF"           // 32767
      "\x80\x00\x00\x00",  // -2147483648 as -21474836.48
      17);
  Open(record1 + record2, 17);
  const CopybookLayout layout =
      Read({"01 SIGNS.", "   05 LEAD-SEP PIC S9(3) SIGN LEADING SEPARATE CHARACTER.",
            "   05 TRAIL-SEP PIC S9V9 SIGN TRAILING SEPARATE.", "   05 LEAD PIC S99 LEADING.",
            "   05 TRAIL PIC S99 SIGN IS TRAILING.", "   05 HALF PIC S9(4) COMP.",
            "   05 WORD PIC S9(7)V99 BINARY."});
  ASSERT_EQ(layout.length, 17);
  EXPECT_EQ(ExtractThrough(layout),
            "'LEAD-SEP','TRAIL-SEP','LEAD','TRAIL','HALF','WORD'\n"
            "-123,4.5,-67,89,-2,-1.23\n"
            "7,-0.1,10,-5,32767,-21474836.48\n");
}

// The numeric plot of each imported field, decoded with the field's own type: the
// minimum, maximum and total over both records carry the signs.
TEST_F(CopybookExtract, EverySignFormPlotsWithItsSign) {
  const std::string record1(
      "\x60\xF1\xF2\xF3"
      "\xD6\xF7"
      "\xFF\xFE",
      8);  // -123, -67, -2
  const std::string record2(
      "\x4E\xF0\xF0\xF7"
      "\xC1\xF0"
      "\x7F\xFF",
      8);  // 7, 10, 32767
  Open(record1 + record2, 8);
  const CopybookLayout layout = Read({"01 R.", "   05 SEP PIC S9(3) SIGN LEADING SEPARATE.",
                                      "   05 LEAD PIC S99 LEADING.", "   05 HALF PIC S9(4) COMP."});
  const struct {
    long double minimum, maximum, total;
  } expected[] = {{-123, 7, -116}, {-67, 10, -57}, {-2, 32767, 32765}};
  ASSERT_EQ(layout.fields.size(), std::size(expected));
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const ExtractField& f = layout.fields[i];
    SCOPED_TRACE(f.name);
    Select(f.offset, f.length);
    const NumericPlotState plot =
        NumericPlotScan(state, {f.numericType, f.decimalPlaces, true, true, true}, {});
    EXPECT_EQ(plot.invalid, 0);
    EXPECT_EQ(plot.minimum, expected[i].minimum);
    EXPECT_EQ(plot.maximum, expected[i].maximum);
    EXPECT_EQ(plot.total, expected[i].total);
  }
}

TEST_F(CopybookExtract, ASavedImportLoadsBackWithItsSignForms) {
  const CopybookLayout layout =
      Read({"01 R.", "   05 A PIC S9 SIGN LEADING SEPARATE.", "   05 B PIC S9 TRAILING SEPARATE.",
            "   05 C PIC S9 LEADING.", "   05 D PIC S9(4) COMP."});
  ExtractFieldList list;
  for (const ExtractField& f : layout.fields) ASSERT_TRUE(list.Add(f));
  ExtractFieldList loaded;
  ParseFieldList(loaded, FieldListText(list));
  EXPECT_EQ(loaded.entries(), list.entries());
}

}  // namespace
}  // namespace tabrix
