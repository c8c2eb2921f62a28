// The program's arguments, and the splash window's two showings.
#include <cstdlib>

#include <gtest/gtest.h>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "tabrix/ui/command_line.h"
#include "tabrix/ui/tfrm_splash.h"

namespace tabrix {
namespace {

TEST(CommandLine, FileAndRecordLength) {
  struct Case {
    QStringList arguments;
    std::optional<int> lrecl;
    QString file;
    bool error;
  };
  const Case cases[] = {
      {{}, std::nullopt, QString(), false},
      {{QStringLiteral("data.ebc")}, std::nullopt, QStringLiteral("data.ebc"), false},
      {{QStringLiteral("--lrecl"), QStringLiteral("80"), QStringLiteral("data.ebc")},
       80,
       QStringLiteral("data.ebc"),
       false},
      {{QStringLiteral("--lrecl"), QStringLiteral("80")}, 80, QString(), false},
      {{QStringLiteral("--lrecl"), QStringLiteral("0"), QStringLiteral("x")},
       std::nullopt,
       QString(),
       true},
      {{QStringLiteral("--lrecl"), QStringLiteral("32769"), QStringLiteral("x")},
       std::nullopt,
       QString(),
       true},
      {{QStringLiteral("--lrecl"), QStringLiteral("abc")}, std::nullopt, QString(), true},
      {{QStringLiteral("--lrecl")}, std::nullopt, QString(), true},
      {{QStringLiteral("a"), QStringLiteral("b")}, std::nullopt, QStringLiteral("a"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.error.isEmpty(), !c.error);
    if (c.error) continue;
    EXPECT_EQ(line.lrecl, c.lrecl);
    EXPECT_EQ(line.file, c.file);
  }
}

TEST(Splash, ClosesByItselfAtStartThenWaitsForOk) {
  TfrmSplash splash;
  EXPECT_EQ(splash.size(), QSize(306, 200));
  EXPECT_FALSE(splash.cmdOK->isVisibleTo(&splash));
  splash.Timer1->setInterval(10);
  splash.Timer1->start();
  EXPECT_EQ(splash.exec(), QDialog::Accepted);  // ended by the timer
  EXPECT_TRUE(splash.cmdOK->isVisibleTo(&splash));
  EXPECT_FALSE(splash.Timer1->isActive());
  if (const char* dir = std::getenv("TABRIX_SHOT_DIR")) {
    splash.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tfrm_splash.png"));
  }
  QTimer::singleShot(50, &splash, [&] {
    EXPECT_TRUE(splash.isVisible());  // the About showing stays
    splash.cmdOK->click();
  });
  EXPECT_EQ(splash.exec(), QDialog::Accepted);
}

}  // namespace
}  // namespace tabrix
