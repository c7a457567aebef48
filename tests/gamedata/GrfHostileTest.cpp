// Archives made to hurt whoever reads them: names nested far deeper than any
// game buffer holds, and entries whose table claims a compressed size that no
// data of their real size can have. Both programs read them through the same
// library: the names are dropped as the table is read, the claims refused
// before anything is allocated for them.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/grf/GrfArchive.h"
#include "gamedata/writers/GrfWriter.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

std::unique_ptr<GrfArchive> OpenImage(const std::vector<uint8_t>& bytes, std::string& error) {
  return GrfArchive::Open(
      bytes.size(),
      [&bytes](uint64_t offset, uint8_t* out, size_t count) {
        if (offset > bytes.size() || count > bytes.size() - offset) return false;
        if (count > 0) std::memcpy(out, bytes.data() + offset, count);
        return true;
      },
      error);
}

// Names as a failure shows them: long ones by their length alone.
std::string Shown(const std::string& name) {
  return name.size() <= 64 ? name : "<" + std::to_string(name.size()) + " characters>";
}

std::vector<std::string> Names(const GrfArchive& archive) {
  std::vector<std::string> names;
  for (const GrfEntry& entry : archive.Entries()) names.push_back(Shown(entry.name));
  return names;
}

#ifndef _WIN32
// Writes bytes at offset of a file, leaving a hole before them (no disk is used for it).
void WriteAt(int file, uint64_t offset, const uint8_t* bytes, size_t size) {
  ASSERT_EQ(pwrite(file, bytes, size, static_cast<off_t>(offset)), static_cast<ssize_t>(size));
}

void SetUInt32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}
#endif

}  // namespace

TEST(GrfHostileTest, NamesLongerThanTheGamesBuffersAreDropped) {
  const std::string deep = "data\\model\\" + [] {
    std::string folders;
    for (int i = 0; i < 200000; ++i) folders += "a\\";
    return folders;
  }() + "x.rsm";
  const std::string longest = "data\\" + std::string(511 - 9, 'n') + ".rsw";
  const std::string tooLong = "data\\" + std::string(512 - 9, 'n') + ".rsw";
  ASSERT_EQ(longest.size(), 511u);
  for (uint32_t version : {0x200u, 0x103u}) {
    SCOPED_TRACE(version);
    std::string error;
    std::unique_ptr<GrfArchive> archive = OpenImage(
        MakeGrf(version, {{"data\\a.rsw", Text("a")}, {deep, Text("deep")}, {longest, Text("longest")},
                          {tooLong, Text("too long")}, {"data\\b.rsw", Text("b")}})
            .bytes,
        error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(Names(*archive), (std::vector<std::string>{"data\\a.rsw", Shown(longest), "data\\b.rsw"}));
    EXPECT_EQ(archive->Warning(), "");
    EXPECT_EQ(archive->Find(deep), nullptr);
  }
}

// Each claim is read in a process of its own, whose peak resident size shows
// whether anything of the claimed size was allocated.
TEST(GrfHostileTest, ImpossibleCompressedSizesAreRefusedWithoutAllocatingThem) {
#ifdef _WIN32
  GTEST_SKIP() << "measured in a process of its own, which this test forks on Linux";
#else
  struct Case {
    const char* what;
    uint32_t compressedSize;  // what the table claims for one real byte
    uint64_t gap;             // hole before the table, so the claim lies inside the archive
    std::string message;
  } cases[] = {
      {"300 MB for 1 byte", 300000000u, 310000000u, "has 300000000 compressed bytes, more than zlib makes of 1"},
      {"beyond 512 MiB", 600000000u, 610000000u, "has 600000000 compressed bytes, too large to read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir game;
    GrfWriterEntry claim{"data\\huge.rsw", Text("x")};
    claim.tableCompressedSize = c.compressedSize;
    GrfImage image = MakeGrf(0x200, {claim});
    {
      int file = open((game / "data.grf").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(file, 0);
      const uint64_t tableAt = image.tableStart + c.gap;
      SetUInt32(image.bytes, 30, static_cast<uint32_t>(tableAt - GrfHeaderSize));  // the header's table offset
      WriteAt(file, 0, image.bytes.data(), image.tableStart);
      WriteAt(file, tableAt, image.bytes.data() + image.tableStart, image.bytes.size() - image.tableStart);
      close(file);
    }

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      std::string report;
      int messages = 0;
      GameFiles files;
      files.ReportArchiveDamage([&](const std::string& message) {
        ++messages;
        report = message;
      });
      const long before = PeakResidentKiB();
      bool readable = files.Read(game.Path() + "\\data\\huge.rsw").has_value();
      readable = files.Read(game.Path() + "\\data\\huge.rsw").has_value() || readable;
      const long grown = PeakResidentKiB() - before;
      std::string out = std::to_string(readable) + " " + std::to_string(messages) + " " + std::to_string(grown) + " " + report;
      ssize_t written = write(pipeEnds[1], out.data(), out.size());
      _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

    int readable = -1, messages = -1;
    long grownKiB = -1;
    int consumed = 0;
    ASSERT_EQ(std::sscanf(out.c_str(), "%d %d %ld %n", &readable, &messages, &grownKiB, &consumed), 3) << out;
    const std::string message = out.substr(static_cast<size_t>(consumed));
    EXPECT_EQ(readable, 0) << "the entry is unreadable";
    EXPECT_EQ(messages, 1) << "one message for the archive, however often it is asked";
    EXPECT_EQ(message, "GRF archive \"" + game.Path() + "/data.grf\": entry \"data\\huge.rsw\" " + c.message);
    EXPECT_LT(grownKiB, 16 * 1024) << "the peak resident size grew by " << grownKiB << " KiB";
  }
#endif
}
