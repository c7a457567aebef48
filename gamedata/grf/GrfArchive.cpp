#include "gamedata/grf/GrfArchive.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_set>

#include "gamedata/ByteCursor.h"
#include "gamedata/files/GamePaths.h"
#include "gamedata/files/NameForms.h"
#include "gamedata/files/NativeFile.h"

namespace {

// Either magic begins an archive of any version: the version tells the layout.
constexpr char Signature[] = "Master of Magic";
constexpr char NewerSignature[] = "Event Horizon";
constexpr size_t SignatureSize = 16;
// Table fields after each name: compressed size, stored size, real size, flags,
// offset (32 bits, or 64 in version 0x300).
constexpr size_t EntryFieldsSize = 17;
constexpr size_t EntryFields300Size = 21;
// Version 0x300 has 4 bytes at the table offset before its sizes. Tools write them
// as 0, but they may be the tail of the last entry's data: nothing is checked of them.
constexpr uint64_t Table300Gap = 4;
constexpr uint8_t KnownFlags = GrfFlagFile | GrfFlagMixed | GrfFlagHeader;
// Versions 0x102/0x103 store the two compressed sizes with these added.
constexpr int64_t OldCompressedBias = 715, OldStoredBias = 37579;
// What zlib's framing adds to a stream beyond the deflate ratio.
constexpr uint64_t ZlibOverhead = 64;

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

// How much of a table's work is done between two questions to keepWorking: about
// 5 ms of it on a current machine.
constexpr size_t EntriesPerStep = 16384;
constexpr size_t InflatedPerStep = 4 << 20;

bool Step(size_t done, const KeepWorking& keepWorking) {
  return done % EntriesPerStep != 0 || GoOnWorking(keepWorking);
}

// Inflate of a whole table, a few megabytes at a time with keepWorking asked in
// between. False when damaged (error set) or told to stop (error left empty).
bool InflateInSteps(const uint8_t* data, uint64_t size, uint64_t expected, std::vector<uint8_t>& out,
                    const KeepWorking& keepWorking, bool& stopped) {
  stopped = false;
  if (size > std::numeric_limits<uInt>::max() || expected >= std::numeric_limits<uInt>::max()) return false;
  out.assign(static_cast<size_t>(expected) + 1, 0);
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out.data();
  int result = Z_OK;
  while (result == Z_OK) {
    const size_t room = out.size() - static_cast<size_t>(stream.total_out);
    stream.avail_out = static_cast<uInt>(std::min(room, InflatedPerStep));
    if (stream.avail_out == 0) break;
    result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_BUF_ERROR && stream.avail_in == 0) break;  // the data ends early
    if (result == Z_OK && !GoOnWorking(keepWorking)) {
      stopped = true;
      break;
    }
  }
  const uint64_t produced = stream.total_out;
  inflateEnd(&stream);
  if (stopped || result != Z_STREAM_END || produced != expected) return false;
  out.resize(static_cast<size_t>(expected));
  return true;
}

// The names of a path, split at either separator, empty ones left out.
std::vector<std::string> SplitNames(const std::string& path) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// What is read of an entry: its compressed bytes, or for encrypted data the
// whole cipher blocks holding them (a tail shorter than a block is stored plain).
uint64_t StoredSpan(const GrfEntry& entry) {
  if (entry.encryption == GrfEncryption::None || entry.unknownEncryption) return entry.compressedSize;
  uint64_t last = std::numeric_limits<uint64_t>::max() - (GrfBlockSize - 1);
  uint64_t blocks =
      entry.compressedSize > last ? last : (entry.compressedSize + GrfBlockSize - 1) / GrfBlockSize * GrfBlockSize;
  return std::min(entry.storedSize, blocks);
}

// Whether a table name could ever be asked for: neither program composes a
// longer one, and a name of separators alone names nothing.
bool Askable(const std::string& name) {
  return name.size() <= GrfMaxNameLength &&
         std::any_of(name.begin(), name.end(), [](char c) { return !IsSeparator(c); });
}

// The key of an ASCII name: single backslashes between its names, letters folded.
std::string AsciiKey(const std::string& name) {
  std::string key;
  key.reserve(name.size());
  for (char c : name) {
    if (!IsSeparator(c)) key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    else if (!key.empty() && key.back() != '\\') key.push_back('\\');
  }
  if (!key.empty() && key.back() == '\\') key.pop_back();
  return key;
}

// Keys join names with one backslash; this character sorts right after it.
constexpr char AfterSeparator = '\\' + 1;

// The first two bytes of a zlib stream: deflate, a window of at most 32 KiB, and
// the check that makes the pair a multiple of 31.
bool ZlibHeader(uint8_t cmf, uint8_t flg) {
  return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0;
}

// Whether an entry's data, after the classic cipher, begins in a way no reader of
// ours can take as zlib: encrypted otherwise, or damaged. A first byte of 0 is
// another tool's LZMA variant rather than a cipher, and counts as damage. The
// archives of 0x102/0x103 are older than every other cipher: there it is damage.
bool BeginsEncrypted(uint32_t version, const uint8_t* data, uint64_t size) {
  return version >= 0x200 && size >= 2 && !ZlibHeader(data[0], data[1]) && data[0] != 0;
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

}  // namespace

uint64_t GrfMaxCompressedSize(uint64_t realSize) {
  uint64_t zlibBound = realSize + (realSize >> 12) + (realSize >> 14) + (realSize >> 25) + 13;
  return zlibBound + realSize / 64 + 1024;
}

std::unique_ptr<GrfArchive> GrfArchive::OpenFile(const std::string& nativePath, std::string& error,
                                                 const KeepWorking& keepWorking) {
  std::shared_ptr<NativeFile> file = NativeFile::Open(nativePath, error);
  if (!file) return nullptr;
  return Open(std::move(file), error, keepWorking);
}

std::unique_ptr<GrfArchive> GrfArchive::Open(std::shared_ptr<NativeFile> file, std::string& error,
                                             const KeepWorking& keepWorking) {
  const uint64_t size = file->Size();
  auto readAt = [file = std::move(file)](uint64_t offset, uint8_t* out, size_t count) {
    return file->ReadAt(offset, out, count);
  };
  return Open(size, std::move(readAt), error, keepWorking);
}

std::unique_ptr<GrfArchive> GrfArchive::Open(uint64_t size, ReadAt readAt, std::string& error,
                                             const KeepWorking& keepWorking) {
  auto archive = std::make_unique<GrfArchive>(Key{}, size, std::move(readAt));
  error.clear();
  if (!archive->ReadTable(error, keepWorking) || !archive->Index(keepWorking)) return nullptr;
  return archive;
}

bool GrfArchive::ReadTable(std::string& error, const KeepWorking& keepWorking) {
  uint8_t header[GrfHeaderSize];
  if (size < GrfHeaderSize || !readAt(0, header, GrfHeaderSize)) {
    error = "is too short for a GRF header";
    return false;
  }
  if (std::memcmp(header, Signature, sizeof Signature - 1) != 0 &&
      std::memcmp(header, NewerSignature, sizeof NewerSignature - 1) != 0) {
    error = "has no GRF header (\"Master of Magic\" is missing)";
    return false;
  }
  magic.assign(reinterpret_cast<const char*>(header),
               static_cast<size_t>(std::find(header, header + SignatureSize, 0) - header));
  ByteCursor cursor(header, sizeof header);
  cursor.Seek(42);
  version = cursor.ReadUInt32();
  cursor.Seek(30);
  uint64_t tableOffset = 0;
  int64_t count = 0;
  if (version == 0x300) {
    // The table offset is 64 bits wide and the count plain. Bytes 35 to 37 are
    // zero in every such archive; other values would be a 0x200 header read wrong.
    if (header[35] != 0 || header[36] != 0 || header[37] != 0) {
      error = "is of version 0x300 but has a table offset past 1 TiB (bytes 35 to 37 are not zero)";
      return false;
    }
    tableOffset = cursor.ReadUInt64();
    count = cursor.ReadUInt32();
  } else {
    tableOffset = cursor.ReadUInt32();
    int64_t seed = cursor.ReadUInt32();
    int64_t disguisedCount = cursor.ReadUInt32();
    // The header keeps the count as two numbers whose difference less 7 it is.
    count = disguisedCount - seed - 7;
  }
  if (count < 0) {
    error = "has a negative file count in its header";
    return false;
  }
  if (tableOffset > size - GrfHeaderSize) {
    error = "has its file table outside the file";
    return false;
  }
  uint64_t tableStart = GrfHeaderSize + tableOffset;
  if (version == 0x200 || version == 0x300)
    return ReadZlibTable(tableStart, count, version == 0x300, error, keepWorking);
  if (version == 0x102 || version == 0x103) return ReadTable10x(tableStart, count, error, keepWorking);
  error = "is of version " + Hex(version) + ", which this program does not read (0x102, 0x103, 0x200 and 0x300 only)";
  return false;
}

bool GrfArchive::ReadZlibTable(uint64_t tableStart, int64_t count, bool version300, std::string& error,
                               const KeepWorking& keepWorking) {
  if (version300) {
    if (size - tableStart < Table300Gap) {
      error = "has its file table outside the file";
      return false;
    }
    tableStart += Table300Gap;
  }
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
  if (compressed > GrfMaxCompressedSize(real)) {
    error = "has a file table of " + std::to_string(compressed) + " compressed bytes, more than zlib makes of " +
            std::to_string(real);
    return false;
  }
  std::vector<uint8_t> packed(static_cast<size_t>(compressed));
  std::vector<uint8_t> table;
  bool stopped = false;
  if (!readAt(tableStart + sizeof sizes, packed.data(), packed.size()) ||
      !InflateInSteps(packed.data(), compressed, real, table, keepWorking, stopped)) {
    if (!stopped) error = "has a file table that does not decompress";
    return false;
  }
  packed = std::vector<uint8_t>();

  const size_t fieldsSize = version300 ? EntryFields300Size : EntryFieldsSize;
  ByteCursor cursor(table.data(), table.size());
  // The shortest entry is an empty name's NUL and the fields.
  entries.reserve(cursor.WholeRecords(count, fieldsSize + 1));
  int64_t read = 0;
  for (; read < count; ++read) {
    if (!Step(static_cast<size_t>(read) + 1, keepWorking)) return false;
    const uint8_t* start = table.data() + cursor.Position();
    const void* end = std::memchr(start, 0, cursor.Remaining());
    if (!end) break;
    size_t nameLength = static_cast<size_t>(static_cast<const uint8_t*>(end) - start);
    GrfEntry entry;
    entry.name.assign(reinterpret_cast<const char*>(start), nameLength);
    cursor.Skip(nameLength + 1);
    if (!cursor.Fits(1, fieldsSize)) break;
    entry.compressedSize = cursor.ReadUInt32();
    // Taken as stored: real archives align to 8 bytes, tools to 4 or not at all.
    entry.storedSize = cursor.ReadUInt32();
    entry.realSize = cursor.ReadUInt32();
    entry.flags = cursor.ReadUInt8();
    uint64_t offset = version300 ? cursor.ReadUInt64() : cursor.ReadUInt32();
    // Past any file: Check refuses it, and the sum can't wrap.
    entry.offset = offset > std::numeric_limits<uint64_t>::max() - GrfHeaderSize ? std::numeric_limits<uint64_t>::max()
                                                                                  : GrfHeaderSize + offset;
    // A newer-encrypted entry may lack the file bit: it is a file all the same.
    entry.unknownEncryption = (entry.flags & ~KnownFlags) != 0;
    if (!(entry.flags & GrfFlagFile) && !entry.unknownEncryption) {
      ++folderRecords;
      continue;
    }
    if (!Askable(entry.name)) continue;
    entry.encryption = (entry.flags & GrfFlagMixed)    ? GrfEncryption::Mixed
                       : (entry.flags & GrfFlagHeader) ? GrfEncryption::Header
                                                       : GrfEncryption::None;
    entries.push_back(std::move(entry));
  }
  if (read < count)
    warning = "has a file table that ends after " + std::to_string(read) + " of its " + std::to_string(count) + " entries";
  return true;
}

bool GrfArchive::ReadTable10x(uint64_t tableStart, int64_t count, std::string& error,
                              const KeepWorking& keepWorking) {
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
  entries.reserve(cursor.WholeRecords(count, EntryFieldsSize + 6));
  std::vector<uint8_t> name;
  int64_t read = 0;
  for (; read < count; ++read) {
    if (!Step(static_cast<size_t>(read) + 1, keepWorking)) return false;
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
                      static_cast<size_t>(std::find(name.begin(), name.end(), 0) - name.begin()));
    int64_t compressedField = cursor.ReadUInt32();
    int64_t storedField = cursor.ReadUInt32();
    entry.realSize = cursor.ReadUInt32();
    entry.flags = cursor.ReadUInt8();
    entry.offset = GrfHeaderSize + static_cast<uint64_t>(cursor.ReadUInt32());
    entry.unknownEncryption = (entry.flags & ~KnownFlags) != 0;
    if (!(entry.flags & GrfFlagFile) && !entry.unknownEncryption) {
      ++folderRecords;
      continue;
    }
    if (!Askable(entry.name)) continue;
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

bool GrfArchive::Index(const KeepWorking& keepWorking) {
  keys.reserve(entries.size());
  // Korean folders repeat over thousands of names: each is read once.
  std::unordered_map<std::string, std::string> nameKeys;
  for (const GrfEntry& entry : entries) {
    if (!Step(keys.size() + 1, keepWorking)) return false;
    if (IsAscii(entry.name)) {
      keys.push_back(AsciiKey(entry.name));
      continue;
    }
    std::string key;
    for (const std::string& name : SplitNames(entry.name)) {
      if (!key.empty()) key += '\\';
      if (IsAscii(name)) {
        key += FoldAsciiCase(name);
        continue;
      }
      auto known = nameKeys.find(name);
      if (known == nameKeys.end())
        known = nameKeys.emplace(name, FoldAsciiCase(DisplayName(converters, name))).first;
      key += known->second;
    }
    keys.push_back(std::move(key));
  }
  byKey.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!Step(i + 1, keepWorking)) return false;
    if (!keys[i].empty()) byKey.emplace(std::string_view(keys[i]), static_cast<uint32_t>(i));
  }
  return true;
}

namespace {

using KeyView = std::pair<std::string_view, uint32_t>;

bool ViewBefore(const KeyView& a, const KeyView& b) { return a.first < b.first; }

// Sorts views in blocks, then merges the blocks pass by pass, asking keepWorking
// between steps: one std::sort of a million keys would not. False when told to stop.
bool SortInSteps(std::vector<KeyView>& views, const KeepWorking& keepWorking) {
  const size_t count = views.size();
  for (size_t start = 0; start < count; start += EntriesPerStep * 4) {
    std::sort(views.begin() + static_cast<std::ptrdiff_t>(start),
              views.begin() + static_cast<std::ptrdiff_t>(std::min(count, start + EntriesPerStep * 4)), ViewBefore);
    if (!GoOnWorking(keepWorking)) return false;
  }
  std::vector<KeyView> merged(count);
  size_t done = 0;
  for (size_t width = EntriesPerStep * 4; width < count; width *= 2) {
    for (size_t low = 0; low < count; low += 2 * width) {
      const size_t middle = std::min(count, low + width), high = std::min(count, low + 2 * width);
      size_t left = low, right = middle, out = low;
      while (out < high) {
        // Equal keys keep the order they had: the left run's first.
        const bool fromLeft = right == high || (left < middle && !ViewBefore(views[right], views[left]));
        merged[out++] = fromLeft ? views[left++] : views[right++];
        if (!Step(++done, keepWorking)) return false;
      }
    }
    views.swap(merged);
  }
  return true;
}

}  // namespace

bool GrfArchive::PrepareListing(const KeepWorking& keepWorking) const {
  if (sorted.size() == byKey.size()) return true;
  // Taken in table order, which is often the keys' order already.
  std::vector<bool> first(entries.size());
  size_t done = 0;
  for (const auto& [key, index] : byKey) {
    first[index] = true;
    if (!Step(++done, keepWorking)) return false;
  }
  std::vector<uint32_t> inOrder;
  inOrder.reserve(byKey.size());
  bool ordered = true;
  for (uint32_t index = 0; index < entries.size(); ++index) {
    if (!Step(static_cast<size_t>(index) + 1, keepWorking)) return false;
    if (!first[index]) continue;
    ordered = ordered && (inOrder.empty() || !(keys[index] < keys[inOrder.back()]));
    inOrder.push_back(index);
  }
  if (!ordered) {
    // Sorted as views beside their indexes: a comparison then reaches the key's
    // bytes without going through the keys' table first.
    std::vector<KeyView> views;
    views.reserve(inOrder.size());
    for (uint32_t index : inOrder) views.emplace_back(keys[index], index);
    if (!SortInSteps(views, keepWorking)) return false;
    for (size_t i = 0; i < views.size(); ++i) inOrder[i] = views[i].second;
  }
  sorted = std::move(inOrder);
  return true;
}

const std::vector<uint32_t>& GrfArchive::Sorted() const {
  PrepareListing(KeepWorking());
  return sorted;
}

std::vector<std::string> GrfArchive::KeyForms(const std::string& name) const {
  if (IsAscii(name)) return {FoldAsciiCase(name)};
  // As listed first, then as the game's files and the disk spell it.
  std::vector<std::string> forms{name, DisplayName(converters, name)};
  for (std::string& form : NameForms(converters, name)) forms.push_back(std::move(form));
  for (std::string& form : EntryTexts(converters, name)) forms.push_back(std::move(form));
  std::vector<std::string> keyForms;
  for (const std::string& form : forms) {
    std::string folded = FoldAsciiCase(form);
    if (std::find(keyForms.begin(), keyForms.end(), folded) == keyForms.end()) keyForms.push_back(std::move(folded));
  }
  return keyForms;
}

bool GrfArchive::HasFolder(const std::string& key) const {
  const std::vector<uint32_t>& inOrder = Sorted();
  std::string prefix = key + '\\';
  auto at = std::lower_bound(inOrder.begin(), inOrder.end(), prefix,
                             [this](uint32_t index, const std::string& text) { return keys[index] < text; });
  return at != inOrder.end() && keys[*at].compare(0, prefix.size(), prefix) == 0;
}

std::string GrfArchive::KeyOf(const std::string& path, bool folder) const {
  // No form of a name is more than twice as long as its bytes, and no entry's
  // name is longer than the game's buffers: a longer path names nothing here.
  if (path.size() > 4 * GrfMaxNameLength) return std::string();
  // ASCII names have one form each: the key is the path's own (most look-ups).
  if (!folder && IsAscii(path)) {
    std::string key = AsciiKey(path);
    return byKey.count(key) != 0 ? key : std::string();
  }
  std::vector<std::string> names = SplitNames(path);
  // Every folder the names so far can stand for, likeliest first: a name may
  // match two folders, and only one of them may hold the rest. No folder is
  // kept twice, so the work is bounded by the archive's folders.
  std::vector<std::string> matches{std::string()};
  for (size_t i = 0; i < names.size() && !matches.empty(); ++i) {
    bool wantFile = !folder && i + 1 == names.size();
    std::vector<std::string> forms = KeyForms(names[i]);
    std::vector<std::string> next;
    std::unordered_set<std::string> taken;
    for (const std::string& key : matches) {
      for (const std::string& form : forms) {
        std::string candidate = key.empty() ? form : key + '\\' + form;
        bool found = wantFile ? byKey.count(candidate) != 0 : HasFolder(candidate);
        if (found && taken.insert(candidate).second) next.push_back(std::move(candidate));
      }
    }
    matches = std::move(next);
  }
  return matches.empty() ? std::string() : matches.front();
}

const GrfEntry* GrfArchive::Find(const std::string& path) const {
  std::string key = KeyOf(path, false);
  if (key.empty()) return nullptr;
  auto found = byKey.find(key);
  return found == byKey.end() ? nullptr : &entries[found->second];
}

std::vector<GrfArchive::Child> GrfArchive::Children(const std::string& folder) const {
  std::vector<Child> children;
  const size_t depth = SplitNames(folder).size();
  std::string folderKey = KeyOf(folder, true);
  if (folderKey.empty() && depth > 0) return children;
  std::string prefix = folderKey.empty() ? std::string() : folderKey + '\\';
  const std::vector<uint32_t>& inOrder = Sorted();
  auto before = [this](uint32_t index, const std::string& text) { return keys[index] < text; };
  auto at = std::lower_bound(inOrder.begin(), inOrder.end(), prefix, before);
  while (at != inOrder.end() && keys[*at].compare(0, prefix.size(), prefix) == 0) {
    const std::string& key = keys[*at];
    const GrfEntry& entry = entries[*at];
    std::vector<std::string> names = SplitNames(entry.name);
    std::string name = depth < names.size() ? DisplayName(converters, names[depth]) : std::string();
    size_t separator = key.find('\\', prefix.size());
    if (separator == std::string::npos) {
      children.push_back({std::move(name), false, &entry});
      ++at;
      continue;
    }
    children.push_back({std::move(name), true, nullptr});
    // Past the whole sub-folder in one step.
    at = std::lower_bound(at, inOrder.end(), key.substr(0, separator) + AfterSeparator, before);
  }
  return children;
}

GrfEntryCheck GrfArchive::Check(const GrfEntry& entry, std::string& error) const {
  if (entry.unknownEncryption) {
    // Nothing is known of such data but where it lies.
    if (entry.offset > size || entry.compressedSize > size - entry.offset) {
      error = "has sizes or an offset outside the archive";
      return GrfEntryCheck::OutsideArchive;
    }
    error = std::string("is ") + EncryptedReason + " (its flags are " + Hex(entry.flags) + ")";
    return GrfEntryCheck::Encrypted;
  }
  if (entry.realSize > MaxGameFileSize) {
    error = "is " + std::to_string(entry.realSize) + " bytes, too large to read";
    return GrfEntryCheck::ImpossibleSizes;
  }
  bool encrypted = entry.encryption != GrfEncryption::None;
  if ((encrypted && entry.compressedSize > entry.storedSize) || entry.offset > size ||
      StoredSpan(entry) > size - entry.offset) {
    error = "has sizes or an offset outside the archive";
    return GrfEntryCheck::OutsideArchive;
  }
  if (entry.compressedSize > MaxGameFileSize) {
    error = "has " + std::to_string(entry.compressedSize) + " compressed bytes, too large to read";
    return GrfEntryCheck::ImpossibleSizes;
  }
  if (entry.realSize > entry.compressedSize * GrfMaxDeflateRatio + ZlibOverhead) {
    error = "claims " + std::to_string(entry.realSize) + " bytes, more than its data can hold";
    return GrfEntryCheck::ImpossibleSizes;
  }
  // No allocation follows a size that only the table claims.
  if (entry.compressedSize > GrfMaxCompressedSize(entry.realSize)) {
    error = "has " + std::to_string(entry.compressedSize) + " compressed bytes, more than zlib makes of " +
            std::to_string(entry.realSize);
    return GrfEntryCheck::ImpossibleSizes;
  }
  return GrfEntryCheck::Readable;
}

namespace {

FileRead Unread(FileReadStatus status, std::string reason) {
  FileRead read;
  read.status = status;
  read.reason = std::move(reason);
  return read;
}

// What the first bytes of data not zlib-like make of an entry.
FileRead NotZlib() {
  return Unread(FileReadStatus::Encrypted, std::string("is ") + EncryptedReason + " (its data is not zlib data)");
}

}  // namespace

FileRead GrfArchive::Peek(const GrfEntry& entry) const {
  std::string error;
  GrfEntryCheck check = Check(entry, error);
  if (check == GrfEntryCheck::Encrypted) return Unread(FileReadStatus::Encrypted, error);
  if (check != GrfEntryCheck::Readable) return Unread(FileReadStatus::Damaged, error);
  // The first cipher block is enough: both classic ways put it through the DES round.
  uint8_t first[GrfBlockSize] = {};
  size_t count = static_cast<size_t>(std::min<uint64_t>(StoredSpan(entry), sizeof first));
  if (count > 0 && !readAt(entry.offset, first, count))
    return Unread(FileReadStatus::Damaged, "cannot be read from the archive");
  DecryptGrfEntry(first, count, entry.encryption, entry.compressedSize);
  if (BeginsEncrypted(version, first, std::min<uint64_t>(entry.compressedSize, count))) return NotZlib();
  return Unread(FileReadStatus::Read, std::string());
}

FileRead GrfArchive::ReadEntry(const GrfEntry& entry) const {
  std::string error;
  GrfEntryCheck check = Check(entry, error);
  if (check == GrfEntryCheck::Encrypted) return Unread(FileReadStatus::Encrypted, error);
  if (check != GrfEntryCheck::Readable) return Unread(FileReadStatus::Damaged, error);
  FileRead read;
  read.status = FileReadStatus::Read;
  if (entry.realSize == 0 && entry.compressedSize == 0) return read;
  std::vector<uint8_t> stored(static_cast<size_t>(StoredSpan(entry)));
  if (!readAt(entry.offset, stored.data(), stored.size()))
    return Unread(FileReadStatus::Damaged, "cannot be read from the archive");
  DecryptGrfEntry(stored.data(), stored.size(), entry.encryption, entry.compressedSize);
  if (BeginsEncrypted(version, stored.data(), entry.compressedSize)) return NotZlib();
  if (!Inflate(stored.data(), entry.compressedSize, entry.realSize, read.bytes))
    return Unread(FileReadStatus::Damaged, "has data that does not decompress");
  return read;
}

std::optional<std::vector<uint8_t>> GrfArchive::Read(const GrfEntry& entry, std::string& error) const {
  FileRead read = ReadEntry(entry);
  if (!read.Readable()) error = read.reason;
  return read.TakeBytes();
}
