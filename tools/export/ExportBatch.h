// morvic-export GAMEFOLDER --all models|worlds|grounds -o DIR: every file of a kind,
// found as the launcher finds them (archives included), one .glb each and index.json.
#pragma once

#include <string>

// The .glb's name for a listed file: its path below the kind's folder, separators
// as '_', with ".glb" added (so a.rsm and a.rsm2 keep apart).
std::string DocumentNameFor(const std::string& item, const std::string& kind);

// The exit code: 0 every file written, 1 any failed (the others are still written)
// or the outputs could not be, 2 the folder gave no files at all.
int ExportBatch(const std::string& gameFolder, const std::string& kind, const std::string& output);
