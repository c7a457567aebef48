// MorvicGUI's command line: a game folder, --help, and what is refused.
#include <gtest/gtest.h>

#include "launcher/CommandLine.h"

namespace {

TEST(CommandLine, FolderHelpAndErrors) {
  struct Case {
    std::vector<std::string> arguments;
    bool help;
    const char* folder;  // nullptr: none
    bool error;
  } cases[] = {
      {{}, false, nullptr, false},
      {{"/games/ro/"}, false, "/games/ro/", false},
      {{"/games/ro"}, false, "/games/ro/", false},
      {{"demo"}, false, "/home/me/demo/", false},
      {{"./demo/../ro"}, false, "/home/me/ro/", false},
      {{"C:\\Games\\RO"}, false, "C:\\Games\\RO\\", false},
      {{"C:\\Games\\RO\\"}, false, "C:\\Games\\RO\\", false},
      {{"d:/ro"}, false, "d:/ro/", false},
      {{"--", "-odd-name"}, false, "/home/me/-odd-name/", false},
      {{"--help"}, true, nullptr, false},
      {{"-h", "/games/ro"}, true, "/games/ro/", false},
      {{"--verbose"}, false, nullptr, true},
      {{"/games/ro", "/games/other"}, false, "/games/ro/", true},
      {{""}, false, nullptr, true},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += "[" + argument + "]";
    SCOPED_TRACE(shown);
    const LauncherArguments parsed = ParseLauncherArguments(c.arguments, "/home/me");
    EXPECT_EQ(parsed.help, c.help);
    EXPECT_EQ(!parsed.error.empty(), c.error) << parsed.error;
    if (c.folder) EXPECT_EQ(parsed.gameFolder.value_or("<none>"), c.folder);
    else EXPECT_FALSE(parsed.gameFolder);
  }
}

TEST(CommandLine, HelpIsFoundBeforeQtTakesItsOptions) {
  EXPECT_TRUE(AsksForHelp({"-platform", "xcb", "--help"}));
  EXPECT_TRUE(AsksForHelp({"-h"}));
  EXPECT_FALSE(AsksForHelp({"/games/ro"}));
  EXPECT_FALSE(AsksForHelp({"--", "--help"}));
}

}  // namespace
