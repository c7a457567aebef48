// tinygltf as this program compiles it (GltfBuilder.cpp holds its implementation):
// pictures are encoded and decoded by the game-data library, never by tinygltf, so
// every file that includes it must see the same settings.
#pragma once

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_USE_CPP14
#include <tiny_gltf.h>
