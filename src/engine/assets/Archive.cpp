/*
 * Opens a packed archive and finds its entries by name. Open loads the bytes and lets ReadIndex
 * check the header and the place of each entry before a caller gets the archive. The entries are
 * views into contents_, so they must not be used after the Archive is gone. Lookups bisect,
 * relying on the name order that ReadIndex has checked. Opening does not compare checksums; that
 * waits for IsIntact.
 */
#include "engine/assets/Archive.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "engine/core/FileContents.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

// ReadAt copies integers as they lie in the file; a big-endian machine would read 1 as 16777216.
static_assert(std::endian::native == std::endian::little, "archives are read in place");

constexpr std::string_view MAGIC = "SDB1";

// Mirrors the first 12 bytes, so the order and width of the fields are part of the format. The
// size counts the whole archive, header included.
struct Header {
  char magic[4];
  uint32_t size;
  uint32_t entry_count;
};

// Offsets count from the start of the archive, not of the file that holds it.
struct Extent {
  uint32_t offset;
  uint32_t size;
};

struct Record {
  EntryKind kind;
  uint32_t checksum;
  Extent name;
  Extent properties;
  Extent data;
};

// The filler leaves everything unaligned.
template <class T>
T ReadAt(std::string_view bytes, size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

std::optional<std::string_view> Within(std::string_view bytes, Extent extent) {
  // Added in 64 bits: in 32, an offset of 4294967295 and a size of 2 would wrap to 1 and pass.
  if (uint64_t{extent.offset} + extent.size > bytes.size()) return std::nullopt;
  return bytes.substr(extent.offset, extent.size);
}

}  // namespace

bool ArchiveEntry::IsIntact() const {
  return crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), data.size()) == checksum;
}

// The first matching line wins, and only its first equals sign divides: "a=b=c" gives "b=c" for
// "a".
std::string_view ArchiveEntry::Property(std::string_view property) const {
  for (std::string_view line : Split(properties, '\n')) {
    const size_t equals = line.find('=');
    if (equals != line.npos && line.substr(0, equals) == property) return line.substr(equals + 1);
  }
  return {};
}

std::shared_ptr<const Archive> Archive::Open(const std::string& path, uint64_t offset) {
  if (access(path.c_str(), F_OK) != 0) return nullptr;
  std::shared_ptr<Archive> archive(new Archive(path));
  archive->contents_ = FileContents::Open(path);
  if (archive->contents_ && archive->ReadIndex(offset)) return archive;
  LogError("{}: truncated, damaged or not a bundle", path);
  return nullptr;
}

Archive::~Archive() = default;

bool Archive::ReadIndex(uint64_t offset) {
  const std::string_view whole = contents_->Bytes();
  if (offset > whole.size()) return false;
  const std::string_view bytes = whole.substr(offset);
  if (bytes.size() < sizeof(Header) || !bytes.starts_with(MAGIC)) return false;
  const auto header = ReadAt<Header>(bytes, 0);
  if (header.size != bytes.size()) return false;
  // Bounds the count before memory is reserved for it. With records of 32 bytes, an archive of 100
  // bytes has room for (100 - 12) / 32 = 2.
  if (header.entry_count > (bytes.size() - sizeof(Header)) / sizeof(Record)) return false;

  // The packer lays each entry's name, properties and data end to end after the index, in the index's order, to the
  // end of the file: an index that says otherwise, by a single changed byte, is damaged.
  entries_.reserve(header.entry_count);
  // With two entries the first name must start at 12 + 2 * 32 = 76; if it is 5 bytes long, the
  // properties must start at 81.
  uint64_t next = sizeof(Header) + uint64_t{header.entry_count} * sizeof(Record);
  const auto follows = [&](Extent extent) {
    const bool in_place = extent.offset == next;
    next += extent.size;
    return in_place;
  };
  for (size_t i = 0; i < header.entry_count; ++i) {
    const auto record = ReadAt<Record>(bytes, sizeof(Header) + i * sizeof(Record));
    if (record.kind < EntryKind::Text || record.kind > EntryKind::Manifest) return false;
    if (!follows(record.name) || !follows(record.properties) || !follows(record.data)) return false;
    const auto name = Within(bytes, record.name);
    const auto properties = Within(bytes, record.properties);
    const auto data = Within(bytes, record.data);
    if (!name || !properties || !data) return false;
    entries_.push_back({record.kind, *name, *properties, *data, record.checksum});
  }
  // Equal names pass as sorted, which lets entries of different kinds share one.
  return next == bytes.size() && std::ranges::is_sorted(entries_, {}, &ArchiveEntry::name);
}

const ArchiveEntry* Archive::Find(std::string_view name, EntryKind kind) const {
  for (const ArchiveEntry& entry : std::ranges::equal_range(entries_, name, {}, &ArchiveEntry::name)) {
    if (entry.kind == kind) return &entry;
  }
  return nullptr;
}

// Names cut to the prefix's length keep their order, so the matches form one run. An empty prefix
// matches all entries.
std::span<const ArchiveEntry> Archive::StartingWith(std::string_view prefix) const {
  const auto head = [&](const ArchiveEntry& entry) { return entry.name.substr(0, prefix.size()); };
  const auto found = std::ranges::equal_range(entries_, prefix, {}, head);
  return {found.begin(), found.end()};
}

}  // namespace engine
