// The launcher's own icon, drawn at start in the two sizes a window uses.
#pragma once

#include <QIcon>

QIcon LauncherIcon();
