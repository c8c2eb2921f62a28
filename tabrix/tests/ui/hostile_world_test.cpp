// The viewer while another program shortens or deletes the open file: every command that
// reads records ends at once, says what happened in a box and shows the file as it is now.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include "scripted_user.h"
#include "tabrix/ui/tfrm_extract_parms.h"
#include "tabrix/ui/tfrm_main.h"
#include "tabrix/ui/tfrm_num_plot_options.h"
#include "tabrix/ui/tfrm_record_types.h"
#include "tabrix/ui/tfrm_redundant_data.h"
#include "temp_home.h"
#include "when_modal.h"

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
  auto before = [](QAction* TfrmMain::*action) {
    return [action](TfrmMain& w, const std::function<void()>& shorten) {
      shorten();
      (w.*action)->trigger();
    };
  };
  auto button = [](QToolButton* TfrmMain::*b) {
    return [b](TfrmMain& w, const std::function<void()>& shorten) {
      shorten();
      (w.*b)->click();
    };
  };
  return {
      {"Next", button(&TfrmMain::spdNext)},
      {"Last", button(&TfrmMain::spdLast)},
      {"Previous", button(&TfrmMain::spdPrevious)},
      {"Goto",
       [&user](TfrmMain& w, const std::function<void()>& shorten) {
         shorten();
         user.answer_input(QStringLiteral("7"));
         w.spdGoto->click();
       }},
      {"Forward Until Change", before(&TfrmMain::ForwardUntilChange1)},
      {"Backward Until Change", before(&TfrmMain::BackwardUntilChange1)},
      {"First Occurence", before(&TfrmMain::FirstOccurence1)},
      {"Last Occurence", before(&TfrmMain::LastOccurence1)},
      {"Field Plot", before(&TfrmMain::FieldPlot1)},
      {"Set File Origin", before(&TfrmMain::SetFileOrigin1)},
      {"Numeric Plot",
       [](TfrmMain& w, const std::function<void()>& shorten) {
         WhenModal([&] {
           shorten();
           w.frmNumPlotOptions->cmdOK->click();
         });
         w.NumericPlot1->trigger();
       }},
      {"Record Types, Build List",
       [](TfrmMain& w, const std::function<void()>& shorten) {
         WhenModal([&] {
           shorten();
           w.frmRecordTypes->cmdBuildList->click();
         });
         w.menRecordTypes->trigger();
       }},
      {"Redundant Data, Analyze",
       [](TfrmMain& w, const std::function<void()>& shorten) {
         WhenModal([&] {
           shorten();
           w.frmRedundantData->cmdAnalyze->click();
         });
         w.menRedundant->trigger();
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
           w.frmExtractParms->cmdExtract->click();
         });
         w.ViewFieldList1->trigger();
       }},
  };
}

class HostileWorld : public plat::testkit::TempHomeTest {
 protected:
  HostileWorld() { user.answer_unscripted_boxes_with_default(); }

  std::filesystem::path WriteRecords() const {
    const std::filesystem::path path = temp.dir() / "records.dat";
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
    w->spdNext->click();
    w->spdNext->click();  // record 3, in the middle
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
  w->spdNext->click();
  EXPECT_EQ(w->StateView().CurrentRecord, 4);
  EXPECT_EQ(w->StateView().RecordBuffer[0], 'D');
  w->spdLast->click();
  EXPECT_EQ(w->StateView().CurrentRecord, kRecords);
  EXPECT_EQ(w->StateView().BytesRead, kLRECL);
  EXPECT_EQ(user.message_boxes().size(), boxes);
}

}  // namespace
}  // namespace tabrix
