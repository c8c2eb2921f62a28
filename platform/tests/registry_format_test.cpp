#include "plat/registry_format.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using plat::format_registry;
using plat::parse_registry;
using plat::RegistryParseError;
using plat::RegistryTree;
using plat::RegistryValue;

constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

RegistryTree parse_ok(std::string_view text) {
  RegistryParseError error;
  auto tree = parse_registry(text, kRoot, error);
  EXPECT_TRUE(tree) << error.text();
  return tree ? *tree : RegistryTree{};
}

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t lf = text.find('\n', at);
    lines.push_back(text.substr(at, lf - at));
    at = lf + 1;
  }
  return lines;
}

std::vector<std::uint8_t> counting_bytes(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  return bytes;
}

TEST(RegistryFormat, WritesTheExportFormat) {
  RegistryTree tree;
  auto* key = tree.create("Software\\Orvane\\Tabrix");
  ASSERT_NE(key, nullptr);
  key->set_value("LRECL", RegistryValue::from_dword(0x400));
  key->set_value("Character Set", RegistryValue::from_string("ASCII"));
  key->set_value("", RegistryValue::from_string("default value"));
  key->set_value("Font", RegistryValue::from_binary({0xf3, 0xff, 0xff, 0xff, 0x00, 0x00}));
  EXPECT_EQ(format_registry(tree, kRoot),
            "REGEDIT4\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Orvane]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Orvane\\Tabrix]\n"
            "\"LRECL\"=dword:00000400\n"
            "\"Character Set\"=\"ASCII\"\n"
            "@=\"default value\"\n"
            "\"Font\"=hex:f3,ff,ff,ff,00,00\n");
  EXPECT_EQ(format_registry(RegistryTree{}, kRoot), "REGEDIT4\n");
}

TEST(RegistryFormat, EveryKindRoundTrips) {
  RegistryTree tree;
  auto* root = tree.create("");
  root->set_value("At root", RegistryValue::from_dword(1));
  auto* key = tree.create("Software\\Odd [names] \"here\"]");
  ASSERT_NE(key, nullptr);
  const std::string high_bytes = "caf\xe9 \x81\xff\t\x1a";
  const std::string with_nul("a\0b", 3);
  const std::vector<std::pair<std::string, RegistryValue>> values = {
      {"", RegistryValue::from_string("the default")},
      {"@", RegistryValue::from_string("a value named @")},
      {"Path", RegistryValue::from_string("C:\\dir\\\"quoted\"\\")},
      {"Quote \" and \\ in name", RegistryValue::from_string("")},
      {"High", RegistryValue::from_string(high_bytes)},
      {"Lines", RegistryValue::from_string("one\r\ntwo\nthree\r")},
      {"Nul", RegistryValue::from_string(with_nul)},
      {"Trailing nul", RegistryValue::from_string(std::string("x\0", 2))},
      {"Zero", RegistryValue::from_dword(0)},
      {"Max", RegistryValue::from_dword(0xffffffffu)},
      {"Empty binary", RegistryValue::from_binary({})},
      {"One byte", RegistryValue::from_binary({0x0a})},
      {"Long", RegistryValue::from_binary(counting_bytes(300))},
      {"Long text with newline", RegistryValue::from_string(std::string(200, 'q') + "\n")},
      {std::string(90, 'n'), RegistryValue::from_binary(counting_bytes(3))},
  };
  for (const auto& [name, value] : values) key->set_value(name, value);
  tree.create("Software\\Empty");

  const std::string text = format_registry(tree, kRoot);
  RegistryTree back = parse_ok(text);
  EXPECT_EQ(back, tree) << text;
  EXPECT_EQ(format_registry(back, kRoot), text);

  const RegistryValue* lines = back.find("software\\odd [names] \"here\"]")->find_value("LINES");
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->kind, plat::RegistryValueKind::String);

  auto has_line = [&](const std::string& line) {
    for (const auto& l : split(text)) {
      if (l == line) return true;
    }
    return false;
  };
  EXPECT_TRUE(has_line("[HKEY_CURRENT_USER]"));
  EXPECT_TRUE(has_line("[HKEY_CURRENT_USER\\Software\\Odd [names] \"here\"]]"));
  EXPECT_TRUE(has_line("@=\"the default\""));
  EXPECT_TRUE(has_line("\"@\"=\"a value named @\""));
  EXPECT_TRUE(has_line(R"("Path"="C:\\dir\\\"quoted\"\\")"));
  EXPECT_TRUE(has_line(R"("Quote \" and \\ in name"="")"));
  EXPECT_TRUE(has_line("\"High\"=\"" + high_bytes + "\""));
  EXPECT_TRUE(has_line("\"Lines\"=hex(1):6f,6e,65,0d,0a,74,77,6f,0a,74,68,72,65,65,0d,00"));
  EXPECT_TRUE(has_line("\"Nul\"=hex(1):61,00,62,00"));
  EXPECT_TRUE(has_line("\"Trailing nul\"=hex(1):78,00,00"));
  EXPECT_TRUE(has_line("\"Max\"=dword:ffffffff"));
  EXPECT_TRUE(has_line("\"Empty binary\"=hex:"));
  EXPECT_TRUE(has_line("\"One byte\"=hex:0a"));
}

TEST(RegistryFormat, LongHexWrapsLikeTheExportFormat) {
  RegistryTree tree;
  tree.create("K")->set_value("Font", RegistryValue::from_binary(counting_bytes(200)));
  const auto lines = split(format_registry(tree, kRoot));
  ASSERT_EQ(lines.size(), 12u);  // header, blank, section, 9 lines of hex
  EXPECT_EQ(lines[3].substr(0, 15), "\"Font\"=hex:00,0");
  std::size_t bytes = 0;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_GE(line.size(), i + 1 < lines.size() ? 76u : 2u) << line;
    if (i > 3) {
      EXPECT_EQ(line.substr(0, 2), "  ");
    }
    if (i + 1 < lines.size()) {
      EXPECT_EQ(line.substr(line.size() - 2), ",\\");
    }
    for (char c : line) bytes += c == ',';
  }
  EXPECT_EQ(bytes, 199u);
  EXPECT_EQ(lines[4],
            "  9a,a1,a8,af,b6,bd,c4,cb,d2,d9,e0,e7,ee,f5,fc,03,0a,11,18,1f,26,2d,34,3b,42,\\");
}

TEST(RegistryFormat, ReadsHandEditedFiles) {
  // CR LF line ends, comments, blank lines, indentation, continuations with blanks, any case
  // in type words and digits, short dwords, two sections for one key, a repeated value.
  RegistryTree tree = parse_ok(
      "REGEDIT4\r\n"
      "; settings of the record viewer\r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\Software\\Orvane\\Tabrix]\r\n"
      "\"LRECL\" = DWORD:400\r\n"
      "  \"Font\"=HEX:F3, ff ,\\\r\n"
      "      ff,00  \r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\Software\\Zed]\r\n"
      "[hkey_current_user\\SOFTWARE\\orvane\\TABRIX]\r\n"
      "\"lrecl\"=dword:00000050\r\n"
      "\"Text\"=hex(1):61,0a,62,00\r\n"
      "\"NoTerminator\"=hex(1):61\r\n"
      "[HKEY_CURRENT_USER\\Software\\Orvane\\Tabrix\\Sub]");
  const auto& keys = tree.keys();
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0].path, "Software");
  EXPECT_EQ(keys[1].path, "Software\\Orvane");
  EXPECT_EQ(keys[2].path, "Software\\Orvane\\Tabrix");
  EXPECT_EQ(keys[3].path, "Software\\Zed");
  EXPECT_EQ(keys[4].path, "Software\\Orvane\\Tabrix\\Sub");
  const auto& values = keys[2].values;
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0].name, "LRECL");
  EXPECT_EQ(values[0].value, RegistryValue::from_dword(0x50));
  EXPECT_EQ(values[1].value, RegistryValue::from_binary({0xf3, 0xff, 0xff, 0x00}));
  EXPECT_EQ(values[2].value, RegistryValue::from_string("a\nb"));
  EXPECT_EQ(values[3].value, RegistryValue::from_string("a"));
  EXPECT_EQ(tree.subkeys("software"), (std::vector<std::string>{"Orvane", "Zed"}));

  EXPECT_EQ(parse_ok("").keys().size(), 0u);
  EXPECT_EQ(parse_ok("REGEDIT4").keys().size(), 0u);
}

TEST(RegistryFormat, MalformedInputFailsWithItsLine) {
  struct Case {
    const char* text;
    std::size_t line;
    const char* cause;
  };
  const Case cases[] = {
      {"[HKEY_CURRENT_USER\\A]\n", 1, "REGEDIT4"},
      {"\n", 1, "REGEDIT4"},
      {"Windows Registry Editor Version 5.00\n", 1, "REGEDIT4"},
      {"REGEDIT4\n\"a\"=\"b\"\n", 2, "before the first section"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\njunk line\n", 3, "unexpected text \"junk line\""},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A\n", 2, "closing ']'"},
      {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n", 2, "not under HKEY_CURRENT_USER"},
      {"REGEDIT4\n[-HKEY_CURRENT_USER\\A]\n", 2, "not under"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A\\\\B]\n", 2, "invalid key name"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\]\n", 2, "invalid key name"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"open\n", 3, "unterminated string"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"ends in \\\"\n", 3, "unterminated string"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"open=\"x\"\n", 3, "no '='"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"unterminated\n", 3, "unterminated value name"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"C:\\dir\"\n", 3, "unknown escape"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"x\" y\n", 3, "after the string"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\" \"x\"\n", 3, "no '='"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=dword:\n", 3, "bad dword"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=dword:123456789\n", 3, "bad dword"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=dword:0000x400\n", 3, "bad dword"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=dword:-1\n", 3, "bad dword"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:0g\n", 3, "bad hex byte \"0g\""},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:100\n", 3, "bad hex byte"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:00,,01\n", 3, "empty byte"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:00,\n", 3, "ends with ','"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:00,\\\n  01,zz\n", 4, "bad hex byte \"zz\""},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:00,\\\n", 3, "past the end"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:00,\\\n\n", 4, "no hex data"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:00,\\\n[HKEY_CURRENT_USER\\B]\n", 4, "bad hex"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex(2):41,00\n", 3,
       "unsupported value type \"hex(2)\""},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=-\n", 3, "unknown value type"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"a\"=\n", 3, "unknown value type"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n@\n", 3, "no '='"},
  };
  for (const auto& c : cases) {
    RegistryParseError error;
    EXPECT_FALSE(parse_registry(c.text, kRoot, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text << "\n" << error.text();
    EXPECT_NE(error.message.find(c.cause), std::string::npos) << c.text << "\n" << error.text();
    EXPECT_EQ(error.text().rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << error.text();
  }
}

TEST(RegistryFormat, TreeKeepsFirstSpellingAndOrder) {
  RegistryTree tree;
  tree.create("Software\\Quenfield Software\\Octiva\\Settings");
  tree.create("SOFTWARE\\quenfield software\\New");
  tree.create("Software\\Ab");
  tree.create("Software\\A\\Deep");
  EXPECT_EQ(tree.find("software\\QUENFIELD SOFTWARE\\new")->path,
            "Software\\Quenfield Software\\New");
  EXPECT_EQ(tree.subkeys("software\\quenfield software"),
            (std::vector<std::string>{"Octiva", "New"}));
  EXPECT_EQ(tree.subkeys(""), (std::vector<std::string>{"Software"}));
  EXPECT_EQ(tree.subkeys("Nowhere"), std::vector<std::string>{});

  auto* settings = tree.find("Software\\Quenfield Software\\Octiva\\Settings");
  settings->set_value("Data Width", RegistryValue::from_dword(32));
  settings->set_value("Font Size", RegistryValue::from_dword(8));
  settings->set_value("DATA WIDTH", RegistryValue::from_string("now a string"));
  ASSERT_EQ(settings->values.size(), 2u);
  EXPECT_EQ(settings->values[0].name, "Data Width");
  EXPECT_EQ(settings->values[0].value, RegistryValue::from_string("now a string"));
  EXPECT_TRUE(settings->erase_value("font size"));
  EXPECT_FALSE(settings->erase_value("font size"));

  // Deleting a key takes its subkeys, not a sibling that merely starts with its name.
  EXPECT_TRUE(tree.erase("software\\a"));
  EXPECT_EQ(tree.find("Software\\A\\Deep"), nullptr);
  EXPECT_NE(tree.find("Software\\Ab"), nullptr);
  EXPECT_TRUE(tree.erase("Software\\Quenfield Software"));
  EXPECT_EQ(tree.subkeys("Software"), (std::vector<std::string>{"Ab"}));
  EXPECT_FALSE(tree.erase("Software\\Quenfield Software"));
  EXPECT_FALSE(tree.erase(""));

  const std::string_view bad_paths[] = {"\\A", "A\\", "A\\\\B", "A\nB",
                                        std::string_view("A\0B", 3)};
  for (std::string_view bad : bad_paths) {
    EXPECT_EQ(tree.create(bad), nullptr) << bad;
  }
  EXPECT_FALSE(plat::valid_registry_value_name("two\nlines"));
  EXPECT_TRUE(plat::valid_registry_value_name("back\\slash \"quoted\""));
}

TEST(RegistryFormat, ValueEqualityLooksAtTheKindsOwnMember) {
  RegistryValue a = RegistryValue::from_dword(5);
  RegistryValue b = a;
  b.string = "ignored";
  EXPECT_EQ(a, b);
  EXPECT_NE(RegistryValue::from_string(""), RegistryValue::from_binary({}));
  EXPECT_NE(RegistryValue::from_dword(0), RegistryValue::from_string(""));
}

}  // namespace
