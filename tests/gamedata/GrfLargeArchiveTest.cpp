// Archives of gigabytes: an entry past 2 GiB in a 0x200 archive (offsets that
// don't fit a signed 32-bit number) and one past 4 GiB in a 0x300 archive (a
// table offset and entry offsets of 64 bits), read from a game folder. The
// archives are sparse files: their holes take no disk, so nothing of gigabytes
// is written; the test is skipped where the file system has no holes.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/grf/GrfArchive.h"
#include "gamedata/writers/GrfWriter.h"
#include "tests/support/TempDir.h"

#ifdef _WIN32
#include "gamedata/files/WideText.h"
#endif

namespace {

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

constexpr uint64_t GiB = 1ull << 30;

// The image's bytes at their places in the file, its holes skipped with a seek.
// Empty when written, else why it could not be.
#ifdef _WIN32
std::string WriteSparse(const std::string& path, const GrfImage& image) {
  HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return "the file can't be made";
  DWORD returned = 0;
  std::string why;
  if (!DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr))
    why = "the file system cannot hold a sparse file";
  uint64_t at = 0;
  size_t from = 0;
  auto write = [&](size_t to) {
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(at);
    DWORD written = 0;
    if (!SetFilePointerEx(file, position, nullptr, FILE_BEGIN) ||
        !WriteFile(file, image.bytes.data() + from, static_cast<DWORD>(to - from), &written, nullptr) ||
        written != to - from)
      why = "the file system took no write past " + std::to_string(at) + " bytes";
    at += to - from;
    from = to;
  };
  for (const GrfHole& hole : image.holes) {
    if (!why.empty()) break;
    write(hole.at);
    at += hole.size;
  }
  if (why.empty()) write(image.bytes.size());
  CloseHandle(file);
  return why;
}
#else
std::string WriteSparse(const std::string& path, const GrfImage& image) {
  int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) return "the file can't be made";
  // A hole of 64 MiB first: a file system without holes would fill it with disk.
  struct stat status {};
  if (pwrite(file, "x", 1, 64 << 20) != 1 || fstat(file, &status) != 0 || status.st_blocks * 512 > (8 << 20) ||
      ftruncate(file, 0) != 0) {
    close(file);
    return "the file system cannot hold a sparse file";
  }
  std::string why;
  uint64_t at = 0;
  size_t from = 0;
  auto write = [&](size_t to) {
    if (pwrite(file, image.bytes.data() + from, to - from, static_cast<off_t>(at)) != static_cast<ssize_t>(to - from))
      why = "the file system took no write past " + std::to_string(at) + " bytes";
    at += to - from;
    from = to;
  };
  for (const GrfHole& hole : image.holes) {
    if (!why.empty()) break;
    write(hole.at);
    at += hole.size;
  }
  if (why.empty()) write(image.bytes.size());
  close(file);
  return why;
}
#endif

}  // namespace

TEST(GrfLargeArchive, EntriesPastTwoAndFourGiBAreRead) {
  struct Case {
    const char* what;
    uint32_t version;
    uint64_t hole;  // before the last entry
  } cases[] = {
      {"0x200, past 2 GiB", 0x200, 2 * GiB + GiB / 4},
      {"0x300, past 4 GiB", 0x300, 4 * GiB + GiB / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GrfWriterEntry last{"data\\far.rsw", Text(std::string(5000, 'f'))};
    last.holeBefore = c.hole;
    last.encryption = GrfEncryption::Mixed;
    GrfImage image = MakeGrf(c.version, {{"data\\near.rsw", Text("near")}, last});
    ASSERT_GT(image.dataStarts[1], c.hole);
    ASSERT_GT(image.FileSize(), c.hole);

    TempDir game;
    std::string why = WriteSparse(game / "data.grf", image);
    if (!why.empty()) GTEST_SKIP() << why;

    std::string error;
    std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(game / "data.grf", error);
    ASSERT_TRUE(archive) << error;
    ASSERT_EQ(archive->Entries().size(), 2u);
    EXPECT_EQ(archive->Entries()[1].offset, image.dataStarts[1]);

    GameFiles files;
    EXPECT_EQ(files.ReadFile(game.Path() + "\\data\\near.rsw").bytes, Text("near"));
    FileRead read = files.ReadFile(game.Path() + "\\data\\far.rsw");
    EXPECT_EQ(read.status, FileReadStatus::Read) << read.reason;
    EXPECT_EQ(read.bytes, last.bytes);
  }
}
