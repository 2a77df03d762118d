/*
 * Checks that the help and version options are answered with text and that other arguments give no
 * answer, which lets the program start.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/learner_menu.h"

namespace vellumo {
namespace {

TEST(CommandLineAnswer, HelpAndVersionAnswerAndAnythingElseStarts) {
  EXPECT_EQ(CommandLineAnswer({"--version"}, "1.2.3", "/s.ini", "/demo"), "vellumo 1.2.3\n");
  // The option is found behind another argument too.
  const std::optional<std::string> help =
      CommandLineAnswer({"Book1", "--help"}, "1", "/s.ini", "/demo");
  ASSERT_TRUE(help.has_value());
  for (const char* part : {"--fresh", "--version", "FOLDER", "RECORDING", "/s.ini", "/demo"}) {
    EXPECT_NE(help->find(part), std::string::npos) << part;
  }
  // The spaces around the keys keep a short name such as "S" from matching inside a longer word.
  for (const KeyRow& row : KeyRows()) {
    EXPECT_NE(help->find("  " + row.keys + " "), std::string::npos) << row.keys;
  }
  EXPECT_EQ(CommandLineAnswer({"-h"}, "1", "/s.ini", "/demo"), help);
  EXPECT_EQ(CommandLineAnswer({}, "1", "/s.ini", "/demo"), std::nullopt);
  EXPECT_EQ(CommandLineAnswer({"--fresh", "Unit3.mp3"}, "1", "/s.ini", "/demo"), std::nullopt);
  EXPECT_EQ(CommandLineAnswer({"--help"}, "1", "/s.ini", "")->find("Demo lesson"),
            std::string::npos);
}

}  // namespace
}  // namespace vellumo
