#include "gamedata/grf/GrfArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "gamedata/ByteCursor.h"
#include "gamedata/GameFiles.h"
#include "gamedata/files/NameForms.h"

namespace {

constexpr char Signature[] = "Master of Magic";
// Table fields after each name: compressed size, stored size, real size, flags, offset.
constexpr size_t EntryFieldsSize = 17;
constexpr uint8_t FlagFile = 0x01, FlagMixed = 0x02, FlagHeader = 0x04;
// Versions 0x102/0x103 store the two compressed sizes with these added.
constexpr int64_t OldCompressedBias = 715, OldStoredBias = 37579;
// What zlib's framing adds to a stream beyond the deflate ratio.
constexpr uint64_t ZlibOverhead = 64;

// An open archive file, read at offsets and closed with its last reader.
class ArchiveFile {
 public:
  explicit ArchiveFile(int descriptor) : descriptor(descriptor) {}
  ~ArchiveFile() { close(descriptor); }
  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;

  bool ReadAt(uint64_t offset, uint8_t* out, size_t count) const {
    while (count > 0) {
      if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
      ssize_t got = pread(descriptor, out, count, static_cast<off_t>(offset));
      if (got <= 0) return false;
      out += got;
      offset += static_cast<uint64_t>(got);
      count -= static_cast<size_t>(got);
    }
    return true;
  }

 private:
  int descriptor;
};

// Inflates zlib data into exactly expected bytes; false when the stream is
// damaged, ends early or would give more.
bool Inflate(const uint8_t* data, uint64_t size, uint64_t expected, std::vector<uint8_t>& out) {
  if (size > std::numeric_limits<uInt>::max() || expected >= std::numeric_limits<uInt>::max()) return false;
  // One byte more than expected: a stream that fills it says more than its size.
  out.assign(static_cast<size_t>(expected) + 1, 0);
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int result = inflate(&stream, Z_FINISH);
  uint64_t produced = stream.total_out;
  inflateEnd(&stream);
  if (result != Z_STREAM_END || produced != expected) return false;
  out.resize(static_cast<size_t>(expected));
  return true;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Backslashes for either separator, runs of them as one, none leading.
std::string NormalizeSeparators(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (IsSeparator(c)) {
      if (!out.empty() && out.back() != '\\') out.push_back('\\');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

}  // namespace

std::string GrfLookupKey(const std::string& name) {
  std::string normalized = NormalizeSeparators(name);
  return FoldAsciiCase(IsAscii(normalized) ? std::move(normalized) : EntryText(normalized));
}

std::unique_ptr<GrfArchive> GrfArchive::OpenFile(const std::string& nativePath, std::string& error) {
  int descriptor = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    error = std::string("cannot be opened: ") + std::strerror(errno);
    return nullptr;
  }
  auto file = std::make_shared<ArchiveFile>(descriptor);
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = "is not a file";
    return nullptr;
  }
  auto readAt = [file](uint64_t offset, uint8_t* out, size_t count) { return file->ReadAt(offset, out, count); };
  return Open(static_cast<uint64_t>(status.st_size), readAt, error);
}

std::unique_ptr<GrfArchive> GrfArchive::Open(uint64_t size, ReadAt readAt, std::string& error) {
  auto archive = std::make_unique<GrfArchive>(Key{}, size, std::move(readAt));
  if (!archive->ReadTable(error)) return nullptr;
  archive->Index();
  return archive;
}

bool GrfArchive::ReadTable(std::string& error) {
  uint8_t header[GrfHeaderSize];
  if (size < GrfHeaderSize || !readAt(0, header, GrfHeaderSize)) {
    error = "is too short for a GRF header";
    return false;
  }
  if (std::memcmp(header, Signature, sizeof Signature - 1) != 0) {
    error = "has no GRF header (\"Master of Magic\" is missing)";
    return false;
  }
  ByteCursor cursor(header, sizeof header);
  cursor.Seek(30);
  uint64_t tableOffset = cursor.ReadUInt32();
  int64_t seed = cursor.ReadUInt32();
  int64_t disguisedCount = cursor.ReadUInt32();
  version = cursor.ReadUInt32();
  // The header keeps the count as two numbers whose difference less 7 it is.
  int64_t count = disguisedCount - seed - 7;
  if (count < 0) {
    error = "has a negative file count in its header";
    return false;
  }
  uint64_t tableStart = GrfHeaderSize + tableOffset;
  if (tableStart > size) {
    error = "has its file table outside the file";
    return false;
  }
  if (version == 0x200) return ReadTable200(tableStart, count, error);
  if (version == 0x102 || version == 0x103) return ReadTable10x(tableStart, count, error);
  error = "is of version " + Hex(version) + ", which this program does not read (0x102, 0x103 and 0x200 only)";
  return false;
}

bool GrfArchive::ReadTable200(uint64_t tableStart, int64_t count, std::string& error) {
  uint8_t sizes[8];
  if (size - tableStart < sizeof sizes || !readAt(tableStart, sizes, sizeof sizes)) {
    error = "has its file table outside the file";
    return false;
  }
  ByteCursor sizeCursor(sizes, sizeof sizes);
  uint64_t compressed = sizeCursor.ReadUInt32();
  uint64_t real = sizeCursor.ReadUInt32();
  if (compressed > size - tableStart - sizeof sizes) {
    error = "has its file table outside the file";
    return false;
  }
  if (real > MaxGameFileSize || real > compressed * GrfMaxDeflateRatio + ZlibOverhead) {
    error = "has a file table that claims " + std::to_string(real) + " bytes, more than its data can hold";
    return false;
  }
  std::vector<uint8_t> packed(static_cast<size_t>(compressed));
  std::vector<uint8_t> table;
  if (!readAt(tableStart + sizeof sizes, packed.data(), packed.size()) ||
      !Inflate(packed.data(), compressed, real, table)) {
    error = "has a file table that does not decompress";
    return false;
  }
  packed = std::vector<uint8_t>();

  ByteCursor cursor(table.data(), table.size());
  // The shortest entry is an empty name's NUL and the fields.
  entries.reserve(static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(table.size() / (EntryFieldsSize + 1)))));
  int64_t read = 0;
  for (; read < count; ++read) {
    const uint8_t* start = table.data() + cursor.Position();
    const void* end = std::memchr(start, 0, cursor.Remaining());
    if (!end) break;
    size_t nameLength = static_cast<size_t>(static_cast<const uint8_t*>(end) - start);
    GrfEntry entry;
    entry.name.assign(reinterpret_cast<const char*>(start), nameLength);
    cursor.Skip(nameLength + 1);
    if (!cursor.Fits(1, EntryFieldsSize)) break;
    entry.compressedSize = cursor.ReadUInt32();
    entry.storedSize = cursor.ReadUInt32();
    entry.realSize = cursor.ReadUInt32();
    uint8_t flags = cursor.ReadUInt8();
    entry.offset = GrfHeaderSize + static_cast<uint64_t>(cursor.ReadUInt32());
    if (!(flags & FlagFile)) continue;  // a folder
    entry.encryption = (flags & FlagMixed)    ? GrfEncryption::Mixed
                       : (flags & FlagHeader) ? GrfEncryption::Header
                                              : GrfEncryption::None;
    entries.push_back(std::move(entry));
  }
  if (read < count)
    warning = "has a file table that ends after " + std::to_string(read) + " of its " + std::to_string(count) + " entries";
  return true;
}

bool GrfArchive::ReadTable10x(uint64_t tableStart, int64_t count, std::string& error) {
  // The table runs from its offset to the end of the file.
  uint64_t tableSize = size - tableStart;
  if (tableSize > MaxGameFileSize) {
    error = "has a file table of " + std::to_string(tableSize) + " bytes, too large to read";
    return false;
  }
  std::vector<uint8_t> table(static_cast<size_t>(tableSize));
  if (!readAt(tableStart, table.data(), table.size())) {
    error = "has a file table that cannot be read";
    return false;
  }
  ByteCursor cursor(table.data(), table.size());
  // The shortest entry: the length, two bytes before the name, the fields.
  entries.reserve(static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(table.size() / (EntryFieldsSize + 6)))));
  std::vector<uint8_t> name;
  int64_t read = 0;
  for (; read < count; ++read) {
    if (!cursor.Fits(1, 4)) break;
    uint32_t length = cursor.ReadUInt32();
    // The name field starts with two bytes that are not part of the name.
    if (length < 2 || !cursor.Fits(1, length) || cursor.Remaining() - length < EntryFieldsSize) break;
    cursor.Skip(2);
    name.resize(length - 2);
    cursor.Read(name.data(), name.size());
    DecodeGrfName(name.data(), name.size());
    GrfEntry entry;
    entry.name.assign(reinterpret_cast<const char*>(name.data()),
                      std::find(name.begin(), name.end(), 0) - name.begin());
    int64_t compressedField = cursor.ReadUInt32();
    int64_t storedField = cursor.ReadUInt32();
    entry.realSize = cursor.ReadUInt32();
    uint8_t flags = cursor.ReadUInt8();
    entry.offset = GrfHeaderSize + static_cast<uint64_t>(cursor.ReadUInt32());
    if (!(flags & FlagFile)) continue;
    // A size the biases turn negative can never be read: it lies past any file.
    int64_t compressed = compressedField - static_cast<int64_t>(entry.realSize) - OldCompressedBias;
    int64_t stored = storedField - OldStoredBias;
    entry.compressedSize = compressed < 0 ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(compressed);
    entry.storedSize = stored < 0 ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(stored);
    entry.encryption = GrfOldVersionEncryption(entry.name);
    entries.push_back(std::move(entry));
  }
  if (read < count)
    warning = "has a file table that ends after " + std::to_string(read) + " of its " + std::to_string(count) + " entries";
  return true;
}

void GrfArchive::Index() {
  byKey.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) byKey.emplace(GrfLookupKey(entries[i].name), static_cast<uint32_t>(i));
}

const GrfEntry* GrfArchive::Find(const std::string& path) const {
  std::string normalized = NormalizeSeparators(path);
  auto look = [this](const std::string& text) -> const GrfEntry* {
    auto found = byKey.find(FoldAsciiCase(text));
    return found == byKey.end() ? nullptr : &entries[found->second];
  };
  if (IsAscii(normalized)) return look(normalized);
  // The reading the table is indexed by (CP949 bytes as Korean) answers most look-ups.
  if (const GrfEntry* entry = look(EntryText(normalized))) return entry;
  // Then the name's other readings, and the Korean a mojibake text was made from.
  for (const std::string& form : NameForms(normalized))
    if (const GrfEntry* entry = look(form)) return entry;
  for (const std::string& form : EntryTexts(normalized))
    if (const GrfEntry* entry = look(form)) return entry;
  return nullptr;
}

std::optional<std::vector<uint8_t>> GrfArchive::Read(const GrfEntry& entry, std::string& error) const {
  if (entry.realSize > MaxGameFileSize) {
    error = "is " + std::to_string(entry.realSize) + " bytes, too large to read";
    return std::nullopt;
  }
  bool encrypted = entry.encryption != GrfEncryption::None;
  // Encrypted data fills whole cipher blocks, so its stored size is what is read.
  uint64_t span = encrypted ? entry.storedSize : entry.compressedSize;
  if ((encrypted && entry.compressedSize > entry.storedSize) || entry.offset > size || span > size - entry.offset) {
    error = "has sizes or an offset outside the archive";
    return std::nullopt;
  }
  if (entry.realSize > entry.compressedSize * GrfMaxDeflateRatio + ZlibOverhead) {
    error = "claims " + std::to_string(entry.realSize) + " bytes, more than its data can hold";
    return std::nullopt;
  }
  if (entry.realSize == 0 && entry.compressedSize == 0) return std::vector<uint8_t>();
  std::vector<uint8_t> stored(static_cast<size_t>(span));
  if (!readAt(entry.offset, stored.data(), stored.size())) {
    error = "cannot be read from the archive";
    return std::nullopt;
  }
  DecryptGrfEntry(stored.data(), stored.size(), entry.encryption, entry.compressedSize);
  std::vector<uint8_t> bytes;
  if (!Inflate(stored.data(), entry.compressedSize, entry.realSize, bytes)) {
    error = "has data that does not decompress";
    return std::nullopt;
  }
  return bytes;
}
