// What the launcher lists of a game folder and what the viewer opens agree:
// every item, joined to the game folder as torlund.arg joins it, opens the file
// it stands for, and every file the viewer opens by the name the game's files
// give it is listed. Names come in every form they take on a Linux disk and in
// the archives: other case, CP949 bytes, mojibake, UTF-8 Korean and bytes that
// are neither UTF-8 nor CP949.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "gamedata/GameFiles.h"
#include "gamedata/writers/GrfWriter.h"
#include "launcher/FileSearch.h"

namespace {

const std::string VillageCp949 = "\xB8\xB6\xC0\xBB";  // "마을"
const std::string FieldFloorCp949 = "\xC7\xCA\xB5\xE5\xB9\xD9\xB4\xDA";  // "필드바닥"

// A link at the name, or at the folder the name lies in, leading to where the file really is.
enum class Where { Disk, Archive200, Archive103, LinkInside, LinkOutside, FolderLinkInside, FolderLinkOutside };

struct Placed {
  const char* what;  // also the file's contents, so each file is told apart
  Where where;
  std::string name;    // as stored: below the game folder on disk, or the archive's entry name
  std::string listed;  // the launcher's item; empty when it lists none for this file
};

const std::vector<Placed> Cases = {
    {"world", Where::Disk, "data/prontera.rsw", "data/prontera.rsw"},
    {"world in capitals", Where::Disk, "data/GEFFEN.RSW", "data/GEFFEN.RSW"},
    {"archived world in another case", Where::Archive200, "DATA\\Alberta.RSW", "data/Alberta.RSW"},
    {"archived copy the disk's hides", Where::Archive200, "data\\Prontera.rsw", ""},
    {"world named in CP949 bytes", Where::Disk, "data/" + VillageCp949 + ".rsw", "data/마을.rsw"},
    {"ground named in UTF-8 Korean", Where::Disk, "data/필드.gnd", "data/필드.gnd"},
    {"archived ground named in CP949", Where::Archive103, "data\\" + VillageCp949 + ".gnd", "data/마을.gnd"},
    {"world named FF FE", Where::Disk, "data/\xFF\xFE.rsw", "data/ÿþ.rsw"},
    {"archived world with a lone 0x80", Where::Archive200, "data\\\x80x.rsw", "data/\u0080x.rsw"},
    {"archived ground with a lone 0x80", Where::Archive103, "data\\\x80y.gnd", "data/\u0080y.gnd"},
    {"model", Where::Disk, "data/model/tree.rsm", "data/model/tree.rsm"},
    {"model in a Latin-1 mojibake folder", Where::Disk, "data/model/¸¶À»/inn.rsm", "data/model/마을/inn.rsm"},
    {"archived model in the same folder as CP949", Where::Archive200, "data\\model\\" + VillageCp949 + "\\house.rsm",
     "data/model/마을/house.rsm"},
    {"archived odd byte in the same folder", Where::Archive103, "data\\model\\" + VillageCp949 + "\\\xFE.rsm",
     "data/model/마을/þ.rsm"},
    {"model in a GBK mojibake folder", Where::Disk, "data/model/鞘靛官蹿/well.rsm", "data/model/필드바닥/well.rsm"},
    {"archived model in that folder as CP949", Where::Archive103,
     "data\\model\\" + FieldFloorCp949 + "\\LAMP.RSM", "data/model/필드바닥/LAMP.RSM"},
    {"model in a folder named 0x80", Where::Disk, "data/model/\x80/stone.rsm", "data/model/\u0080/stone.rsm"},
    {"archived model in a folder named FF", Where::Archive200, "data\\model\\\xFF\\rock.rsm",
     "data/model/ÿ/rock.rsm"},
    {"archived model three folders down", Where::Archive200, "data\\model\\a\\b\\c\\deep.rsm",
     "data/model/a/b/c/deep.rsm"},
    {"second-generation model", Where::Disk, "data/model/colo_j_01.rsm2", "data/model/colo_j_01.rsm2"},
    {"archived second-generation model in capitals", Where::Archive200, "data\\model\\" + VillageCp949 + "\\FLAG.RSM2",
     "data/model/마을/FLAG.RSM2"},
    // Hidden files are the launcher's own rule: the viewer opens them, the list never shows them.
    {"hidden world", Where::Disk, "data/.hidden.rsw", ""},
    // Links are followed within the game folder only: one that leads out is neither listed nor opened.
    {"world linked within the game folder", Where::LinkInside, "data/linked.rsw", "data/linked.rsw"},
    {"model linked within the game folder", Where::LinkInside, "data/model/linked.rsm", "data/model/linked.rsm"},
    {"model in a folder linked within", Where::FolderLinkInside, "data/model/near/lamp.rsm", "data/model/near/lamp.rsm"},
    {"world linked out of the game folder", Where::LinkOutside, "data/escaped.rsw", ""},
    {"model linked out of the game folder", Where::LinkOutside, "data/model/escaped.rsm", ""},
    {"model in a folder linked out", Where::FolderLinkOutside, "data/model/far/well.rsm", ""},
};

void WriteRaw(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

bool Linked(Where where) { return where != Where::Disk && where != Where::Archive200 && where != Where::Archive103; }

// The file stands in a folder of its own (inside the game folder or out of it), linked from its name.
void WriteLinked(const Placed& c, const std::string& folder, const std::string& outside) {
  namespace fs = std::filesystem;
  const bool in = c.where == Where::LinkInside || c.where == Where::FolderLinkInside;
  const fs::path name(folder + c.name);
  const fs::path store = fs::path(in ? folder + "stored" : outside) / std::to_string(std::hash<std::string>()(c.what));
  if (c.where == Where::LinkInside || c.where == Where::LinkOutside) {
    WriteRaw((store / "file").string(), c.what);
    fs::create_directories(name.parent_path());
    fs::create_symlink(store / "file", name);
  } else {
    WriteRaw((store / name.filename()).string(), c.what);
    fs::create_directories(name.parent_path().parent_path());
    fs::create_directory_symlink(store, name.parent_path());
  }
}

}  // namespace

TEST(ListingAgreement, WhatTheLauncherListsTheViewerOpensAndNothingIsMissing) {
  QTemporaryDir game, elsewhere;
  const std::string folder = game.path().toStdString() + "/";
  std::vector<GrfWriterEntry> archive200, archive103;
  for (const Placed& c : Cases) {
    if (c.where == Where::Disk) WriteRaw(folder + c.name, c.what);
    if (Linked(c.where)) WriteLinked(c, folder, elsewhere.path().toStdString());
    if (c.where == Where::Archive200) archive200.push_back({c.name, Bytes(c.what)});
    if (c.where == Where::Archive103) archive103.push_back({c.name, Bytes(c.what)});
  }
  WriteRaw(folder + "data.grf", [&] {
    std::vector<uint8_t> bytes = MakeGrf(0x200, archive200).bytes;
    return std::string(bytes.begin(), bytes.end());
  }());
  WriteRaw(folder + "rdata.grf", [&] {
    std::vector<uint8_t> bytes = MakeGrf(0x103, archive103).bytes;
    return std::string(bytes.begin(), bytes.end());
  }());

  std::vector<std::string> errors;
  const std::vector<std::string> items = FindGameFiles(folder, {true, true, true}, &errors);
  EXPECT_TRUE(errors.empty()) << errors.front();

  // Every item opens, as the viewer reads what torlund.arg names: the game folder, then the item.
  GameFiles viewer;
  viewer.SetGameFolder(folder);
  std::map<std::string, std::string> opened;  // item -> contents
  for (const std::string& item : items) {
    std::optional<std::vector<uint8_t>> bytes = viewer.Read(folder + item);
    EXPECT_TRUE(bytes) << "listed but not opened: " << item;
    if (bytes) opened[item] = std::string(bytes->begin(), bytes->end());
  }
  std::set<std::string> listedContents;
  for (const auto& [item, contents] : opened) listedContents.insert(contents);

  size_t expectedItems = 0;
  for (const Placed& c : Cases) {
    SCOPED_TRACE(c.what);
    if (!c.listed.empty()) {
      ++expectedItems;
      EXPECT_NE(std::find(items.begin(), items.end(), c.listed), items.end()) << "not listed: " << c.listed;
      EXPECT_EQ(opened[c.listed], c.what) << c.listed;
    } else {
      EXPECT_EQ(listedContents.count(c.what), 0u);
    }
    if (c.name.find("/.") != std::string::npos) continue;  // hidden
    if (c.where == Where::LinkOutside || c.where == Where::FolderLinkOutside) {
      EXPECT_FALSE(viewer.Read(folder + c.name)) << "opened out of the game folder: " << c.name;
      continue;
    }
    // Nothing missing: the file the viewer opens by the stored name is one the list shows.
    std::optional<std::vector<uint8_t>> bytes = viewer.Read(folder + c.name);
    ASSERT_TRUE(bytes) << c.name;
    EXPECT_EQ(listedContents.count(std::string(bytes->begin(), bytes->end())), 1u) << c.name;
  }
  EXPECT_EQ(items.size(), expectedItems);
}
