/*
 * Turns an archive's entries into assets, and answers which entry an asset would be made from. The
 * table READERS ties a type and a kind of entry to a reader: FindEntry searches it to choose the
 * entry, and ReadAsset then checks that entry's bytes and runs the reader for the type. A reader
 * that needs another asset asks the bundle for it, which can lead back to ReadAsset through
 * Bundle::Load. CheckBundleFile goes over a whole file without making assets from it.
 */
#include "engine/assets/AssetReaders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/assets/Bundle.h"
#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/font/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneLoader.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {

// What a reader works from, and where it may say what was wrong.
struct Source {
  Bundle& bundle;
  const std::shared_ptr<const Archive>& archive;
  const ArchiveEntry& entry;
  std::string name;
  // What the log says unless something more exact is put here before the reader answers null.
  std::string error = "damaged";
};

// Four numbers between blanks; 0 for any that is missing or not finite.
Vec4 ReadNumbers(std::string_view text) {
  Vec4 numbers{0, 0, 0, 0};
  const auto words = Split(text, ' ');
  // Words after the fourth are ignored, and "8 12" gives (8, 12, 0, 0).
  for (int i = 0; i < std::min<int>(words.size(), numbers.length()); ++i) {
    const float number = ParseFloat(words[i]).value_or(0);
    if (std::isfinite(number)) numbers[i] = number;
  }
  return numbers;
}

std::unique_ptr<Asset> ReadText(Source& source) {
  auto asset = std::make_unique<TextAsset>();
  asset->text = source.entry.data;
  return asset;
}

std::unique_ptr<Asset> ReadManifest(Source& source) {
  auto manifest = std::make_unique<BundleManifest>();
  for (std::string_view line : Split(source.entry.data, '\n')) {
    if (!line.empty()) manifest->bundles_with_variant.emplace_back(line);
  }
  return manifest;
}

std::unique_ptr<Asset> ReadTrimTable(Source& source) {
  struct Row {
    int32_t hash;
    float left, bottom, right, top;
  } row;
  const std::string_view data = source.entry.data;
  // A row takes 20 bytes, so 40 make two trims and 50 cannot be a table. An empty entry gives an
  // empty table.
  if (data.size() % sizeof row != 0) return nullptr;
  auto table = std::make_unique<TrimTable>();
  for (size_t at = 0; at < data.size(); at += sizeof row) {
    // Copied out, because nothing aligns the entry's bytes for a Row.
    std::memcpy(&row, &data[at], sizeof row);
    table->hashes.push_back(row.hash);
    table->trims.emplace_back(row.left, row.bottom, row.right, row.top);
  }
  return table;
}

std::unique_ptr<Asset> ReadTexture(Source& source) {
  auto texture = Texture::FromEncoded(source.name, std::string(source.entry.data));
  if (texture) texture->SetRepeats(source.entry.Property("repeat") == "1");
  return texture;
}

std::unique_ptr<Asset> ReadSprite(Source& source) {
  const ArchiveEntry& entry = source.entry;
  const ArchiveEntry* picture = FindPictureOf(*source.archive, entry);
  // Loading through the bundle lets the sprites of one page share its texture.
  Texture* texture = picture ? source.bundle.Load<Texture>(picture->name) : nullptr;
  const float scale = ReadNumbers(entry.Property("scale")).x;
  if (!texture) return nullptr;

  // A picture asked for as a sprite is shown whole. Otherwise the rect is x, y, width and height:
  // "10 20 64 32" spans x from 10 to 74 and y from 20 to 52. A rect without a width or height
  // reads as 0 there and is refused below.
  const Vec4 box = picture == &entry ? Vec4(0, 0, texture->Size()) : ReadNumbers(entry.Property("rect"));
  if (box.z <= 0 || box.w <= 0) return nullptr;
  const Vec4 border = ReadNumbers(entry.Property("border"));
  return std::make_unique<Sprite>(source.name, texture, Rect::FromSize({box.x, box.y}, {box.z, box.w}),
                                  SpriteBorder{border.x, border.y, border.z, border.w}, scale > 0 ? scale : 1);
}

std::unique_ptr<Asset> ReadMaterial(Source& source) {
  const auto find_texture = [&](std::string_view name) { return source.bundle.Load<Texture>(name); };
  return Material::FromXml(source.name, source.entry.data, find_texture, source.error);
}

// A face is its file's path from the bundle, then perhaps '#' and its index in that file.
FaceSource SourceOfFace(const Archive& archive, std::string_view face) {
  // "fonts/a.ttc#2" is face 2 of fonts/a.ttc, starting from the folder that holds the archive.
  // Without a '#' the last word is the path itself, which is no number, so the index falls back to
  // 0.
  const auto words = Split(face, '#');
  const auto file = std::filesystem::path(archive.Path()).parent_path() / words[0];
  return {.path = file.lexically_normal(), .index = ParseInt(words.back()).value_or(0)};
}

std::shared_ptr<FontFace> OpenFace(const Archive& archive, std::string_view face) {
  return face.empty() ? nullptr : FontFace::Open(SourceOfFace(archive, face));
}

// A line for each family, with its regular, bold, italic and bold italic faces between '|'.
std::unique_ptr<Asset> ReadFont(Source& source) {
  constexpr size_t STYLE_COUNT = 4;
  std::vector<FontFamily> families;
  for (std::string_view line : Split(source.entry.data, '\n')) {
    const auto faces = Split(line, '|');
    // A line without exactly three '|' fails the whole font, an empty line included. "a.ttf|||" is
    // enough for a family, since only the regular face has to open.
    if (faces.size() != STYLE_COUNT) return nullptr;
    const auto open = [&](size_t style) { return OpenFace(*source.archive, faces[style]); };
    families.push_back({open(0), open(1), open(2), open(3)});
    if (!families.back().regular) {
      source.error = fmt::format("cannot open the face {}", faces[0]);
      return nullptr;
    }
  }
  return std::make_unique<Font>(source.name, std::move(families));
}

std::unique_ptr<Asset> ReadSound(Source& source) {
  // The clip points into the entry's bytes instead of copying them, so it is handed the archive to
  // keep them alive.
  return AudioClip::FromVorbis(source.name, source.entry.data, source.archive);
}

std::unique_ptr<Asset> ReadSkeleton(Source& source) {
  const auto find_part = [&](std::string_view part) {
    // With "hero" as the property and "arm" as the part, this loads the sprite "hero@arm".
    return source.bundle.Load<Sprite>(fmt::format("{}{}{}", source.entry.Property("parts"), SUB_ASSET_MARK, part));
  };
  return SkeletonData::FromXml(source.name, source.entry.data, find_part, source.error);
}

std::unique_ptr<Asset> ReadScene(Source& source) {
  return std::make_unique<SceneTemplate>(source.name + ".xml", std::string(source.entry.data));
}

struct Reader {
  const std::type_info& type;
  EntryKind kind;
  std::unique_ptr<Asset> (*read)(Source&);
};

// Order matters where a type has two rows: an entry of kind Sprite is preferred to a Picture of
// the same name. ReadAsset takes the first row of a type whatever the entry's kind, so rows that
// share a type must share a reader.
const Reader READERS[] = {
    {typeid(TextAsset), EntryKind::Text, ReadText},
    {typeid(BundleManifest), EntryKind::Manifest, ReadManifest},
    {typeid(TrimTable), EntryKind::TrimTable, ReadTrimTable},
    {typeid(Texture), EntryKind::Picture, ReadTexture},
    {typeid(Sprite), EntryKind::Sprite, ReadSprite},
    {typeid(Sprite), EntryKind::Picture, ReadSprite},
    {typeid(Material), EntryKind::Material, ReadMaterial},
    {typeid(Font), EntryKind::Font, ReadFont},
    {typeid(AudioClip), EntryKind::Sound, ReadSound},
    {typeid(SkeletonData), EntryKind::Skeleton, ReadSkeleton},
    {typeid(SceneTemplate), EntryKind::Scene, ReadScene},
};

}  // namespace

const ArchiveEntry* FindEntry(const Archive& archive, std::string_view name, const std::type_info& type) {
  for (const Reader& reader : READERS) {
    if (reader.type != type) continue;
    if (const ArchiveEntry* entry = archive.Find(name, reader.kind)) return entry;
  }
  return nullptr;
}

const ArchiveEntry* FindPictureOf(const Archive& archive, const ArchiveEntry& entry) {
  if (entry.kind == EntryKind::Sprite) return archive.Find(entry.Property("page"), EntryKind::Picture);
  return entry.kind == EntryKind::Picture ? &entry : nullptr;
}

std::string CheckBundleFile(const std::string& path, uint64_t offset) {
  const auto archive = Archive::Open(path, offset);
  if (!archive) return std::filesystem::exists(path) ? "is truncated, damaged or not a bundle" : "is missing";
  std::vector<FaceSource> faces;
  for (const ArchiveEntry& entry : archive->StartingWith("")) {
    // The first damaged entry ends the check, so no font file is opened until the bytes of every
    // entry have matched.
    if (!entry.IsIntact()) return fmt::format("is damaged: the bytes of {} do not match their checksum", entry.name);
    if (entry.kind != EntryKind::Font) continue;
    for (std::string_view line : Split(entry.data, '\n')) {
      for (std::string_view face : Split(line, '|')) {
        // Bold and italic faces count here too, although ReadFont can do without them.
        if (!face.empty()) faces.push_back(SourceOfFace(*archive, face));
      }
    }
  }
  // Unique drops only neighbours that are equal, so the sort is what leaves each face to be opened
  // once, however many families name it.
  std::ranges::sort(faces);
  const auto [repeated, end] = std::ranges::unique(faces);
  faces.erase(repeated, end);
  for (const FaceSource& face : faces) {
    if (!FontFace::CanBeRead(face)) return fmt::format("needs the font {}, which is missing or damaged", face.path);
  }
  return {};
}

std::unique_ptr<Asset> ReadAsset(Bundle& bundle, const std::shared_ptr<const Archive>& archive,
                                 const ArchiveEntry& entry, const std::type_info& type) {
  // "atlas@sprite" becomes "sprite"; a name without the mark stays whole.
  Source source{bundle, archive, entry, std::string(Split(entry.name, SUB_ASSET_MARK).back())};
  // The type must have a row, as it does when the entry came from FindEntry: the result is used
  // without a test for the end.
  const auto reader = std::ranges::find_if(READERS, [&](const Reader& r) { return r.type == type; });
  const bool intact = entry.IsIntact();
  // A reader runs only on bytes that match their checksum. It may still answer null, when the
  // contents make no sense or another asset that it needs cannot be loaded.
  auto asset = intact ? reader->read(source) : nullptr;
  if (!intact) source.error = "damaged: its bytes do not match their checksum";
  if (asset) {
    asset->SetName(std::move(source.name));
  } else {
    LogError("{}: {}: {}", archive->Path(), entry.name, source.error);
  }
  return asset;
}

}  // namespace engine
