// The BMP files of texture creation: read through the game-file layer and decoded.
#pragma once

#include <optional>
#include <string>

#include "gamedata/FileRead.h"

#include "gamedata/formats/BitmapDecode.h"
#include "viewer/texture/TextureBudget.h"

class GameFiles;

// Reads the file through files (caches of this call alone when null) and
// decodes it; none when path is null, the file can't be read, or it can't be
// decoded, and when the budget (if given) has no room for the picture its header
// claims. Shows no message of its own: when an archive holds the file encrypted
// in a way we can't read, encryptedIn (if given) gets that archive's path; when
// the file is missing, unreadable, empty or not a picture we decode, failure (if
// given) says which (TextureFailure).
std::optional<DecodedPicture> LoadBitmapImage(const char* path, TextureBudget* budget = nullptr,
                                           GameFiles* files = nullptr, std::string* encryptedIn = nullptr,
                                           std::string* failure = nullptr);

// Why a texture's file gave no bytes, for the scene's list: "not found", the
// system's reason, or the archive's damage; empty when it was read or is encrypted
// (told on its own).
std::string TextureFailure(const FileRead& read);
