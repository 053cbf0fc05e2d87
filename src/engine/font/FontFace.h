// One typeface in a file. A large file is mapped, not read, and parsed on first use: an unused Chinese face costs no
// memory; a small one is read whole (FileContents.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

struct FaceSource {
  std::string path;
  uint64_t offset = 0;  // where the font file starts within `path`
  uint64_t size = 0;    // 0 for the rest of the file
  int index = 0;        // of the face in a collection
  auto operator<=>(const FaceSource&) const = default;
};

class FontFace {
 public:
  // The same source gives the same object for as long as anyone holds it. Null when the file cannot be mapped or does
  // not begin like a font. May be called on any thread; everything else belongs to the main thread.
  static std::shared_ptr<FontFace> Open(const FaceSource& source);
  // Whether the face can be read whole enough to draw with: the file is there, begins like a font, holds every table
  // that its directory lists, and its tables can be parsed. With a library of its own, so any thread may ask; nothing
  // is kept.
  static bool CanBeRead(const FaceSource& source);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Unique for the whole run, unlike the address.
  uint32_t Id() const { return id_; }
  bool Has(char32_t character);

  // Measures in `UNITS_PER_EM`, whatever the face's own grid.
  static constexpr int UNITS_PER_EM = 4096;
  hb_font_t* Shaper();
  // Null when the face is damaged.
  FT_FaceRec_* Outlines();

 private:
  struct Data;
  explicit FontFace(std::unique_ptr<Data> data);

  std::unique_ptr<Data> data_;
  uint32_t id_;
};

}  // namespace engine
