// The six bytes every world, ground, model and GAT file begins with: a four-letter
// signature, then the major and the minor version. Each reader keeps its own
// FileFormat; a new version is one more entry in its list, and a branch in that
// reader where the layout differs.
#pragma once

#include <string>
#include <vector>

#include "gamedata/ByteCursor.h"
#include "gamedata/formats/FileKind.h"
#include "gamedata/formats/ReadResult.h"

struct FileFormat {
  FileKind kind;
  const char* signature;              // "GRSW", "GRGN", "GRSM" or "GRAT"
  std::vector<FileVersion> versions;  // those whose layout the reader follows
};

// The format each kind of file is told by in messages: the reader's own, and for
// models the versions of both model readers together.
const FileFormat& FormatOf(FileKind kind);

// Reads the six header bytes at the cursor. Fewer than six bytes, or another
// signature, are not a file of this kind; a version outside the list is unknown.
ReadResult CheckFileHeader(ByteCursor& cursor, const FileFormat& format);

// "world", "ground", "model" or "GAT".
const char* KindWord(FileKind kind);

// Why a file of this kind was not read, naming it: "Can't open <name>: <reason>", "<name>
// is not a world file: it does not begin with GRSW", "<name> is a ground file of
// version 1.6, which this viewer cannot read (it reads versions 1.7, 1.8 and 1.9)",
// "<name> in GRF archive "<archive>" is encrypted in a way Morvic cannot read".
// Empty for a file that was read.
std::string ReadProblemText(const std::string& name, FileKind kind, const ReadResult& result);
