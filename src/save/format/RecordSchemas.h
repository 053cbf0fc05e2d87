// The field list of every saved record, in the order of the files. Names and order are the file format: a new field
// goes at the end, and none is ever renamed.
#pragma once

#include <algorithm>
#include <limits>

#include "save/format/Schema.h"
#include "save/format/StreamReader.h"
#include "save/records/ExtrasSave.h"
#include "save/records/GameplaySave.h"
#include "save/records/OptionsSave.h"
#include "save/records/Roots.h"

namespace save_format {

// An enumeration that the files declare as a plain integer.
template <class Record, class Enum>
constexpr auto AsInteger(std::string_view name, Enum Record::*member) {
  // The cast back accepts any int32, even one that names no enumerator. The range is enforced
  // after reading: CheckRecords refuses a bad ending, and Normalize unsets a bad option.
  return Property{name, [member](const Record& record) { return static_cast<int32_t>(record.*member); },
                  [member](Record& record, int32_t value) { record.*member = static_cast<Enum>(value); }};
}

// The member keeps fractions but the file does not: 59.9 is written as 59 and comes back as 59.0.
// A negative number in the file is read as 0.
template <class Record>
constexpr auto AsWholeSeconds(std::string_view name, double Record::*member) {
  return Property{name,
                  [member](const Record& record) {
                    // The cap comes before the cast, because converting a double above the int32
                    // maximum is undefined. A play time of 3e9 is written as 2147483647.
                    return static_cast<int32_t>(std::min<double>(record.*member, std::numeric_limits<int32_t>::max()));
                  },
                  [member](Record& record, int32_t seconds) { record.*member = std::max(seconds, 0); }};
}

// An array that we always write but that a file may leave absent.
template <class Record, class Array>
constexpr auto MayBeAbsent(std::string_view name, Array Record::*member) {
  // The getter answers an address that is never null, so the array is always written, and without
  // a copy. The setter is not called for an absent array, which leaves the member as it was.
  return Property{name, [member](const Record& record) { return &(record.*member); },
                  [member](Record& record, Array array) { record.*member = std::move(array); }};
}

// Ties an array to its flag in `present_`. A null pointer from the getter is written as an Absent
// element, so an array that was missing in the file is missing again when the record is saved.
// CheckSequence later uses the same flags to decide whether the row count is believable.
template <class Array>
constexpr auto SequenceArray(std::string_view name, Array SequenceSave::*member,
                             bool SequenceSave::Presence::*present) {
  return Property{name, [=](const SequenceSave& seq) { return seq.present_.*present ? &(seq.*member) : nullptr; },
                  [=](SequenceSave& seq, Array array) {
                    // Runs only for an array that the file really holds, which is why the flag can
                    // be raised without a test.
                    seq.*member = std::move(array);
                    seq.present_.*present = true;
                  }};
}

using StoredEndingIds = std::optional<PerSide<std::optional<std::string>>>;

// Absence has two levels here: the outer optional stands for the whole array, the inner ones for
// single ids. An arrangement that is not judged has absent ids in its used rows, while the unused
// rows still carry their text. With a row count of 2 and `judged` false, sides 0 and 1 stay absent
// and side 2 onwards is filled from `rank_id_`.
inline StoredEndingIds GetEndingIds(const SequenceSave& seq) {
  if (!seq.present_.endings) return std::nullopt;
  PerSide<std::optional<std::string>> ids;
  for (int side = 0; side < MAX_SIDES_PER_LEVEL; ++side) {
    if (seq.present_.judged || side >= seq.rowcount_) ids[side] = seq.rank_id_[side];
  }
  return ids;
}

// The reverse of GetEndingIds. Whether the arrangement was judged is read off side 0 alone, since
// `rowcount_` comes later in the field list and cannot be consulted yet. Absent ids become empty
// strings. `ids` is dereferenced untested, which relies on the rule that a setter is not called
// for an absent value.
inline void SetEndingIds(SequenceSave& seq, const StoredEndingIds& ids) {
  seq.present_.endings = true;
  seq.present_.judged = ids->front().has_value();
  for (int side = 0; side < MAX_SIDES_PER_LEVEL; ++side) seq.rank_id_[side] = (*ids)[side].value_or("");
}

// With a NAME and no FIELDS the type is not Described, so ClassOf treats it as a simple value and
// the writer stores it as an int32. The name must also stand among the enumerations of
// SAVE_CLASSES.
template <>
struct Schema<SaveThumbnailMode> {
  static constexpr std::string_view NAME = "SaveThumbnailMode";
};

template <>
struct Schema<Language> {
  static constexpr std::string_view NAME = "Language";
};

template <>
struct Schema<Script> {
  static constexpr std::string_view NAME = "Script";
};

template <>
struct Schema<Region> {
  static constexpr std::string_view NAME = "Region";
};

template <>
struct Schema<RankSave> {
  static constexpr std::string_view NAME = "RankSave";
  static constexpr std::tuple FIELDS{
      Field{"state_", &RankSave::state_},
  };
};

// The first three entries go through accessors because each may be absent in a file, and
// `present_` has to remember which were. `present_` itself is not stored; it is rebuilt by the
// setters.
template <>
struct Schema<SequenceSave> {
  static constexpr std::string_view NAME = "SequenceSave";
  static constexpr std::tuple FIELDS{
      SequenceArray("se_sequence_", &SequenceSave::se_sequence_, &SequenceSave::Presence::sentences),
      Property{"rank_id_", &GetEndingIds, &SetEndingIds},
      SequenceArray("rep_", &SequenceSave::rep_, &SequenceSave::Presence::reputation),
      Field{"rowcount_", &SequenceSave::rowcount_},
      Field{"invalid_", &SequenceSave::invalid_},
  };
};

// `last_index_` refers to a position in `seq_list_`, and CheckLevel compares the two only once the
// whole record has been read. Normalize replaces `level_id_` with the key of the level map.
template <>
struct Schema<HistorySave> {
  static constexpr std::string_view NAME = "HistorySave";
  static constexpr std::tuple FIELDS{
      Field{"seq_list_", &HistorySave::seq_list_},
      Field{"last_try_", &HistorySave::last_try_},
      Field{"last_index_", &HistorySave::last_index_},
      Field{"level_id_", &HistorySave::level_id_},
  };
};

// `seq_` may be absent while `in_cd_` is false. As both are plain fields, that rule is kept by
// CheckLevel and not here.
template <>
struct Schema<CdSave> {
  static constexpr std::string_view NAME = "CdSave";
  static constexpr std::tuple FIELDS{
      Field{"level_id_", &CdSave::level_id_},     Field{"in_cd_", &CdSave::in_cd_},
      Field{"start_time_", &CdSave::start_time_}, Field{"seq_", &CdSave::seq_},
      Field{"cd_time_", &CdSave::cd_time_},       Field{"s_in_cd_", &CdSave::s_in_cd_},
  };
};

// `level_id_` must equal the key under which the level is stored, or CheckRecords refuses the
// whole file. `rank_id_selected_` is the one array here that a file may lack.
template <>
struct Schema<LevelSave> {
  static constexpr std::string_view NAME = "LevelSave";
  static constexpr std::tuple FIELDS{
      Field{"level_id_", &LevelSave::level_id_},
      Field{"lock_", &LevelSave::lock_},
      Field{"double_s_", &LevelSave::double_s_},
      Field{"rank_achieve_", &LevelSave::rank_achieve_},
      MayBeAbsent("rank_id_selected_", &LevelSave::rank_id_selected_),
      Field{"history_", &LevelSave::history_},
      Field{"letter_readed_", &LevelSave::letter_readed_},
      Field{"cd_", &LevelSave::cd_},
      Field{"last_rank_checked_", &LevelSave::last_rank_checked_},
      Field{"hint_enabled_", &LevelSave::hint_enabled_},
  };
};

// The quoted names are what the file holds and need not match the members: `Ending` is stored as
// "ending_" and `PlaySeconds` as "play_seconds_". A member can be renamed freely as long as its
// text stays.
template <>
struct Schema<GameplaySave> {
  static constexpr std::string_view NAME = "GameplaySave";
  static constexpr std::tuple FIELDS{
      Field{"level_saves_", &GameplaySave::level_saves_},
      Field{"reputation_", &GameplaySave::reputation_},
      Field{"flag_saves_", &GameplaySave::flag_saves_},
      Field{"story_saves_", &GameplaySave::story_saves_},
      Field{"tutorial_saves_", &GameplaySave::tutorial_saves_},
      Field{"levels_to_unlock_saves_", &GameplaySave::levels_to_unlock_saves_},
      Field{"envelope_saves_", &GameplaySave::envelope_saves_},
      Field{"last_level_id_", &GameplaySave::last_level_id_},
      Field{"last_name_code_", &GameplaySave::last_name_code_},
      Field{"rest_time_", &GameplaySave::rest_time_},
      AsInteger("ending_", &GameplaySave::Ending),
      Field{"ProfilesAvatars", &GameplaySave::ProfilesAvatars},
      Field{"ProfilesImages", &GameplaySave::ProfilesImages},
      Field{"ProfilesGroups", &GameplaySave::ProfilesGroups},
      Field{"ProfilesContents", &GameplaySave::ProfilesContents},
      Field{"ProfilesItemNew", &GameplaySave::ProfilesItemNew},
      Field{"ProfilesOpened", &GameplaySave::ProfilesOpened},
      Field{"ProfilesLastNameCode", &GameplaySave::ProfilesLastNameCode},
      AsWholeSeconds("play_seconds_", &GameplaySave::PlaySeconds),
      Field{"saved_time_", &GameplaySave::saved_time_},
  };
};

// Both roots hold an ExtrasSave, so a change to this list alters the game files and the system
// files alike.
template <>
struct Schema<ExtrasSave> {
  static constexpr std::string_view NAME = "ExtrasSave";
  static constexpr std::tuple FIELDS{
      Field{"MusicsItems", &ExtrasSave::MusicsItems},
      Field{"MusicsOpened", &ExtrasSave::MusicsOpened},
      Field{"AlbumImages", &ExtrasSave::AlbumImages},
      Field{"AlbumEvents", &ExtrasSave::AlbumEvents},
      Field{"AlbumOpened", &ExtrasSave::AlbumOpened},
      Field{"DocumentsItems", &ExtrasSave::DocumentsItems},
      Field{"DocumentsOpened", &ExtrasSave::DocumentsOpened},
      Field{"AchievementsItems", &ExtrasSave::AchievementsItems},
      Field{"TitleScreenBackgroundMusic", &ExtrasSave::TitleScreenBackgroundMusic},
      AsWholeSeconds("play_seconds_", &ExtrasSave::PlaySeconds),
      Field{"ScreenshotType", &ExtrasSave::ScreenshotType},
      Field{"ScreenshotData", &ExtrasSave::ScreenshotData},
  };
};

template <>
struct Schema<LanguageTag> {
  static constexpr std::string_view NAME = "LanguageTag";
  static constexpr std::tuple FIELDS{
      Field{"language_", &LanguageTag::language_},
      Field{"script_", &LanguageTag::script_},
      Field{"region_", &LanguageTag::region_},
      Field{"variant_", &LanguageTag::variant_},
  };
};

// `language_tag_` is optional, and an empty one is written as an Absent element. When there is a
// tag, Normalize checks its language.
template <>
struct Schema<LanguageTagEx> {
  static constexpr std::string_view NAME = "LanguageTagEx";
  static constexpr std::tuple FIELDS{
      Field{"language_tag_", &LanguageTagEx::language_tag_},
      Field{"user_defined_", &LanguageTagEx::user_defined_},
  };
};

// The enumerations wrapped in AsInteger appear in the file as plain int32 values, so they need no
// Schema and no entry in SAVE_CLASSES. The stored names follow no single style, and each must stay
// exactly as it is.
template <>
struct Schema<OptionsSave> {
  static constexpr std::string_view NAME = "OptionsSave";
  static constexpr std::tuple FIELDS{
      Field{"Language", &OptionsSave::Language},
      Field{"MusicVolume", &OptionsSave::MusicVolume},
      Field{"IsMusicVolumeSet", &OptionsSave::IsMusicVolumeSet},
      Field{"EffectVolume", &OptionsSave::EffectVolume},
      Field{"IsEffectVolumeSet", &OptionsSave::IsEffectVolumeSet},
      AsInteger("font_size_", &OptionsSave::FontSize),
      AsInteger("reading_speed", &OptionsSave::ReadingSpeed),
      AsInteger("skip_texts", &OptionsSave::SkipTexts),
      AsInteger("difficulty", &OptionsSave::Difficulty),
      AsInteger("operatemode", &OptionsSave::OperateMode),
      Field{"ScreenScale", &OptionsSave::ScreenScale},
  };
};

// A root: its NAME is written as the type of the outermost element. CheckRecords refuses a
// GameData in which either part is null.
template <>
struct Schema<GameData> {
  static constexpr std::string_view NAME = "GameData";
  static constexpr std::tuple FIELDS{
      Field{"gameplay_save_", &GameData::gameplay_save_},
      Field{"extras_save_", &GameData::extras_save_},
  };
};

template <>
struct Schema<SystemData> {
  static constexpr std::string_view NAME = "SystemData";
  static constexpr std::tuple FIELDS{
      Field{"extras_save_", &SystemData::extras_save_},
      Field{"options_save_", &SystemData::options_save_},
  };
};

// Gathers the NAME of each listed Schema at compile time. The arrays have static storage, so the
// spans in SAVE_CLASSES stay valid for the whole run.
template <class... Classes>
inline constexpr std::array<std::string_view, sizeof...(Classes)> NAMES_OF = {Schema<Classes>::NAME...};

// StreamReader fails on a type table that names a class outside these lists and the built-in
// types, so a record or enumeration with a new Schema must be added here before its files can be
// read. The lists are separate because SkipSimple passes over an enumeration as an int32 and has
// no such rule for a record name.
inline constexpr KnownClasses SAVE_CLASSES{
    .records = NAMES_OF<GameData, SystemData, GameplaySave, LevelSave, HistorySave, CdSave, SequenceSave, RankSave,
                        ExtrasSave, OptionsSave, LanguageTagEx, LanguageTag>,
    .enumerations = NAMES_OF<SaveThumbnailMode, Language, Script, Region>,
};

}  // namespace save_format
