// The cast, the letters and their music.
#include <algorithm>
#include <limits>

#include "data/load/JsonAsset.h"
#include "data/load/StoryLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "services/utility/Story.h"

namespace {

// The place of a letter here is the index into LevelData::sides_: L is 0, R is 1, M is 2.
// Reordering the letters would move data to other sides.
constexpr std::string_view SIDE_LETTERS = "LRM";
constexpr size_t RGB = 3;

// The side that the first letter of a key or sentence id names.
std::optional<size_t> SideOf(std::string_view text) {
  // An empty text has no first letter to read, so it is treated like one that names no side.
  const size_t side = text.empty() ? std::string_view::npos : SIDE_LETTERS.find(text[0]);
  return side == std::string_view::npos ? std::nullopt : std::optional(side);
}

// The reverse of SideOf: side 1 and "NAMECODE" give "RNAMECODE". The side must be from 0 to 2, as
// it indexes the letters unchecked.
std::string SideKey(int side, std::string_view name) { return SIDE_LETTERS[side] + std::string(name); }

GridPosition ParsePosition(const JsonValue& value) {
  const std::vector<int> cell = value.IntsInText(2);
  return {cell[0], cell[1]};
}

// Every key but PROFILE_BG is required. levelids_ starts empty because the levels are not read
// yet; LoadLevels fills it.
Person ParsePerson(const JsonValue& entry) {
  const GridPosition start = ParsePosition(entry["LINE_START_POINT"]);
  return {
      .namecode_ = entry["NAMECODE"].Text(),
      .fig_ = entry["FIG"].Text(),
      .figure_color_ = entry["FIGURE_COLOR"].Int(),
      .letter_ = entry["LETTER"].Text(),
      .window_color_ = entry["WINDOW_COLOR"].ColorInText(RGB),
      .fig_color_ = entry["FIG_COLOR"].ColorInText(RGB),
      .bg_color_ = entry["BG_COLOR"].ColorInText(RGB),
      .starting_point_m_ = start.m,
      .starting_point_n_ = start.n,
      .profile_bg_ = entry.OptionalText("PROFILE_BG"),
      .levelids_ = {},
  };
}

// Splits at & first and then takes each item apart at its bracket: "0003:L(S1,S2)" gives the level
// and side of "0003:L" and the endings S1 and S2.
std::vector<PreviousEndings> ParsePreviousEndings(const JsonValue& value) {
  std::vector<PreviousEndings> list;
  for (const std::string_view item : engine::Split(value.Text(), '&')) {
    const size_t open = item.find('(');
    const std::optional<LevelSide> key = LevelSide::Parse(item.substr(0, open));
    // The last test matters for the length below: with nothing after the bracket, size - open - 2
    // would wrap around to a huge number.
    if (!key || open == std::string_view::npos || open + 1 == item.size()) {
      value.Expected("items like 0003:L(S1,S2) joined by &");
    }
    // Leaves out the opening bracket and the last character. In "0003:L(S1,S2)" the bracket is at
    // 6 and the size is 13, so 5 characters from 7 on are taken: "S1,S2".
    const auto endings = engine::Split(item.substr(open + 1, item.size() - open - 2), ',');
    list.push_back({key->level_id, key->side, {endings.begin(), endings.end()}});
  }
  return list;
}

Table<Sentence> ParseSentenceData(const JsonValue& table) {
  Table<Sentence> sentences;
  for (const JsonValue& entry : table.Members()) {
    Sentence sentence{entry.Key(), entry["CONTENT_ID"].Text()};
    if (const JsonValue* type = entry.Find("TYPE")) {
      // The cast is sound only because IntBetween has refused numbers outside Unknown to
      // Changeable.
      sentence.type_ = static_cast<SentenceType>(
          type->IntBetween(static_cast<int>(SentenceType::Unknown), static_cast<int>(SentenceType::Changeable)));
    } else {
      // A missing type is logged and the sentence keeps its default type, whereas a type out of
      // range throws.
      engine::LogError("Invalid sentence type");
    }
    sentences.insert_or_assign(entry.Key(), std::move(sentence));
  }
  return sentences;
}

// DRA and D are the two names with a meaning of their own; any other text counts as
// ReplaceOrAppend and raises no complaint.
ChangeType ChangeTypeNamed(std::string_view name) {
  if (name == "DRA") return ChangeType::DeleteRepositionableAfter;
  return name == "D" ? ChangeType::Delete : ChangeType::ReplaceOrAppend;
}

Table<Ending> ParseEndingData(const JsonValue& table) {
  Table<Ending> endings;
  for (const JsonValue& entry : table.Members()) {
    // A member with an empty key is skipped before its contents are looked at, so it may lack the
    // keys required below.
    if (entry.Key().empty()) continue;
    Ending ending{entry["ID"].Text(), entry["RANK"].Text(), {}, entry["REP"].Int()};
    for (const JsonValue& change : entry["CHANGE"].Items()) {
      ending.changes_.push_back({ChangeTypeNamed(change["TYPE"].Text()), change["DATA"].Text()});
    }
    // Stored under the ID inside the entry, not under the entry's key. When two entries share an
    // ID, the later one replaces the earlier.
    endings.insert_or_assign(entry["ID"].Text(), std::move(ending));
  }
  return endings;
}

// Works in two passes: the first hands each pack to the side it names, the second derives the
// order of the endings and the highest pack id from the packs gathered.
void ParseConditionPackData(const JsonValue& list, LevelData& level) {
  for (const JsonValue& entry : list.Items()) {
    ConditionPack& pack = level.sides_[Utility::SuffixToSide(entry["SIDE"].Text())].condition_packs_.emplace_back();
    pack.endingID_ = entry["ENDING"].Text();
    pack.id_ = entry["ID"].Int();
    pack.condition_ = entry["CONDITION"].ParseConditionStringData();
    if (const JsonValue* filter = entry.Find("FILTER")) pack.filter_ = filter->ParseConditionStringData();
    pack.fallback_ = entry.OptionalText("FALLBACK");
  }
  if (level.rowcount_ == 0) engine::LogError("RowCount is not init yet.");
  // Covers just the sides that ROWCOUNT announces. Members are parsed in file order, so ROWCOUNT
  // must stand before CONDITION; with a count of 0 this loop does nothing.
  for (LevelData::Side& side : std::span(level.sides_).first(level.rowcount_)) {
    for (const ConditionPack& pack : side.condition_packs_) {
      // try_emplace keeps the first id of an ending: packs A 1, B 2, A 3 sort A by 1 and B by 2,
      // while the maximum still takes the 3 into account.
      side.endings_sort_.try_emplace(pack.endingID_, pack.id_);
      level.conditionpack_max_ = std::max(level.conditionpack_max_, pack.id_);
    }
  }
}

// The numbers must be written as strings, since Texts() refuses other kinds. A third item alone
// sets both bounds: "S1", "S2", "2" means exactly 2, while a fourth item "5" makes it 2 to 5. A
// string that is no integer counts as 0.
Count ParseCount(const JsonValue& data) {
  const std::vector<std::string> items = data.Texts();
  if (items.size() < 2) data.Expected("two sentence ids, then the least and the most blocks between them");
  Count count{items[0], items[1]};
  if (items.size() > 2) count.CountMin = engine::ParseInt(items[2]).value_or(0);
  count.CountMax = items.size() > 3 ? engine::ParseInt(items[3]).value_or(0) : count.CountMin;
  return count;
}

Limit ParseLimitData(const JsonValue& entry) {
  const std::string& type = entry["TYPE"].Text();
  const JsonValue& data = entry["DATA"];
  Limit limit;
  if (type == "MUST") {
    limit.type_ = LimitType::Must;
    limit.condition_ = data.ParseConditionStringData();
  } else if (type == "CONFLICT") {
    // Checked before the items are indexed below, as a span does not check its bounds.
    if (data.Items().size() != limit.conflict_.ids_.size()) data.Expected("two sentence ids");
    limit.type_ = LimitType::Conflict;
    limit.conflict_.ids_ = {data.Items()[0].Text(), data.Items()[1].Text()};
  } else if (type == "COUNT") {
    limit.type_ = LimitType::Count;
    limit.count_ = ParseCount(data);
  } else {
    // Expected never returns, so a limit that leaves this function has had its type set.
    entry["TYPE"].Expected("MUST, CONFLICT or COUNT");
  }
  return limit;
}

LimitDesc ParseLimitDescData(const JsonValue& entry) { return {entry["TYPE"].Text(), entry["CONTENT"].Text()}; }

// The keys that begin with a side letter, given here without it.
void ParseSideMember(std::string_view key, const JsonValue& value, const Table<Person>& persons,
                     LevelData::Side& side) {
  // An unknown code throws here, so a namecode_ that is set is a key of the persons table.
  // LoadLevels relies on that when it looks the person up with at().
  if (key == "NAMECODE") {
    const Person* person = FindIn(persons, value.Text());
    if (!person) value.Expected("the name code of a person in BASICDATA");
    side.namecode_ = person->namecode_;
    side.figure_ = person->fig_;
  }
  if (key == "COUNT") side.count_ = value.Int();
  if (key == "PREVIOUS") side.previous_ = value.Text();
  if (key == "POSITION") side.position_ = ParsePosition(value);
  if (key == "PENDINGS") side.pendings_ = ParsePreviousEndings(value);
  if (key == "CONDITION") side.condition_ = value.ParseConditionStringData();
  if (key == "ENDING") side.endings_ = ParseEndingData(value);
}

void ParseLevelMember(const JsonValue& value, const Table<Person>& persons, LevelData& level) {
  const std::string_view key = value.Key();
  if (key == "ROWCOUNT") {
    // The upper bound keeps later loops over rowcount_ inside sides_.
    level.rowcount_ = value.IntBetween(1, MAX_SIDES_PER_LEVEL);
  } else if (key == "UNLOCK") {
    level.unlock_ = value.ParseConditionStringData();
  } else if (key == "SENTENCE") {
    level.sentences_ = ParseSentenceData(value);
  } else if (key == "CONDITION") {
    ParseConditionPackData(value, level);
  } else if (key == "LIMIT") {
    for (const JsonValue& entry : value.Items()) level.limits_.push_back(ParseLimitData(entry));
  } else if (key == "LIMITDESC") {
    for (const JsonValue& entry : value.Items()) level.limit_descs_.push_back(ParseLimitDescData(entry));
  } else if (const auto side = SideOf(key)) {
    // Tried last because LIMIT, LIMITDESC and ROWCOUNT also begin with a side letter. LEVELID does
    // end up here, as EVELID for side L, and matches nothing.
    ParseSideMember(key.substr(1), value, persons, level.sides_[*side]);
  }
}

// An id with an underscore that starts with the sentence's id counts as a rewrite: for sentence
// L1, a ReplaceOrAppend to L1_2 does, one to L1 itself does not.
bool SomeEndingRewrites(const Table<Ending>& endings, std::string_view sentence_id) {
  const auto rewrites = [&](const Change& change) {
    return change.Type == ChangeType::ReplaceOrAppend && change.se_id_.starts_with(sentence_id) &&
           change.se_id_.find('_') != std::string::npos;
  };
  return std::ranges::any_of(endings,
                             [&](const auto& entry) { return std::ranges::any_of(entry.second.changes_, rewrites); });
}

// Needs the sentences and the endings of the sides, so it must run after all members of the level
// are parsed.
void DeriveSentenceTips(const JsonValue& root, LevelData& level) {
  for (const auto& [id, sentence] : level.sentences_) {
    // Looking the tip up creates it, so sentences that are not Fixed get an entry too.
    int& tip = level.sentence_tip_[id];
    if (sentence.type_ != SentenceType::Fixed) continue;
    // An id without a side letter counts as side 0. For a Fixed sentence L3 the level must then
    // have the key LENDING, or Require throws.
    const int side = static_cast<int>(SideOf(id).value_or(0));
    root.Require(SideKey(side, "ENDING"));
    if (SomeEndingRewrites(level.sides_[side].endings_, id)) tip = Sentence::TIP_CHANGE;
  }
}

void ParseLevelMusic(const JsonValue& entry, LevelData& level) {
  // If a level is listed twice, the music for its endings comes from the later entry alone.
  level.ending_specific_musics_.clear();
  for (const JsonValue& value : entry.Members()) {
    const std::string& key = value.Key();
    const std::optional<size_t> side = SideOf(key);
    // LMUSIC sets music_ of side 0 and LMUSICS its s_music_. The key is compared whole after its
    // first letter, so the two do not mix.
    if (side && key.substr(1) == "MUSIC") {
      level.sides_[*side].music_ = value.Text();
    } else if (side && key.substr(1) == "MUSICS") {
      level.sides_[*side].s_music_ = value.Text();
    } else if (key == "SSMUSIC") {
      level.ssmusic_ = value.Text();
    } else if (key == "NOSSIDE") {
      level.nosside_ = engine::ParseInt(value.Text()).value_or(0);
    } else if (key != "LEVELID") {
      // Whatever key is left is taken for an ending's, so a new kind of key needs a branch of its
      // own above. LEVELID is excluded because it merely says which level the entry is for.
      level.ending_specific_musics_[key] = value.Text();
    }
  }
}

// Gives null for a level that is not loaded, and the callers then pass over the entry.
LevelData* LevelOf(const JsonValue& entry, StoryTables& tables) {
  auto found = tables.level_datas_.find(entry["LEVELID"].Text());
  return found == tables.level_datas_.end() ? nullptr : &found.value();
}

}  // namespace

void ParseBasicData(const JsonValue& root, StoryTables& tables) {
  tables.level_count_ = root["BASIC"]["LEVELCOUNT"].IntBetween(1, std::numeric_limits<int>::max());
  for (const JsonValue& entry : root["PERSON"].Items()) {
    const JsonValue& code = entry["NAMECODE"];
    // try_emplace reports a code already in the table, and the repeated person is refused rather
    // than merged. person_seq_ keeps the order of the file.
    if (!tables.person_data_.try_emplace(code.Text(), ParsePerson(entry)).second) {
      code.Expected("a name code that no other person has");
    }
    tables.person_seq_.push_back(code.Text());
  }
}

LevelData ParseLevelData(const JsonValue& root, const Table<Person>& persons) {
  LevelData level;
  level.level_id_ = root["LEVELID"].Text();
  root.Require("ROWCOUNT");
  for (const JsonValue& value : root.Members()) ParseLevelMember(value, persons, level);
  // With a ROWCOUNT of 2 this asks for LNAMECODE and RNAMECODE, so each side in use has a person.
  for (int side = 0; side < level.rowcount_; ++side) root.Require(SideKey(side, "NAMECODE"));
  DeriveSentenceTips(root, level);
  return level;
}

void ParseBgmData(const JsonValue& root, StoryTables& tables) {
  for (const JsonValue& entry : root["LEVELBGM"].Items()) {
    if (LevelData* level = LevelOf(entry, tables)) ParseLevelMusic(entry, *level);
  }
  for (const JsonValue& entry : root["VOICE"].Items()) {
    LevelData* level = LevelOf(entry, tables);
    // The test of level ends the loop at once for an unknown level. Voices are read for every
    // possible side, not just for the first rowcount_.
    for (int side = 0; level && side < MAX_SIDES_PER_LEVEL; ++side) {
      if (const JsonValue* voice = entry.Find(SideKey(side, "VOICE"))) level->sides_[side].voice_ = voice->Text();
    }
  }
}
