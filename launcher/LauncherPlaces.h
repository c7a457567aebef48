// Where the launcher finds the viewers and keeps its files. Its own folder holds
// the viewer programs and, wherever it can be written, torlund.arg and Morvic.ini
// too, as a copied folder always had them. Installed where it can't be written
// (/usr/bin, /opt, Program Files), the files go to a folder of the user's own,
// which is also the viewer's current folder: its sortie.txt lands there, and the
// blank.bmp it looks for there is put there from the installed copy.
#pragma once

#include <string>

struct LauncherPlaces {
  std::string programs;  // the launcher's own folder: Morvic and MorvicX
  std::string files;     // torlund.arg, Morvic.ini and the viewer's current folder
  // <prefix>/share/morvic of a launcher installed as <prefix>/bin/MorvicGUI, where it
  // exists: blank.bmp and the demo game folder. Empty otherwise.
  std::string installed;
};

// The places of a launcher in launcherFolder: files in that folder where it can
// be written, else in the per-user folder (made when missing), else (no such
// folder can be made) in the launcher folder still, whose failures are then told.
LauncherPlaces FindLauncherPlaces(const std::string& launcherFolder);

// The places as given, the files kept in a folder of the caller's choice (tests).
LauncherPlaces PlacesWithFilesIn(const std::string& launcherFolder, const std::string& filesFolder);

// Morvic.ini to read at start: the one where the files are kept, else (the files
// kept apart, and none there yet) the launcher folder's.
std::string SettingsToRead(const LauncherPlaces& places);

// The game folder a launcher with no saved one and none given lists: the demo
// folder installed with it, else the folder of a fresh game install.
std::string FreshGameFolder(const LauncherPlaces& places);

// Makes sure the viewer finds blank.bmp in the files' folder when that is not the
// programs': copied there from the programs' folder or the installed one when it
// is missing or differs. A viewer without it still runs (a missing texture then
// shows no picture), so a copy that fails stops no launch.
void ProvideBlankPicture(const LauncherPlaces& places);
