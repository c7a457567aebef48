// The launcher's own icon, drawn at start in the two sizes a window uses.
#pragma once

#include <QIcon>
#include <QPixmap>

QIcon LauncherIcon();

// The same picture at any size (the desktop entry's icons are made from it).
QPixmap LauncherIconPicture(int size);
