/*
 * Builds a made-up story in memory as JSON texts, one per letter plus a set shared by all letters,
 * and gathers the text keys that belong to them. A Draft is filled letter by letter: each letter
 * writes its own asset and appends fragments to running lists, which are joined into the shared
 * assets once the last letter is in. The constructor then turns the patterns' quotation marks into
 * real ones and keeps the assets and keys. Lookups and the string table only read what it kept.
 */
#include "GeneratedStory.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Strings.h"

namespace {

using Items = std::vector<std::string>;

constexpr std::array<std::string_view, 15> COLUMNS = {"carlos", "jz",  "lw",  "dh", "alicia", "psj", "ying", "yang",
                                                      "wzr",    "jby", "zjm", "st", "pi",     "gap", "ci"};
// Indexes into COLUMNS, so they depend on its order: the first 13 entries take sides in rotation,
// "gap" at 13 is dealt none, and "ci" at 14 gets just letters 70 and 71.
constexpr size_t CORRESPONDENTS = 13;
constexpr size_t HERON = 14;
constexpr std::string_view SIDE_LETTERS = "LRM";
constexpr int ROWS_PER_LETTER = 4;
constexpr int SCENE_LINES_PER_LETTER = 20;

// In the patterns, ' stands for a quotation mark and # for the side letter.
constexpr std::string_view ENDINGS = R"('#ENDING': {
  'S1': {'ID': 'S1', 'RANK': 'S', 'REP': 3, 'CHANGE': [{'TYPE': 'REPLACE', 'DATA': '#8_1'}]},
  'A1': {'ID': 'A1', 'RANK': 'A', 'REP': 2, 'CHANGE': [{'TYPE': 'REPLACE', 'DATA': '#8_2'}]},
  'B1': {'ID': 'B1', 'RANK': 'B', 'REP': 1, 'CHANGE': [{'TYPE': 'REPLACE', 'DATA': '#8_3'}, {'TYPE': 'D', 'DATA': '#7'}]},
  'BAD1': {'ID': 'BAD1', 'RANK': 'Bad', 'REP': 0, 'CHANGE': [{'TYPE': 'REPLACE', 'DATA': '#8'}]}})";
// Inserted without passing through fmt, so braces are single here but doubled in the format
// strings below. Each ENDING must be a key of ENDINGS.
constexpr std::string_view PACKS = R"(
  {'SIDE': '#', 'ID': 1, 'ENDING': 'S1', 'CONDITION': 'SS(#4,#3,#2)&&S(#5,#6,#7)&&!AT(#7,1)'},
  {'SIDE': '#', 'ID': 2, 'ENDING': 'A1', 'CONDITION': 'S(#3,#2)&&(CNT(#4,#6,1)||AT(#5,1))'},
  {'SIDE': '#', 'ID': 3, 'ENDING': 'B1', 'CONDITION': 'S(#7,#6)'},
  {'SIDE': '#', 'ID': 4, 'ENDING': 'BAD1', 'CONDITION': '#1'})";

// Commas go only between items, so fragments carry none at their end and an empty list still gives
// a valid {} or [].
std::string Joined(const Items& items) { return fmt::format("{}", fmt::join(items, ",\n")); }
std::string Object(const Items& members) { return "{" + Joined(members) + "}"; }
std::string Array(const Items& items) { return "[" + Joined(items) + "]"; }
std::string LevelId(int number) { return fmt::format("{:04}", number); }

struct Draft {
  std::map<std::string, std::string> assets;
  Items levels, contents, packs, musics, profiles, documents, text_keys;
  // The latest side placed in each column, such as "0001:L"; empty until the column has one.
  std::array<std::string, COLUMNS.size()> last_in_column;
  size_t sides_dealt = 0;

  // Answers the id in quotation marks.
  std::string AddContent(const std::string& id, std::string_view parameters) {
    contents.push_back(fmt::format("'{}': {{{}}}", id, parameters));
    text_keys.push_back("DIALOG.CONTENT." + id);
    return "'" + id + "'";
  }

  // Side L of 0001 gets twelve contents: 0001_0L, 0001_L1 to 0001_L8, and 0001_L8_1 to 0001_L8_3.
  // All but the first also go into `sentences`, which the caller shares between the sides of a
  // letter.
  void AddSentences(const std::string& id, char side, Items& sentences) {
    Items passages = {AddContent(fmt::format("{}_0{}", id, side), "'PARAM1': 'letter'")};
    const auto add = [&](const std::string& sentence, int type) {
      const std::string content = AddContent(id + "_" + sentence, "'PARAM1': 'letter'");
      sentences.push_back(fmt::format("'{}': {{'CONTENT_ID': {}, 'TYPE': {}}}", sentence, content, type));
      return content;
    };
    for (int n = 1; n <= GeneratedStory::SENTENCES; ++n) {
      passages.push_back(add(fmt::format("{}{}", side, n), n == 1 || n == GeneratedStory::SENTENCES ? 0 : 1));
    }
    // The ids returned here are dropped, so the side's pack lists nine passages and no variants.
    // The REPLACE entries in ENDINGS name these variants.
    for (const char variant : {'1', '2', '3'}) add(fmt::format("{}{}_{}", side, GeneratedStory::SENTENCES, variant), 2);
    packs.push_back(fmt::format("'{}_{}': {}", id, side, Array(passages)));
    text_keys.push_back(fmt::format("DIALOG.CONTENT.{}_{}TITLE", id, side));
  }

  // Advances the rotation and the column's chain, so it must run once per side, in story order.
  std::string PlaceSide(int number, int side) {
    // Letter 1 takes index 2, "lw". The fourteenth side dealt, 0012:L, comes round to (13 + 2) %
    // 13 = 2 and so names 0001:L as its previous one. Letters 70 and 71 leave the counter alone.
    const size_t column = number == 70 || number == 71 ? HERON : (sides_dealt++ + 2) % CORRESPONDENTS;
    const std::string key = fmt::format("{}:{}", LevelId(number), SIDE_LETTERS[side]);
    const std::string previous = std::exchange(last_in_column[column], key);
    profiles.push_back(
        fmt::format("'P{0}_{1}': {{'CHARACTER': '{2}', 'GROUP': 'G{0}', 'TRIGGER': '{3}', "
                    "'CONDITION': 'READ({0},{1})'}}",
                    LevelId(number), side, COLUMNS[column], key));
    text_keys.push_back(fmt::format("PROFILES2.CONTENTS.P{}_{}", LevelId(number), side));
    // Three letters share a row: 1, 2 and 3 get x = 0, 1 and -1 at y = 4, and letter 4 starts the
    // next row at y = 8.
    return fmt::format("'#NAMECODE': '{}', '#COUNT': {}, '#PREVIOUS': '{}', '#POSITION': '{},{}'", COLUMNS[column],
                       GeneratedStory::SENTENCES, previous.empty() ? "start" : previous, number % 3 - 1,
                       (number + 2) / 3 * ROWS_PER_LETTER);
  }

  void AddLetter(int number) {
    const std::string id = LevelId(number);
    // Multiples of 20 are multiples of 4 too, so they have to be tested first.
    const int sides = number % 20 == 0 ? 3 : number % 4 == 0 ? 2 : 1;
    Items members = {fmt::format("'LEVELID': '{}', 'ROWCOUNT': {}", id, sides)};
    if (number > 1) members.push_back(fmt::format("'UNLOCK': 'SRANK({})'", LevelId(number - 1)));
    Items sentences, rules;
    for (int side = 0; side < sides; ++side) {
      const auto sided = [&](std::string_view text) {
        return engine::ReplaceAll(text, "#", SIDE_LETTERS.substr(side, 1));
      };
      members.push_back(sided(PlaceSide(number, side)));
      members.push_back(sided(ENDINGS));
      rules.push_back(sided(PACKS));
      AddSentences(id, SIDE_LETTERS[side], sentences);
    }
    members.push_back("'SENTENCE': " + Object(sentences));
    members.push_back("'CONDITION': " + Array(rules));
    // Names side L outright, without #, because side 0 is L and every letter has it.
    members.push_back(
        "'LIMIT': [{'TYPE': 'MUST', 'DATA': 'IL&&S(L2,L5)'}, {'TYPE': 'CONFLICT', 'DATA': ['L3', 'L7']}]");
    assets[id] = Object(members);
    levels.push_back("'" + id + "'");
    musics.push_back(fmt::format("{{'LEVELID': '{}', 'LMUSIC': 'ferry', 'RMUSIC': 'ferry', 'MMUSIC': 'ferry'}}", id));
    documents.push_back(fmt::format("'D{}': {{'CHARACTER': 'lw', 'CATEGORY': ['LORE']}}", id));

    Items scene;
    for (int line = 0; line < SCENE_LINES_PER_LETTER; ++line) {
      scene.push_back(
          AddContent(fmt::format("SCENE{}_{}", id, line), "'PARAM1': 'default', 'PARAM2': 'ci', 'PARAM3': 'normal'"));
    }
    packs.push_back(fmt::format("'SCENE{}': {}", id, Array(scene)));
  }

  // Must follow the last AddLetter, since it counts and joins the lists that the letters filled.
  void AddSharedAssets() {
    Items persons;
    for (const std::string_view code : COLUMNS) {
      persons.push_back(fmt::format(
          "{{'NAMECODE': '{0}', 'FIG': 'sp_{1}', 'FIGURE_COLOR': 1, 'LETTER': 'letter_{0}', 'LINE_START_POINT': '0,0', "
          "'WINDOW_COLOR': '127,89,57', 'FIG_COLOR': '185,120,63', 'BG_COLOR': '220,188,155'}}",
          code, code == "jz" ? "xjz" : code));
    }
    assets["BASICDATA"] = fmt::format("{{'BASIC': {{'LEVELCOUNT': {}}}, 'PERSON': {}}}", levels.size(), Array(persons));
    assets["LEVELS"] = Array(levels);
    assets["DIALOG"] = Object({"'CONTENT': " + Object(contents), "'PACK': " + Object(packs)});
    assets["BGM"] = Object({"'LEVELBGM': " + Array(musics), "'VOICE': []"});
    assets["PROFILES"] = Object(profiles);
    assets["DOCUMENTS"] = Object(documents);
    assets["MUSICS"] = "{'ferry': {'DISC': 'green', 'REP': '0'}}";
    assets["ALBUM"] =
        "{'GROUPS': {'FERRY': {'IMAGES': 'ev_ferry'}}, 'IMAGES': {'ev_ferry': {'CHARACTERS': 'lw'}}, 'EVENTS': []}";
    // Present but empty, so a lookup answers {} instead of nothing.
    for (const char* name : {"BLOCKS", "DECORATIONS", "ACHIEVEMENTS", "ICONS", "BUTTONMAPPING"}) assets[name] = "{}";
  }
};

}  // namespace

GeneratedStory::GeneratedStory(int letters) {
  Draft draft;
  for (int number = 1; number <= letters; ++number) draft.AddLetter(number);
  draft.AddSharedAssets();
  // Every apostrophe is replaced, so no generated text may contain one of its own.
  for (const auto& [name, text] : draft.assets) assets_[name] = engine::ReplaceAll(text, "'", "\"");
  text_keys_ = std::move(draft.text_keys);
}

std::vector<std::string> GeneratedStory::BestOrder(int side) {
  Items order;
  // Keeps 4, 3, 2 together and 5, 6, 7 in sequence, as the S1 rule in PACKS lists them; change the
  // two together.
  for (const int n : {1, 4, 3, 2, 5, 6, 7, 8}) order.push_back(fmt::format("{}{}", SIDE_LETTERS[side], n));
  return order;
}

std::string GeneratedStory::StringTable(int strings) const {
  std::string table = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
  // `strings` is a minimum: a number below the count of keys cuts nothing off. One letter alone
  // has 34 keys, so 40 would add UI.PADDING.TEXT_34 to UI.PADDING.TEXT_39.
  for (size_t i = 0; i < std::max<size_t>(strings, text_keys_.size()); ++i) {
    table += fmt::format("\nmsgid \".{}\"\nmsgstr \"The tide brought letter {} in, and its ink was still wet.\"\n",
                         i < text_keys_.size() ? text_keys_[i] : fmt::format("UI.PADDING.TEXT_{}", i), i);
  }
  return table;
}

std::optional<std::string> GeneratedStory::operator()(std::string_view, std::string_view asset) const {
  // The map's std::less<> lets it be searched by string_view without building a string. The bundle
  // name plays no part.
  const auto found = assets_.find(asset);
  return found == assets_.end() ? std::nullopt : std::optional(found->second);
}
