#include "viewer/shell/ArgumentFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "gamedata/files/DiskNames.h"
#include "gamedata/files/NativeFile.h"
#include "viewer/shell/ViewerState.h"

namespace {

struct LineRead {
  bool gotSomething = false;  // at least one character, the line break included
  bool reachedEnd = false;    // the read met the end of the file
};

// Reads one line the way a Windows text-mode stream delivers it: CR LF becomes
// one line break. Keeps at most ArgumentLineSize - 1 characters without the line
// break; the rest of an over-long line is read and dropped. out may be null.
LineRead ReadLine(FILE* file, char* out) {
  LineRead read;
  int length = 0;
  int c;
  while ((c = std::fgetc(file)) != EOF) {
    read.gotSomething = true;
    if (c == '\r') {
      int next = std::fgetc(file);
      if (next == '\n') break;
      if (next != EOF) std::ungetc(next, file);
    } else if (c == '\n') {
      break;
    }
    if (out && length < ArgumentLineSize - 1) out[length++] = static_cast<char>(c);
  }
  if (out) out[length] = '\0';
  if (c == EOF) {
    read.reachedEnd = true;
  } else {
    // A line that ends right at the end of the file reports the end too, as fgets then would not.
    int next = std::fgetc(file);
    if (next == EOF) read.reachedEnd = true;
    else std::ungetc(next, file);
  }
  return read;
}

bool Fail(const char* text) {
  ShowMessageBox(text, "Error", MessageBoxButtons::Ok, MessageBoxIcon::None);
  return false;
}

}  // namespace

bool ReadArgumentFile() {
  // The current directory, never the executable's own folder: the launcher makes
  // its folder current before it starts us.
  std::string path = CurrentDirectory() + NativeSeparator + "torlund.arg";
  errno = 0;
  FILE* file = OpenNativeStream(path, "rb");
  if (!file) {
    const int reason = errno;
    // The system's reason after the message's own words.
    const std::string text = std::string("Can't open torlund.arg") +
                             (reason != 0 ? std::string(": ") + std::strerror(reason) : std::string());
    return Fail(text.c_str());
  }

  LineRead first = ReadLine(file, viewer.gameFolder);
  if (!first.gotSomething) {
    std::fclose(file);
    return Fail("Can't read torlund.arg");
  }
  viewer.fileCount = 0;
  bool atEnd = first.reachedEnd;
  while (!atEnd) {
    // Lines past the 50th are read and dropped.
    char* entry = viewer.fileCount < MaxFileEntries ? viewer.fileList[viewer.fileCount] : nullptr;
    LineRead line = ReadLine(file, entry);
    if (!line.gotSomething) break;
    if (entry) ++viewer.fileCount;
    atEnd = line.reachedEnd;
  }
  std::fclose(file);

  if (viewer.fileCount == 0 || viewer.fileList[0][0] == '\0')
    return Fail("torlund.arg names no file to show (its second line is missing or empty)");
  return true;
}
