// The About box: its exact text, read-only, modal over the launcher.
#include <algorithm>
#include <cctype>

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "launcher/AboutText.h"
#include "launcher/qt/Form2.h"
#include "launcher/qt/Twips.h"
#include "launcher/tests/LauncherFixture.h"
#include "viewer/shell/ViewerKeys.h"

namespace {

// Splits at CR LF and drops the separators, so a blank line becomes an empty string. Empty text
// gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  // Text after the last CR LF is kept but tagged, so a missing final line end shows up as a
  // mismatch: "a\r\nb" gives "a" and "<no CR LF>b".
  if (start != text.size()) lines.push_back("<no CR LF>" + text.substr(start));
  return lines;
}

// The keys a row of the viewer's table names, as the About text writes them:
// "W S A D, arrow keys" is W, S, A, D and Arrows; "+ and -, keypad or main keys" is
// the fog's +/-.
std::vector<std::string> KeyNames(const std::string& keys) {
  std::vector<std::string> names;
  std::string word;
  // Runs one step past the end, so that the last word is handled like one followed by a space: for
  // "H" the name is added at i == 1.
  for (size_t i = 0; i <= keys.size(); ++i) {
    if (i < keys.size() && keys[i] != ' ' && keys[i] != ',') {
      word += keys[i];
      continue;
    }
    // Joining words are dropped, and so is the empty word between a comma and the space after it.
    // A lone "-" is dropped because "+" already stands for the pair; "+ and -" therefore gives one
    // name, "+/-".
    if (word == "arrow") names.push_back("Arrows");
    else if (word == "+") names.push_back("+/-");
    else if (word != "and" && word != "or" && word != "keypad" && word != "main" && word != "keys" &&
             word != "-" && !word.empty())
      names.push_back(word);
    word.clear();
  }
  return names;
}

}  // namespace

// The About box lists every key the viewer's own list (H) has, so neither falls behind.
TEST(AboutText, NamesEveryKeyTheViewerAnswers) {
  // Checks one direction only: a line in the About text that matches no key in the table does not
  // fail here.
  const std::vector<std::string> lines = Lines(AboutText());
  for (const ViewerKey& key : ViewerKeys)
    for (const std::string& name : KeyNames(key.keys)) {
      const bool listed = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        // The key is what stands before the first space or tab, so "F2\tFog on/off" gives "F2".
        // With neither in the line, find_first_of returns npos and the whole line is taken.
        const std::string first = line.substr(0, line.find_first_of(" \t"));
        // The sizes must be compared first: std::equal is given no end for name and would read
        // past it if name were shorter. Equal sizes also keep "F1" from matching "F12".
        return first.size() == name.size() &&
               std::equal(first.begin(), first.end(), name.begin(),
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
      });
      EXPECT_TRUE(listed) << "the About text has no line for " << name << " (" << key.keys << ")";
    }
}

// The wording of the original box where it still holds; requirements and data
// preparation say what is true here: archives are read directly, Linux with X11 and OpenGL.
TEST(AboutText, ExactLines) {
  const std::vector<std::string> lines = Lines(AboutText());
  // Compares the whole list in order, so spaces at line ends and tabs after key names count, and a
  // change to the About text needs the same change here.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Morvic", "",
                       "System Requirements", "===================",
                       "- Linux on x86-64 (built and tested on Debian 12)",
                       "- an X11 display (an X server or XWayland)",
                       "- OpenGL 1.1 with GLU; Mesa's software renderer ",
                       "(llvmpipe) is enough",
                       "- SDL 2 for Morvic, Qt 6 for this launcher ",
                       "(scripts/setup.sh installs them)", "",
                       "Recommended", "===========",
                       "- a video card with an OpenGL driver of its own, or ",
                       "2 or more processor cores for Mesa's software renderer", "",
                       "Morvic is an OpenGL-based application that reads ",
                       "Ragarok Online's RSW, RSM, and GND data files.  These ",
                       "files are read straight from the game's GRF archives ",
                       "(data.grf, rdata.grf) or from an extracted data folder.  ", "",
                       "Nothing has to be unpacked first: set the path box to the ",
                       "game folder, the one that holds data.grf or the data ",
                       "folder (Browse finds it), and the list shows its files.  ",
                       "Double-click one to launch Morvic.",
                       "Enter launches the selected one; the box under the list ",
                       "narrows it to the names that hold what you type.", "",
                       "Controls", "========",
                       "mouse \tAim camera", "",
                       "W\tforward", "S\tback", "A\tstrafe left", "D\tstrafe right", "",
                       "F1\tswitch to fullscreen", "F2\tFog on/off", "F3\treset camera", "",
                       "+/-\tFog increment/decrement", "",
                       "Arrows\tforward, back, strafe left and right",
                       "F1\tand back to a window",
                       "Main -/+\tfog, as keypad -/+ (the row of digits)",
                       "F4\tground lighting on/off", "F5\tsun light on/off", "F6\twater on/off",
                       "F7\twalkable cells on/off", "F8\tlights, sounds, effects; models; off",
                       "F9\twhere you are on/off",
                       "H\tthe keys on the picture on/off", "Home\twhole scene in view",
                       "F12\tscreenshot into Screenshots", "Escape\tquit"}));
}

// Opens the box twice from the Help action and checks it from inside while it is open. The checks
// are handed to WhenShown before the action is triggered, because trigger() returns only after the
// box's exec() has ended.
TEST_F(LauncherTest, HelpOpensTheModalAboutBox) {
  auto form = Start();
  auto* grounds = Child<QCheckBox>(*form, "Check2");
  QString firstText;
  for (int opening = 0; opening < 2; ++opening) {
    // Set inside the callback and checked after the box has closed; otherwise a box that never
    // appeared would skip all the checks and the test would still pass.
    bool seen = false;
    WhenShown<Form2>([&](Form2* about) {
      seen = true;
      EXPECT_EQ(about->windowTitle(), "About");
      EXPECT_EQ(QApplication::activeModalWidget(), about);
      EXPECT_TRUE(about->windowFlags().testFlag(Qt::Tool));
      EXPECT_FALSE(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
      // The expected sizes go through the same twips conversion as the dialog, so they hold at
      // other DPIs too; at 96 DPI the box is 298 x 190 pixels.
      const int dx = about->logicalDpiX(), dy = about->logicalDpiY();
      EXPECT_EQ(about->size(), QSize(Twips(4470, dx), Twips(2850, dy)));
      // The horizontal and vertical offsets are added together: 2 and 2 pixels pass, 3 and 2 do
      // not.
      EXPECT_LE((about->frameGeometry().center() - form->frameGeometry().center()).manhattanLength(), 4);

      auto* text = Child<QPlainTextEdit>(*about, "Text1");
      auto* ok = Child<QPushButton>(*about, "Command1");
      EXPECT_EQ(text->geometry(), TwipsRect(0, 0, 4455, 2295, dx, dy));
      EXPECT_EQ(ok->geometry(), TwipsRect(1680, 2400, 1215, 375, dx, dy));
      EXPECT_EQ(ok->text(), "OK");
      // focusWidget() names the child that holds the focus within this window, whether or not the
      // window manager has made the window active.
      EXPECT_EQ(about->focusWidget(), ok);
      EXPECT_TRUE(text->isReadOnly());
      EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

      // Typing changes nothing; the text is the same at every opening.
      QTest::keyClicks(text, "edit me");
      const QString shown = text->toPlainText();
      // The box holds plain line feeds, so the expected text gets the same CR LF replacement that
      // Form2 applies.
      EXPECT_EQ(shown.toStdString(), QString::fromStdString(AboutText()).replace("\r\n", "\n").toStdString());
      // The first opening only records the text, which makes the comparison below trivial then;
      // the second opening is the one it tests.
      if (opening == 0) firstText = shown;
      EXPECT_EQ(shown, firstText);

      // The launcher takes no clicks while the box is open.
      ClickThroughWindow(grounds);
      // The Ground box starts unticked, so a click that reached it would leave it ticked.
      EXPECT_FALSE(grounds->isChecked());
      // Stays last in the callback: OK accepts the dialog and ends its exec(), and without that
      // the trigger() below would not return.
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    form->findChild<QAction*>("mnuHelp")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The box has the launcher window as its parent, so one left alive after closing would still
    // be found among the form's children.
    EXPECT_EQ(form->findChildren<Form2*>().size(), 0) << "destroyed when closed";
  }
}
