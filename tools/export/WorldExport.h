// A world as glTF: its ground, every placed model as a copy of its model's node
// tree that refers to the model's meshes (made once per model, whatever the number
// of copies), its lights as KHR_lights_punctual point lights, and its sounds and
// effects as empty nodes carrying their fields.
#pragma once

#include <string>

#include "tools/export/GltfBuilder.h"

class GameFiles;
class TextureLibrary;
class World;
struct ExportFacts;

// False, with facts.problem set as the viewer says it, when nothing of the world can be drawn.
bool AddWorld(GltfBuilder& builder, TextureLibrary& textures, GameFiles& files, const World& world,
              const std::string& name, int parent, ExportFacts& facts);
