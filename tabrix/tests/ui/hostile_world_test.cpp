// The viewer while another program shortens or deletes the open file: every command that
// reads records ends at once, says what happened in a box and shows the file as it is now.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "scripted_user.h"
#include "tabrix/core/settings.h"
#include "tabrix/ui/tfrm_auto_plot.h"
#include "tabrix/ui/tfrm_extract_parms.h"
#include "tabrix/ui/tfrm_main.h"
#include "tabrix/ui/tfrm_num_plot_options.h"
#include "tabrix/ui/tfrm_record_length.h"
#include "tabrix/ui/tfrm_record_types.h"
#include "tabrix/ui/tfrm_redundant_data.h"
#include "temp_home.h"
#include "when_modal.h"
#include "window_controls.h"

namespace tabrix {
namespace {

constexpr int kLRECL = 80;
constexpr int kRecords = 10;

// What a user does, given the moment at which the file is cut behind the window's back
// (`shorten`): before the command, or inside its dialog just before its button.
struct Command {
  const char* name;
  std::function<void(TfrmMain&, const std::function<void()>& shorten)> run;
};

std::vector<Command> Commands(plat::testing::ScriptedUser& user, const std::string& out) {
  auto before = [](const char* action) {
    return [action](TfrmMain& w, const std::function<void()>& shorten) {
      shorten();
      Action(w, action)->trigger();
    };
  };
  auto button = [](const char* b) {
    return [b](TfrmMain& w, const std::function<void()>& shorten) {
      shorten();
      Button(w, b)->click();
    };
  };
  return {
      {"Next", button("spdNext")},
      {"Last", button("spdLast")},
      {"Previous", button("spdPrevious")},
      {"Goto",
       [&user](TfrmMain& w, const std::function<void()>& shorten) {
         shorten();
         user.answer_input(QStringLiteral("7"));
         Button(w, "spdGoto")->click();
       }},
      {"Forward Until Change", before("ForwardUntilChange1")},
      {"Backward Until Change", before("BackwardUntilChange1")},
      {"First Occurence", before("FirstOccurence1")},
      {"Last Occurence", before("LastOccurence1")},
      {"Field Plot", before("FieldPlot1")},
      {"Record Length",
       [](TfrmMain& w, const std::function<void()>& shorten) {
         WhenModal([&] {
           shorten();
           Dialog<TfrmRecordLength>(w)->edtLRECL->setText(QString::number(kLRECL));
           Dialog<TfrmRecordLength>(w)->cmdOK->click();
         });
         Button(w, "spdRecordLength")->click();
       }},
      {"Set File Origin", before("SetFileOrigin1")},
      {"Numeric Plot",
       [](TfrmMain& w, const std::function<void()>& shorten) {
         WhenModal([&] {
           shorten();
           Dialog<TfrmNumPlotOptions>(w)->cmdOK->click();
         });
         Action(w, "NumericPlot1")->trigger();
       }},
      {"Record Types, Build List",
       [](TfrmMain& w, const std::function<void()>& shorten) {
         WhenModal([&] {
           shorten();
           Dialog<TfrmRecordTypes>(w)->cmdBuildList->click();
         });
         Action(w, "menRecordTypes")->trigger();
       }},
      {"Redundant Data, Analyze",
       [](TfrmMain& w, const std::function<void()>& shorten) {
         WhenModal([&] {
           shorten();
           Dialog<TfrmRedundantData>(w)->cmdAnalyze->click();
         });
         Action(w, "menRedundant")->trigger();
       }},
      {"Extract",
       [&user, out](TfrmMain& w, const std::function<void()>& shorten) {
         ExtractField f;
         f.name = "F";
         f.length = 4;
         w.ExtractList().Add(f);
         user.answer_save_file(QString::fromStdString(out));
         WhenModal([&] {
           shorten();
           Dialog<TfrmExtractParms>(w)->cmdExtract->click();
         });
         Action(w, "ViewFieldList1")->trigger();
       }},
  };
}

class HostileWorld : public plat::testkit::TempHomeTest {
 protected:
  HostileWorld() { user.answer_unscripted_boxes_with_default(); }

  std::filesystem::path WriteRecords() const {
    std::filesystem::path path = temp.dir() / "records.dat";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (int r = 0; r < kRecords; ++r) file << std::string(kLRECL, static_cast<char>('A' + r));
    return path;
  }

  std::unique_ptr<TfrmMain> StartOn(const std::filesystem::path& path) {
    TfrmMainOptions options;
    options.showSplash = false;
    auto w = std::make_unique<TfrmMain>(options);
    w->CreateDialogs();
    EXPECT_TRUE(w->OpenFileName(path.string()));
    w->ApplyRecordLength(kLRECL);
    Button(*w, "spdNext")->click();
    Button(*w, "spdNext")->click();  // record 3, in the middle
    w->State().SelStart = 0;
    w->State().SelLength = 2;
    w->DisplayBuffer();
    return w;
  }

  plat::testing::ScriptedUser user;
};

TEST_F(HostileWorld, AFileShortenedWhileShownIsReportedAndOpenedAgain) {
  const std::filesystem::path out = temp.dir() / "extract.txt";
  for (const std::uintmax_t size :
       {std::uintmax_t{0}, std::uintmax_t{kLRECL / 2}, std::uintmax_t{kLRECL * 5 + kLRECL / 2}}) {
    for (const Command& command : Commands(user, out.string())) {
      const std::string what = std::string(command.name) + ", cut to " + std::to_string(size);
      const std::filesystem::path path = WriteRecords();
      auto w = StartOn(path);
      const std::size_t boxes = user.message_boxes().size();
      command.run(*w, [&] { std::filesystem::resize_file(path, size); });
      ASSERT_GT(user.message_boxes().size(), boxes) << what;
      const auto& box = user.message_boxes()[boxes];
      EXPECT_EQ(box.caption, QStringLiteral("Error")) << what;
      EXPECT_TRUE(box.text.contains(QStringLiteral("was shortened by another program")))
          << what << ": " << box.text.toStdString();
      EXPECT_TRUE(box.text.contains(QString::fromStdString(path.string()))) << what;
      // The file as it is now, from its first record; nothing written from the old count.
      const ViewerState& s = w->StateView();
      EXPECT_TRUE(s.fileOpen) << what;
      EXPECT_EQ(s.FileSize, static_cast<std::int32_t>(size)) << what;
      EXPECT_EQ(s.CurrentRecord, 1) << what;
      EXPECT_EQ(s.BytesRead, std::min<std::int32_t>(static_cast<std::int32_t>(size), kLRECL))
          << what;
      EXPECT_FALSE(std::filesystem::exists(out)) << what;
      EXPECT_TRUE(user.all_answers_used()) << what;
    }
  }
}

TEST_F(HostileWorld, AFileDeletedWhileShownStillBrowsesWhatWasOpened) {
  const std::filesystem::path path = WriteRecords();
  auto w = StartOn(path);
  std::filesystem::remove(path);
  const std::size_t boxes = user.message_boxes().size();
  Button(*w, "spdNext")->click();
  EXPECT_EQ(w->StateView().CurrentRecord, 4);
  EXPECT_EQ(w->StateView().RecordBuffer[0], 'D');
  Button(*w, "spdLast")->click();
  EXPECT_EQ(w->StateView().CurrentRecord, kRecords);
  EXPECT_EQ(w->StateView().BytesRead, kLRECL);
  EXPECT_EQ(user.message_boxes().size(), boxes);
}

TEST_F(HostileWorld, ARecordLengthBeyondTheFileRunsEveryCommandOnItsBytes) {
  const std::filesystem::path path = temp.dir() / "ten.dat";
  std::ofstream(path, std::ios::binary) << "0123456789";
  const std::filesystem::path out = temp.dir() / "extract.txt";
  for (const Command& command : Commands(user, out.string())) {
    auto w = StartOn(path);
    w->ApplyRecordLength(32768);
    w->State().SelStart = 0;
    w->State().SelLength = 2;
    w->DisplayBuffer();
    command.run(*w, [] {});
    const ViewerState& s = w->StateView();
    EXPECT_TRUE(s.fileOpen) << command.name;
    EXPECT_EQ(s.BytesRead, 10) << command.name;
    EXPECT_EQ(s.CurrentRecord, 1) << command.name;
    std::filesystem::remove(out);
  }
}

TEST_F(HostileWorld, StoredSettingsFarOutOfRangeStartAUsableWindow) {
  const std::vector<std::pair<const char*, std::uint32_t>> integers = {
      {"LRECL", 0},
      {"LRECL", 0xFFFFFFFF},
      {"Data Width", 0},
      {"Data Width", 0xFFFFFFFF},
      {"HEX Gap Freq", 0},
      {"Font Size", 100000},
      {"Font Size", 0xFFFFFFFF},
      {"Offset Base", 0xFFFFFFFF},
      {"RTOffset", 0xFFFFFFFF},
      {"RTLength", 0xFFFFFFFF},
      {"FPOffset", 0xFFFFFFFF},
      {"FPLength", 0x80000000},
      {"Top", 0x80000000},
      {"Left", 0x7FFFFFFF},
      {"Width", 0},
      {"Height", 0xFFFFFFFF},
      {"State", 0xFFFFFFFF},
      {"Auto Open", 0xFFFFFFFF},
      {"Auto Clear", 7},
      {"Back Color", 0xFFFFFFFF},
      {"Heading Color", 0x80000000},
      {"Offset Color", 0x01000000},
      {"Hex Color", 0xFFFFFF},
      {"Char Color", 0x12345678}};
  const std::filesystem::path data = WriteRecords();
  for (const auto& [name, value] : integers) {
    SettingsStore store;
    store.WriteDefaultSettings();
    store.WriteString("History1", data.string());
    store.WriteInteger(name, static_cast<std::int32_t>(value));
    TfrmMainOptions options;
    options.showSplash = false;
    auto w = std::make_unique<TfrmMain>(options);
    w->CreateDialogs();
    w->resize(700, 400);
    ASSERT_TRUE(w->OpenFileName(data.string())) << name;
    const ViewerState& s = w->StateView();
    EXPECT_GE(s.LRECL, 1) << name;
    EXPECT_LE(s.LRECL, 32768) << name;
    EXPECT_GE(w->Settings().Display().DataWidth, 1) << name;
    EXPECT_LE(w->Settings().Display().FontSize, 18) << name;
    EXPECT_GE(w->Settings().Display().FontSize, 1) << name;
    Button(*w, "spdNext")->click();
    w->State().SelStart = 0;
    w->State().SelLength = 1;
    w->DisplayBuffer();
    Action(*w, "FieldPlot1")->trigger();
    const QImage shot = w->grab().toImage();
    EXPECT_FALSE(shot.isNull()) << name;
  }
  // History names no menu or file system can hold.
  for (const std::string& name :
       {std::string(100000, 'n'), std::string("a\nb\r\nc"), std::string("tab\there")}) {
    SettingsStore store;
    store.WriteDefaultSettings();
    store.WriteString("History1", name);
    store.WriteInteger("Auto Open", 1);
    TfrmMainOptions options;
    options.showSplash = false;
    const std::size_t boxes = user.message_boxes().size();
    auto w = std::make_unique<TfrmMain>(options);
    w->CreateDialogs();
    EXPECT_FALSE(w->StateView().fileOpen);
    ASSERT_EQ(user.message_boxes().size(), boxes + 1);
    EXPECT_TRUE(user.message_boxes().back().text.startsWith(QStringLiteral("Error Opening File")));
    EXPECT_LE(Action(*w, "History1")->text().size(), 300);
    EXPECT_FALSE(Action(*w, "History1")->text().contains(QLatin1Char('\n')));
  }
}

TEST_F(HostileWorld, WritesToADestinationThatCannotBeWrittenSayWhyAndChangeNothing) {
  const std::filesystem::path data = WriteRecords();
  const std::string original = plat::testkit::read_file(data);
  const std::filesystem::path locked = temp.dir() / "locked";
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(
      locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool rootIgnoresModes = ::geteuid() == 0;
  struct Destination {
    const char* what;
    std::filesystem::path path;
  };
  const std::vector<Destination> destinations = {
      {"a folder that does not exist", temp.dir() / "no such folder" / "out.txt"},
      {"the open data file", data},
      {"a read-only folder", locked / "out.txt"}};
  for (const Destination& d : destinations) {
    if (rootIgnoresModes && d.path.parent_path() == locked) continue;
    for (const bool extract : {true, false}) {
      const std::string what =
          std::string(extract ? "Extract to " : "Save Field List to ") + d.what;
      auto w = StartOn(data);
      ExtractField f;
      f.name = "F";
      f.length = 4;
      w->ExtractList().Add(f);
      user.answer_save_file(QString::fromStdString(d.path.string()));
      const std::size_t boxes = user.message_boxes().size();
      if (extract) {
        WhenModal([&] { Dialog<TfrmExtractParms>(*w)->cmdExtract->click(); });
        Action(*w, "ViewFieldList1")->trigger();
      } else {
        Action(*w, "SaveFieldList1")->trigger();
      }
      ASSERT_EQ(user.message_boxes().size(), boxes + 1) << what;
      EXPECT_TRUE(user.message_boxes().back().text.contains(
          QString::fromStdString(d.path.filename().string())))
          << what << ": " << user.message_boxes().back().text.toStdString();
      EXPECT_TRUE(Dialog<TfrmAutoPlot>(*w)->isHidden()) << what;
      EXPECT_EQ(plat::testkit::read_file(data), original) << what;
      EXPECT_EQ(w->ExtractList().size(), 1u) << what;
      EXPECT_TRUE(user.all_answers_used()) << what;
    }
  }
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  EXPECT_TRUE(std::filesystem::is_empty(locked));
}

TEST_F(HostileWorld, LoadingAFieldListFromGarbageOrAFifoEndsWithABox) {
  const std::filesystem::path data = WriteRecords();
  const std::filesystem::path garbage = temp.dir() / "garbage.tbx";
  {
    std::ofstream out(garbage, std::ios::binary);
    std::string block(1 << 20, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : block) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      c = static_cast<char>(x);
    }
    for (int i = 0; i < 50; ++i) out << block;
  }
  const std::filesystem::path fifo = temp.dir() / "fifo.tbx";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::filesystem::path& path : {garbage, fifo}) {
    auto w = StartOn(data);
    ExtractField f;
    f.name = "KEPT";
    w->ExtractList().Add(f);
    user.answer_open_file(QString::fromStdString(path.string()));
    const std::size_t boxes = user.message_boxes().size();
    Action(*w, "LoadFieldList1")->trigger();
    ASSERT_GT(user.message_boxes().size(), boxes) << path;
    EXPECT_TRUE(user.all_answers_used()) << path;
    // Nothing was a field: the list is as the file left it, never garbage entries.
    for (const ExtractField& e : w->ExtractList().entries()) EXPECT_EQ(e.name, "KEPT") << path;
  }
}

}  // namespace
}  // namespace tabrix
