// Which reader a file to show goes to, told by its name alone.
#pragma once

enum class FileKind { Ground, World, Model };

// "gnd"/"GND" ground, "rsw"/"RSW" world, anything else (".rsm", ".rsm2", mixed case,
// short names) model.
FileKind FileKindFromName(const char* name);
