// The altitude grid (GAT) of the scene read, for the walkable cells drawn over it:
// the one a world names, or the one beside a ground shown alone (its name, ending .gat).
#pragma once

#include <string>

#include "gamedata/formats/GatData.h"
#include "viewer/shell/Scene.h"

class GameFiles;

// False, with why in problem, when the scene names no grid or its grid can't be read;
// a grid cut short is read as far as it goes, with its warning in problem.
bool ReadSceneAltitude(const Scene& scene, GameFiles& files, const std::string& gameFolder, const std::string& path,
                       GatData& grid, std::string& problem);
