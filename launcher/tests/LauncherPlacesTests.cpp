// Where the launcher keeps its files and what an installed launcher starts on.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "launcher/LauncherFiles.h"
#include "launcher/LauncherPlaces.h"
#include "launcher/LauncherTexts.h"
#include "launcher/tests/LauncherTestSupport.h"

TEST(LauncherPlaces, AWritableFolderKeepsItsOwnFiles) {
  QTemporaryDir folder;
  const std::string path = folder.path().toStdString();
  const LauncherPlaces places = FindLauncherPlaces(path);
  EXPECT_EQ(places.programs, path);
  EXPECT_EQ(places.files, path);
  EXPECT_EQ(places.installed, "");
  EXPECT_EQ(FreshGameFolder(places), kDefaultGameFolder);
  EXPECT_EQ(SettingsToRead(places), path + "/Morvic.ini");
}

TEST(LauncherPlaces, InstalledUnderAPrefixItStartsOnTheDemoFolder) {
  QTemporaryDir prefix;
  MakeFolder(prefix.filePath("bin"));
  const std::string bin = prefix.filePath("bin").toStdString();
  const std::string share = prefix.filePath("share/morvic").toStdString();
  // A share folder without the demo is no demo.
  MakeFolder(prefix.filePath("share/morvic"));
  EXPECT_EQ(FindLauncherPlaces(bin).installed, share);
  EXPECT_EQ(FreshGameFolder(FindLauncherPlaces(bin + "/")), kDefaultGameFolder);
  MakeFolder(prefix.filePath("share/morvic/demo/data"));
  EXPECT_EQ(FreshGameFolder(FindLauncherPlaces(bin)), share + "/demo/");
}

TEST(LauncherPlaces, FilesKeptApartReadTheLauncherFoldersSettingsUntilTheyHaveTheirOwn) {
  QTemporaryDir programs, user;
  const LauncherPlaces places = PlacesWithFilesIn(programs.path().toStdString(), user.path().toStdString());
  EXPECT_EQ(SettingsToRead(places), programs.path().toStdString() + "/Morvic.ini");
  WriteBytes(user.filePath("Morvic.ini"), "/games/ro/\r\n");
  EXPECT_EQ(SettingsToRead(places), user.path().toStdString() + "/Morvic.ini");

  // The viewer's fallback picture follows it there, and is put back when it differs.
  WriteBytes(programs.filePath("blank.bmp"), "BM one");
  ProvideBlankPicture(places);
  EXPECT_EQ(ReadBytes(user.filePath("blank.bmp")), "BM one");
  WriteBytes(programs.filePath("blank.bmp"), "BM two");
  ProvideBlankPicture(places);
  EXPECT_EQ(ReadBytes(user.filePath("blank.bmp")), "BM two");
}
