// Which reader a file to show goes to, told by its name alone.
#pragma once

// Altitude is the walkability grid (GAT): no name picks it here, as the viewer
// shows no such file; the tools that read one say so themselves.
enum class FileKind { Ground, World, Model, Altitude };

// "gnd"/"GND" ground, "rsw"/"RSW" world, anything else (".rsm", ".rsm2", mixed case,
// short names) model.
FileKind FileKindFromName(const char* name);
