#include "launcher/AboutText.h"

namespace {

// Trailing spaces are part of the text; each line gets CR LF when joined.
const char* const kAboutLines[] = {
    "Morvic",
    "",
    "System Requirements",
    "===================",
#ifdef _WIN32
    "- Windows 7 or later, 64-bit",
    "- OpenGL 1.1 with GLU, as every Windows has it; ",
    "the video card's own OpenGL driver makes it faster",
    "",
#else
    "- Linux on x86-64 (built and tested on Debian 12)",
    "- an X11 display (an X server or XWayland)",
    "- OpenGL 1.1 with GLU; Mesa's software renderer ",
    "(llvmpipe) is enough",
    "- SDL 2 for Morvic, Qt 6 for this launcher ",
    "(scripts/setup.sh installs them)",
    "",
#endif
    "Recommended",
    "===========",
    "- a video card with an OpenGL driver of its own, or ",
    "2 or more processor cores for Mesa's software renderer",
    "",
    "Morvic is an OpenGL-based application that reads ",
    "Ragarok Online's RSW, RSM, and GND data files.  These ",
    "files are read straight from the game's GRF archives ",
    "(data.grf, rdata.grf) or from an extracted data folder.  ",
    "",
    "Nothing has to be unpacked first: set the path box to the ",
    "game folder, the one that holds data.grf or the data ",
    "folder (Browse finds it), and the list shows its files.  ",
    "Double-click one to launch Morvic.",
    "Enter launches the selected one; the box under the list ",
    "narrows it to the names that hold what you type.",
    "",
    "Controls",
    "========",
    "mouse \tAim camera",
    "",
    "W\tforward",
    "S\tback",
    "A\tstrafe left",
    "D\tstrafe right",
    "",
    "F1\tswitch to fullscreen",
    "F2\tFog on/off",
    "F3\treset camera",
    "",
    "+/-\tFog increment/decrement",
    "",
    // The keys the viewer has gained since.
    "Arrows\tforward, back, strafe left and right",
    "F1\tand back to a window",
    "Main -/+\tfog, as keypad -/+ (the row of digits)",
    "F4\tground lighting on/off",
    "F5\tsun light on/off",
    "F6\twater on/off",
    "F7\twalkable cells on/off",
    "F8\tlights, sounds, effects; models; off",
    "F9\twhere you are on/off",
    "H\tthe keys on the picture on/off",
    "Home\twhole scene in view",
    "F12\tscreenshot into Screenshots",
    "Escape\tquit",
};

}  // namespace

std::string AboutText() {
  std::string text;
  for (const char* line : kAboutLines) {
    text += line;
    text += "\r\n";
  }
  return text;
}
