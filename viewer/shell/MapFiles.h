// What a ground or world scene reads beside its own files for the views over it:
// the altitude grid (GAT) and the map's entry in the game's fog table.
#pragma once

#include <string>

#include "viewer/shell/Scene.h"

class GameFiles;

// In world mode the GAT the world names, in ground mode the one of the ground's
// name beside it, read through files with its tints laid out within the scene's
// drawing budget; why there is none goes to scene.gatProblem. Then the map's fog
// from data\fogparametertable.txt, looked up by the world's name (a ground's by its
// name with ".rsw"). Nothing for a model.
void ReadMapFiles(Scene& scene, GameFiles& files, const std::string& gameFolder, const std::string& path);

// The name of the GAT beside a ground file: its ending's three letters made "gat" in
// their case ("GND" gives "GAT").
std::string GatBesideGround(const std::string& groundPath);
