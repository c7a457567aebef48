// A GRF archive's table as JSON: its version and magic, and every entry with its
// name as text, sizes, flags, offset, cipher and whether it can be read.
#pragma once

#include "gamedata/grf/GrfArchive.h"
#include "tools/inspect/InspectJson.h"

Json ArchiveJson(const GrfArchive& archive);
