/*
 * Compares the files in a folder with the list held in the bundle manifest and reports the first
 * one that differs. The list is parsed in full before any file is opened, and a bad line ends the
 * check at once. Several threads then draw file numbers from a shared counter, and each writes its
 * finding into the slot of that file. An empty string means that no problem was found, both for
 * one file and for the whole check.
 */
#include "services/ShippedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <future>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/Archive.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace AssetBundles {
namespace {

constexpr std::string_view MANIFEST = "AssetBundles/AssetBundles";
constexpr std::string_view LIST = "ShippedFiles";
constexpr size_t READ_BYTES = size_t{1} << 20;
// Counts the calling thread as well.
constexpr int READERS = 4;

// "0badcafe 2048 Fonts/Vollkorn-Regular.ttf": the CRC-32 in hexadecimal, the size in bytes and the file's name within
// the assets folder.
struct Listed {
  uint32_t crc;
  uint64_t size;
  // A view into the line that was parsed, so the list's text must outlive it.
  std::string_view name;
};

template <class Number>
std::optional<Number> NumberOf(std::string_view text, int base) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  // The whole text has to be used up: "20x8" stops after 20 and is refused, as are an empty text
  // and a number too large for the type.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<Listed> Parse(std::string_view line) {
  // Only the first two spaces divide the line, so a name may hold spaces itself. In the example
  // above they are at 8 and 13, and the size is the 4 characters from 9.
  const size_t first = line.find(' ');
  const size_t second = first == line.npos ? line.npos : line.find(' ', first + 1);
  if (second == line.npos) return std::nullopt;
  const auto crc = NumberOf<uint32_t>(line.substr(0, first), 16);
  const auto size = NumberOf<uint64_t>(line.substr(first + 1, second - first - 1), 10);
  const std::string_view name = line.substr(second + 1);
  // Only files within the folder.
  if (!crc || !size || name.empty() || name.starts_with('/') || name.find("..") != name.npos) return std::nullopt;
  return Listed{*crc, *size, name};
}

// Goes from cheap to costly: open, type, size, and only then the contents. A wrong size is thus
// reported without reading the file.
std::string Compare(const std::string& folder, const Listed& listed) {
  const std::string path = fmt::format("{}/{}", folder, listed.name);
  // Never blocks on a pipe put in a file's place.
  const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return fmt::format("{} is {}", listed.name, errno == ENOENT ? "missing" : "unreadable");
  struct stat status {};
  std::string problem;
  // Opening for reading succeeds on a folder too, so the type is checked on the open file.
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = fmt::format("{} is unreadable", listed.name);
  } else if (const auto size = static_cast<uint64_t>(status.st_size); size < listed.size) {
    problem = fmt::format("{} is truncated: it holds {} of its {} bytes", listed.name, size, listed.size);
  } else if (size > listed.size) {
    problem = fmt::format("{} is damaged: it holds {} bytes, not {}", listed.name, size, listed.size);
  } else {
    // Not a thread-local one: every thread started later would be given its own copy, and the driver starts many.
    std::vector<unsigned char> buffer(READ_BYTES);
    // With a null buffer zlib answers the starting value of the checksum.
    uLong crc = crc32_z(0, nullptr, 0);
    uint64_t read_so_far = 0;
    for (ssize_t got; (got = read(file, buffer.data(), buffer.size())) != 0;) {
      // A read interrupted by a signal is tried again; any other error ends the loop and shows up
      // below as a shortfall in read_so_far.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) break;
      crc = crc32_z(crc, buffer.data(), static_cast<size_t>(got));
      read_so_far += static_cast<uint64_t>(got);
    }
    // Tested before the checksum, so that a failed read isn't reported as damage.
    if (read_so_far != listed.size) {
      problem =
          fmt::format("{} is unreadable: {} of its {} bytes could be read", listed.name, read_so_far, listed.size);
    } else if (crc != listed.crc) {
      problem = fmt::format("{} is damaged: its bytes do not match their checksum", listed.name);
    }
  }
  // Every branch after a successful open comes through here, which is why problems are collected
  // in a string and not returned on the spot.
  close(file);
  return problem;
}

}  // namespace

std::string CheckShippedFiles(const std::string& folder) {
  const auto manifest = engine::Archive::Open(fmt::format("{}/{}", folder, MANIFEST), 0);
  const engine::ArchiveEntry* list = manifest ? manifest->Find(LIST, engine::EntryKind::Text) : nullptr;
  // Covers a manifest that did not open, one without the list, and a list that is not intact.
  if (!list || !list->IsIntact())
    return fmt::format("{} is damaged: it holds no sound list of the game's files", MANIFEST);
  std::vector<Listed> files;
  for (std::string_view line : engine::Split(list->data, '\n')) {
    if (line.empty()) continue;
    const auto listed = Parse(line);
    if (!listed) return fmt::format("{} is damaged: its list of the game's files holds \"{}\"", MANIFEST, line);
    files.push_back(*listed);
  }
  // A disk that the machine has not read since it started answers several reads at once nearly as fast as one.
  std::vector<std::string> problems(files.size());
  std::atomic<size_t> next = 0;
  const auto compare = [&] {
    // Taking a number is atomic and each slot has one writer, so the strings need no lock. Each
    // thread stops at its first number past the end.
    for (size_t i; (i = next++) < files.size();) problems[i] = Compare(folder, files[i]);
  };
  std::vector<std::future<void>> readers;
  // Starts at 1 because the calling thread is the fourth reader.
  for (int reader = 1; reader < READERS; ++reader) readers.push_back(std::async(std::launch::async, compare));
  compare();
  // Waits until every slot is written, and passes on an exception thrown in a reader.
  for (auto& reader : readers) reader.get();
  // The first in the list's order, whichever reader found it first.
  const auto found = std::ranges::find_if(problems, [](const std::string& problem) { return !problem.empty(); });
  return found == problems.end() ? std::string() : *found;
}

}  // namespace AssetBundles
