// Dialogs, block tips, decorations, icons, pad buttons and the collections.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/load/JsonAsset.h"
#include "data/load/StoryLoader.h"
#include "engine/core/Strings.h"

namespace {

using Level = AchievementsData::AchievementItemLevel;
using Reality = DocumentsData::DocumentsItemReality;

constexpr size_t RGBA = 4;
// Bounds how many step ids one COUNT in the data can make ParseDialogData build.
constexpr int MAX_TUTORIAL_STEPS = 1000;

// Returns owned strings, because the views from Split point into text, which may be gone once the
// caller holds the result.
std::vector<std::string> NonEmptyParts(std::string_view text, char separator) {
  std::vector<std::string_view> parts = engine::Split(text, separator);
  std::erase(parts, "");
  return {parts.begin(), parts.end()};
}

std::vector<std::string> Lines(const JsonValue& value) {
  // "A\r\nB" becomes "A\n\nB", and the empty part between the two breaks is dropped, so the kind
  // of line ending makes no difference. Blank lines vanish in the same way.
  return NonEmptyParts(engine::ReplaceAll(value.Text(), "\r", "\n"), '\n');
}

// Reads one size per line. Too few for the textures is an error; surplus sizes are accepted and
// ParseDeco leaves them unused.
std::vector<float> ParseSizes(const JsonValue& value, size_t count) {
  std::vector<float> sizes;
  for (const std::string& line : Lines(value)) {
    const std::optional<float> size = engine::ParseFloat(line);
    // The next line reads size, so this relies on Expected not returning. The finite test also
    // refuses infinities and NaN.
    if (!size || !std::isfinite(*size)) value.Expected("a number on each line");
    sizes.push_back(*size);
  }
  if (sizes.size() < count) value.Expected(fmt::format("a size for each of the {} textures", count));
  return sizes;
}

// Answers whether the key is given.
bool ParseOptionalVector(const JsonValue& entry, std::string_view key, engine::Vec2& vector) {
  const JsonValue* value = entry.Find(key);
  // The vector keeps its default here, and the answer lets the caller tell a missing key from one
  // that gives the same numbers.
  if (!value) return false;
  const std::vector<float> parts = value->FloatsInText(2);
  vector = {parts[0], parts[1]};
  return true;
}

// The part that both kinds of decoration share: an SDECO entry has nothing more, and ParseDeco
// builds on it for DECO.
DecoData ParseDecoTiming(const JsonValue& entry) {
  DecoData deco;
  deco.Interval = entry["INTERVAL"].FloatInText();
  deco.FadeTime = entry["FADE_TIME"].FloatInText();
  return deco;
}

DecoData ParseDeco(const JsonValue& entry) {
  DecoData deco = ParseDecoTiming(entry);
  const std::vector<std::string> sprites = Lines(entry["TEXTURES"]);
  const std::vector<float> least = ParseSizes(entry["SIZES_MIN"], sprites.size());
  const std::vector<float> most = ParseSizes(entry["SIZES_MAX"], sprites.size());
  // Paired by line: the third texture takes the third least and the third greatest size.
  // ParseSizes has made sure that both lists are long enough.
  for (size_t i = 0; i < sprites.size(); ++i) deco.Textures.push_back({sprites[i], least[i], most[i]});
  // Without COLOR the default of DecoData stays.
  if (const JsonValue* color = entry.Find("COLOR")) deco.Color = color->ColorInText(RGBA);
  deco.Count = entry["COUNT"].IntInText();
  deco.CenterSpecified = ParseOptionalVector(entry, "CENTER", deco.Center);
  deco.DistanceSpecified = ParseOptionalVector(entry, "DISTANCE_MAX", deco.DistanceMax);
  return deco;
}

// The data gives pixels from the top left of the sheet.
IconData ParseIcon(const JsonValue& entry) {
  const auto pixels = [&](std::string_view key) {
    return static_cast<float>(engine::ParseInt(entry[key].Text()).value_or(0));
  };
  const float sheet_width = pixels("REF_WIDTH");
  const float sheet_height = pixels("REF_HEIGHT");
  const float height = pixels("HEIGHT");
  // Fractions of the sheet, with y turned to run from the bottom. On a sheet 200 high, an icon at
  // Y 50 with height 30 gets (200 - 50 - 30) / 200 = 0.6 for its lower edge and 0.15 for its
  // height.
  return {entry.Key(), pixels("X") / sheet_width, (sheet_height - pixels("Y") - height) / sheet_height,
          pixels("WIDTH") / sheet_width, height / sheet_height};
}

// Letter case does not matter. A name other than these two, the empty one included, counts as
// Real.
Reality RealityNamed(std::string_view name) {
  const std::string upper = engine::ToUpper(name);
  if (upper == "FICTITIOUS") return Reality::Fictitious;
  return upper == "GAME" ? Reality::Game : Reality::Real;
}

std::vector<LevelSide> ParseTriggers(const JsonValue& value) {
  std::vector<LevelSide> triggers;
  // Empty parts are dropped, so an empty text means no triggers and a trailing comma does no harm.
  for (const std::string& part : NonEmptyParts(value.Text(), ',')) {
    const std::optional<LevelSide> trigger = LevelSide::Parse(part);
    if (!trigger) value.Expected("sides like 0012:R separated by commas");
    triggers.push_back(*trigger);
  }
  return triggers;
}

constexpr std::pair<std::string_view, Level> LEVELS[] = {
    {"P", Level::Platinum}, {"G", Level::Gold}, {"S", Level::Silver}, {"B", Level::Bronze}};

// How ParseParameters treats PARAM1 and PARAM2: ignore both, take both if given, or take PARAM1
// alone, as free text or as a checked number.
enum class Parameters { None, BothOptional, Name, Percentage };

struct CategoryFormat {
  std::string_view name;
  AchievementCategory category;
  Parameters parameters;
};

// A new category needs a row here; without one, ParseAchievement leaves the default category and
// does not look at the parameters.
constexpr CategoryFormat CATEGORIES[] = {
    {"ALL_DONE", AchievementCategory::AllDone, Parameters::None},
    {"LEVEL_ENDING", AchievementCategory::LevelEnding, Parameters::BothOptional},
    {"TRUE_ENDING", AchievementCategory::TrueEnding, Parameters::None},
    {"COMMON_ENDING", AchievementCategory::CommonEnding, Parameters::None},
    {"OPEN", AchievementCategory::Open, Parameters::Name},
    {"ALBUM", AchievementCategory::Album, Parameters::Percentage},
    {"DOCUMENTS", AchievementCategory::Documents, Parameters::Percentage},
    {"READ_ALL_DOCUMENTS", AchievementCategory::ReadAllDocuments, Parameters::None},
    {"PROFILE", AchievementCategory::Profile, Parameters::Name},
};

void ParseParameters(const JsonValue& entry, Parameters parameters, AchievementsData& achievement) {
  if (parameters == Parameters::BothOptional) {
    achievement.Param1 = entry.OptionalText("PARAM1");
    achievement.Param2 = entry.OptionalText("PARAM2");
  } else if (parameters != Parameters::None) {
    const JsonValue& first = entry["PARAM1"];
    // The number is read just to check it: "-5" is refused, while Param1 keeps the text. The test
    // on the kind comes first, so a Name is not parsed as a number.
    if (parameters == Parameters::Percentage && first.IntInText() < 0) first.Expected("a whole percentage");
    achievement.Param1 = first.Text();
  }
}

AchievementsData ParseAchievement(const JsonValue& entry) {
  AchievementsData achievement;
  achievement.Id = entry.Key();
  // The presence of the key counts, not its value.
  achievement.Hidden = entry.Find("HIDDEN") != nullptr;
  achievement.PsnId = engine::ParseInt(entry.OptionalText("PSN_ID")).value_or(0);
  // A letter outside LEVELS leaves the default level in place.
  for (const auto& [name, level] : LEVELS) {
    if (name == entry.OptionalText("LEVEL")) achievement.Level = level;
  }
  const auto* format = std::ranges::find(CATEGORIES, entry.OptionalText("CATEGORY"), &CategoryFormat::name);
  if (format != std::end(CATEGORIES)) {
    achievement.Category = format->category;
    ParseParameters(entry, format->parameters, achievement);
  }
  return achievement;
}

}  // namespace

// Fills the contents, then the dialogs that list their ids. PACK must be read before TUTORIAL,
// because the check for a clash looks in the table that PACK has filled.
void ParseDialogData(const JsonValue& root, StoryTables& tables) {
  const auto contents = root["CONTENT"].Members();
  tables.dialogcontent_data_.reserve(contents.size());
  for (const JsonValue& entry : contents) {
    tables.dialogcontent_data_[entry.Key()] = {entry.Key(),
                                               entry["PARAM1"].Text(),
                                               entry.OptionalText("PARAM2"),
                                               entry.OptionalText("PARAM3"),
                                               entry.OptionalText("PARAM4"),
                                               entry.OptionalText("PARAM5")};
  }
  for (const JsonValue& entry : root.OptionalMembers("PACK")) tables.dialog_data_[entry.Key()] = entry.Texts();
  for (const JsonValue& entry : root.OptionalMembers("TUTORIAL")) {
    if (FindIn(tables.dialog_data_, entry.Key())) entry.Expected("a dialog id that PACK does not have as well");
    const int count = entry["COUNT"].IntBetween(0, MAX_TUTORIAL_STEPS);
    // Creates the entry even for a COUNT of 0, so such a tutorial exists with no steps. The table
    // keeps its entries in a vector, so adding another one while this reference is in use could
    // leave it dangling.
    std::vector<std::string>& steps = tables.dialog_data_[entry.Key()];
    // Numbers start at 0 and have at least two digits: TUTORIAL07 with COUNT 2 gives
    // "TUTORIAL07_00" and "TUTORIAL07_01".
    for (int step = 0; step < count; ++step) steps.push_back(fmt::format("{}_{:02}", entry.Key(), step));
  }
}

void ParseBlocksData(const JsonValue& root, StoryTables& tables) {
  for (const JsonValue& entry : root.Members()) tables.blocks_data_[entry.Key()] = entry.Text();
}

void ParseDecorationsData(const JsonValue& root, StoryTables& tables) {
  for (const JsonValue& entry : root.OptionalMembers("DECO")) tables.deco_data_[entry.Key()] = ParseDeco(entry);
  for (const JsonValue& entry : root.OptionalMembers("SDECO")) tables.sdeco_data_[entry.Key()] = ParseDecoTiming(entry);
}

void ParseIconsData(const JsonValue& root, StoryTables& tables) {
  for (const JsonValue& platform : root.Members()) {
    // The platform's table is made by its first icon, so a platform without icons gets no entry.
    for (const JsonValue& icon : platform.Members()) tables.icons_data_[platform.Key()][icon.Key()] = ParseIcon(icon);
  }
}

void ParseButtonMappingData(const JsonValue& root, StoryTables& tables) {
  for (const JsonValue& button : root.Members()) {
    // Here name is the platform and its text the button's name there. A button that lists no
    // platform gets no entry.
    for (const JsonValue& name : button.Members()) tables.buttonmapping_data_[button.Key()][name.Key()] = name.Text();
  }
}

void ParseMusicsData(const JsonValue& root, StoryTables& tables) {
  for (const JsonValue& entry : root.Members()) {
    tables.musics_data_[entry.Key()] = {entry.Key(), entry["DISC"].Text(), entry["REP"].IntInText()};
  }
}

// Groups name their images by id, one on each line. The ids are not checked against IMAGES, which
// is read afterwards.
void ParseAlbumData(const JsonValue& root, StoryTables& tables) {
  for (const JsonValue& entry : root["GROUPS"].Members()) {
    tables.album_data_[entry.Key()] = {entry.Key(), Lines(entry["IMAGES"])};
  }
  for (const JsonValue& entry : root["IMAGES"].Members()) {
    const auto characters = engine::Split(entry["CHARACTERS"].Text(), ',');
    tables.image_data_[entry.Key()] = {
        entry.Key(), {characters.begin(), characters.end()}, entry.OptionalText("WEIBO")};
  }
  tables.events_data_ = root["EVENTS"].Texts();
}

void ParseDocumentsData(const JsonValue& root, StoryTables& tables) {
  for (const JsonValue& entry : root.Members()) {
    const std::vector<std::string> categories = entry["CATEGORY"].Texts();
    tables.documents_data_[entry.Key()] = {entry.Key(),
                                           entry.OptionalText("CHARACTER"),
                                           {categories.begin(), categories.end()},
                                           RealityNamed(entry.OptionalText("REALITY"))};
  }
}

// Files each item under its character and group, keeping the order of the data. Groups in the
// order A, B, A give the group list A, B, with two items in A.
void ParseProfilesData(const JsonValue& root, StoryTables& tables) {
  for (const JsonValue& entry : root.Members()) {
    ProfilesData item{entry.Key(), entry["CHARACTER"].Text(), entry["GROUP"].Text(), ParseTriggers(entry["TRIGGER"]),
                      entry["CONDITION"].ParseConditionStringData()};
    std::vector<ProfilesData>& group = tables.profiles_data_[item.Character][item.Group];
    // An empty group has just been created by the line above, so its name is listed once, at its
    // first item. The push goes to another table and leaves the reference to group valid.
    if (group.empty()) tables.profiles_groups_[item.Character].push_back(item.Group);
    // The move comes last, because the lines above still read Character and Group from item.
    group.push_back(std::move(item));
  }
}

void ParseAchievementsData(const JsonValue& root, StoryTables& tables) {
  for (const JsonValue& entry : root.Members()) tables.achievements_data_[entry.Key()] = ParseAchievement(entry);
}
