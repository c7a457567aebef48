// World mode's loading as the user sees it: progress in the window's title and
// the model log "sortie.txt" in the current directory (the viewer's folder).
#pragma once

#include <string>

#include "viewer/map/World.h"
#include "viewer/platform/Platform.h"

inline constexpr const char* ModelLogName = "sortie.txt";

// Loads the world with the titles "Morvic : Loading Ground", then "Morvic :
// Loading Models (k\n) : name" per distinct model, writes the log ("<loaded>
// <k> <name>" per model) and sets "Morvic : Displaying". No titles with a null
// window. A ground the world names that can't be read, or a model that is not a
// model file we read, gets a line on standard error. A model or ground an archive
// holds encrypted in a way we can't read is noted in messages, which tell it in
// the scene's one box for such files (without messages, the box comes at once).
// A world file that can't be opened or read sets no title and writes no log: what
// the world file gave is returned for the caller to tell.
// Every file is read through files (caches of this load alone when null). The
// drawing's caches are made within budget (one of its own when null). keepGoing
// is asked between the files and inside the long steps; once it says stop the load
// ends with the world part-read, no log written and no last title.
ReadResult LoadWorldScene(World& world, const std::string& gameFolder, const std::string& path, WindowHandle window,
                          const TextureMaker& maker = GlTextureMaker(), GameFiles* files = nullptr,
                          TextureMessages* messages = nullptr, std::shared_ptr<DrawingBudget> budget = nullptr,
                          const KeepGoing& keepGoing = {});
