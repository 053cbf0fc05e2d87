/*
 * Opens typefaces and gives HarfBuzz and FreeType objects over the same bytes, each made on first
 * use. Open checks little more than the signature and shares one object per source through a map
 * of weak pointers, whereas CanBeRead checks the tables and parses the face at once. Both rest on
 * Data, which owns the file contents; the parsed objects point into those bytes and must go before
 * them.
 */
#include "engine/font/FontFace.h"

#include <ft2build.h>
#include <hb.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <climits>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/core/FileContents.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

// The first entry needs its `sv` suffix: as a plain literal it would end at its leading null, and
// every file starts with an empty view.
constexpr std::string_view FONT_SIGNATURES[] = {"\0\1\0\0"sv, "OTTO", "ttcf", "true"};

// Each face keeps the library alive, so the order in which statics are destroyed does not matter.
std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
  static const std::shared_ptr<FT_LibraryRec_> shared = [] {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    return std::shared_ptr<FT_LibraryRec_>(library, FT_Done_FreeType);
  }();
  return shared;
}

}  // namespace

struct FontFace::Data {
  explicit Data(const FaceSource& from) : source(from), file(FileContents::Open(source.path)) {
    const std::string_view whole = file ? file->Bytes() : std::string_view();
    // Subtracting avoids a sum that could wrap. With 100 bytes, offset 90 and size 20, 20 exceeds
    // the 10 left, so `bytes` stays empty and LooksLikeAFont fails.
    if (source.offset > whole.size() || source.size > whole.size() - source.offset) return;
    bytes = whole.substr(source.offset, source.size == 0 ? whole.npos : source.size);
  }

  // Runs before the members are destroyed, so both parsed objects go while the library and the
  // file are still there.
  ~Data() {
    hb_font_destroy(shaper);
    if (outlines) FT_Done_Face(outlines);
  }

  bool LooksLikeAFont() const {
    // HarfBuzz takes the length as an unsigned int, to which Shaper casts it.
    return bytes.size() <= UINT_MAX &&
           std::ranges::any_of(FONT_SIGNATURES, [this](std::string_view start) { return bytes.starts_with(start); });
  }

  // Whether every table that the face's directory lists lies within the bytes. The outline library opens a face whose
  // tables were cut off, and then draws every glyph empty.
  bool HasAllItsTables() const {
    // Reads a big-endian number, or nothing if it would pass the end: the bytes 1 and 2 give 258.
    const auto number_at = [this](uint64_t at, int size) -> std::optional<uint32_t> {
      if (at + size > bytes.size()) return std::nullopt;
      uint32_t number = 0;
      for (int i = 0; i < size; ++i) number = number << 8 | static_cast<unsigned char>(bytes[at + i]);
      return number;
    };
    uint64_t directory = 0;
    if (bytes.starts_with("ttcf")) {
      const auto faces = number_at(8, 4);
      // The low 16 bits choose the face; FreeType uses the higher ones for named instances of a
      // variable font.
      const auto face = static_cast<uint32_t>(source.index) & 0xFFFF;
      // The collection's list of 4-byte offsets begins at 12, so face 2 has its entry at 20.
      const auto start = faces && face < *faces ? number_at(12 + uint64_t{face} * 4, 4) : std::nullopt;
      if (!start) return false;
      directory = *start;
    }
    const auto tables = number_at(directory + 4, 2);
    if (!tables) return false;
    for (uint32_t table = 0; table < *tables; ++table) {
      // Records of 16 bytes follow a 12-byte header. With the directory at 0, table 1 has its
      // record at 28, its offset at 36 and its length at 40.
      const uint64_t record = directory + 12 + uint64_t{table} * 16;
      const auto offset = number_at(record + 8, 4);
      const auto length = number_at(record + 12, 4);
      // Offsets count from the start of `bytes`, even in a collection. The sum is taken in 64
      // bits, as two 32-bit values could wrap.
      if (!offset || !length || uint64_t{*offset} + *length > bytes.size()) return false;
    }
    return true;
  }

  FaceSource source;
  std::unique_ptr<const FileContents> file;
  std::string_view bytes;
  hb_font_t* shaper = nullptr;
  std::shared_ptr<FT_LibraryRec_> library;
  FT_Face outlines = nullptr;
};

std::shared_ptr<FontFace> FontFace::Open(const FaceSource& source) {
  static std::mutex mutex;
  static std::map<FaceSource, std::weak_ptr<FontFace>> open_faces;
  // Held while the file is opened too, so two threads that ask for one source get the same object.
  const std::lock_guard lock(mutex);
  std::erase_if(open_faces, [](const auto& entry) { return entry.second.expired(); });
  // For a new source this adds an empty entry; if opening then fails, the next call's sweep
  // removes it.
  if (auto face = open_faces[source].lock()) return face;

  auto data = std::make_unique<Data>(source);
  if (!data->LooksLikeAFont()) return nullptr;
  std::shared_ptr<FontFace> face(new FontFace(std::move(data)));
  open_faces[source] = face;
  return face;
}

bool FontFace::CanBeRead(const FaceSource& source) {
  const Data data(source);
  if (!data.LooksLikeAFont() || !data.HasAllItsTables()) return false;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  const bool read = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data.bytes.data()),
                                       std::ssize(data.bytes), source.index, &face) == 0;
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(library);
  return read;
}

FontFace::FontFace(std::unique_ptr<Data> data) : data_(std::move(data)) {
  static std::atomic<uint32_t> last_id = 0;
  id_ = ++last_id;
}

FontFace::~FontFace() = default;

bool FontFace::Has(char32_t character) {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(Shaper(), character, &glyph);
}

hb_font_t* FontFace::Shaper() {
  if (data_->shaper) return data_->shaper;
  // The blob borrows the bytes without copying them, so `file` has to outlive the shaper.
  hb_blob_t* blob = hb_blob_create(data_->bytes.data(), static_cast<unsigned>(data_->bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, data_->source.index);
  data_->shaper = hb_font_create(face);
  hb_font_set_scale(data_->shaper, UNITS_PER_EM, UNITS_PER_EM);
  // The font keeps its own reference to the face, and the face to the blob, so letting go here
  // frees neither until the font is destroyed.
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return data_->shaper;
}

FT_FaceRec_* FontFace::Outlines() {
  // The library pointer doubles as a mark that loading was tried, so a damaged face is parsed and
  // logged once, not at every call.
  const bool tried = data_->library != nullptr;
  if (tried) return data_->outlines;
  data_->library = SharedLibrary();
  if (FT_New_Memory_Face(data_->library.get(), reinterpret_cast<const FT_Byte*>(data_->bytes.data()),
                         std::ssize(data_->bytes), data_->source.index, &data_->outlines) != 0) {
    LogError("The font in {} is damaged.", data_->source.path);
    data_->outlines = nullptr;
  }
  return data_->outlines;
}

}  // namespace engine
