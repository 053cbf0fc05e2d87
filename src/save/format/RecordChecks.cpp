/*
 * Guards the limits that the rest of the game relies on in saved records, in two ways:
 * CheckRecords throws on a fault, while Normalize quietly repairs. The codec runs CheckRecords
 * both after reading and before writing, but Normalize only after reading. Normalize dereferences
 * the part pointers and the level pointers without a test, so it must follow a CheckRecords that
 * passed.
 */
#include "save/format/RecordChecks.h"

#include <algorithm>
#include <cmath>

#include "framework/Const.h"
#include "save/format/Bytes.h"
#include "save/records/ExtrasSave.h"
#include "save/records/GameplaySave.h"
#include "save/records/OptionsSave.h"

namespace save_format {
namespace {

// Decades, and still far inside an int.
constexpr float LONGEST_REST_TIME = 1e9f;

void Require(bool holds, std::string_view fault, std::string_view level_id = {}) {
  if (!holds) throw FormatError(std::string(fault) + (level_id.empty() ? "" : " in letter " + std::string(level_id)));
}

// `least_rows` is 1 where an arrangement must have content, as in the history or a running
// cool-down, and 0 elsewhere. With no rows the three arrays may be absent; with one or more, all
// three must have been in the file.
void CheckSequence(const SequenceSave& seq, int least_rows, std::string_view level_id) {
  Require(seq.rowcount_ >= least_rows && seq.rowcount_ <= MAX_SIDES_PER_LEVEL, "impossible row count", level_id);
  const SequenceSave::Presence& has = seq.present_;
  Require(seq.rowcount_ == 0 || (has.sentences && has.endings && has.reputation), "an array is absent", level_id);
}

void CheckLevel(const LevelSave& level) {
  const std::string_view id = level.level_id_;
  const HistorySave& history = level.history_;
  for (const SequencePtr& entry : history.seq_list_) {
    Require(entry != nullptr, "a history entry is absent", id);
    CheckSequence(*entry, 1, id);
  }
  if (history.last_try_) CheckSequence(*history.last_try_, 0, id);
  // With 3 entries the highest index accepted is 2, and with an empty list no index from 0 up
  // passes. std::ssize keeps the comparison signed, so a negative index is not turned into a huge
  // one.
  Require(history.last_index_ >= HistorySave::NO_ENTRY && history.last_index_ < std::ssize(history.seq_list_),
          "impossible last index", id);

  const CdSave& cd = level.cd_;
  // A missing arrangement is accepted only outside a cool-down; Normalize then fills it in through
  // Init.
  Require(cd.seq_ || !cd.in_cd_, "a cool-down has no arrangement", id);
  if (cd.seq_) CheckSequence(*cd.seq_, cd.in_cd_ ? 1 : 0, id);
  Require(cd.start_time_.IsValid() && cd.cd_time_ >= 0, "impossible cool-down time", id);
}

// Both bounds are inclusive. Anything else falls back to the value-initialized T.
template <class T>
void UnsetOutside(T& option, T least, T most) {
  if (!(option >= least && option <= most)) option = {};
}

// For options with just two valid values: a number that lies between them is unset too.
template <class T>
void UnsetUnlessEither(T& option, T one, T other) {
  if (option != one && option != other) option = {};
}

// The flag is cleared along with the volume, so a repaired 0 does not pass for a volume that was
// set. A stored -5 becomes 0 and not set.
void NormalizeVolume(int& volume, bool& is_set) {
  if (volume >= 0 && volume <= CONST::MAX_VOLUME) return;
  volume = 0;
  is_set = false;
}

void Normalize(ExtrasSave& extras) {
  UnsetOutside(extras.TitleScreenBackgroundMusic, ExtrasSave::TITLE_MUSIC_NEW_GAME, ExtrasSave::TITLE_MUSIC_WHISPER);
  UnsetUnlessEither(extras.ScreenshotType, SaveThumbnailMode::TrueEnding, SaveThumbnailMode::CommonEnding);
}

void Normalize(OptionsSave& options) {
  const std::optional<LanguageTag>& tag = options.Language.language_tag_;
  // A bad language drops the whole Language value, `user_defined_` included. Without a tag nothing
  // changes.
  if (tag && (tag->language_ < Language::cmn || tag->language_ > Language::fra)) options.Language = {};
  NormalizeVolume(options.MusicVolume, options.IsMusicVolumeSet);
  NormalizeVolume(options.EffectVolume, options.IsEffectVolumeSet);
  UnsetOutside(options.FontSize, EFontSize::FONT_SIZE_XS, EFontSize::FONT_SIZE_XL);
  UnsetOutside(options.ReadingSpeed, EReadingSpeed::READING_SPEED_SLOWEST, EReadingSpeed::READING_SPEED_FASTEST);
  UnsetUnlessEither(options.SkipTexts, ESkipTexts::OFF, ESkipTexts::ON);
  UnsetUnlessEither(options.Difficulty, EDifficulty::EASY, EDifficulty::VERY_HARD);
  UnsetUnlessEither(options.OperateMode, EOperateMode::KEYBOARD, EOperateMode::JOYSTICK);
  // The finite test is needed for NaN, which is not less than 0 and would otherwise stay.
  if (!std::isfinite(options.ScreenScale) || options.ScreenScale < 0) options.ScreenScale = 0;
}

}  // namespace

void CheckRecords(const GameData& game) {
  Require(game.gameplay_save_ && game.extras_save_, "a part of the game is absent");
  const GameplaySave& gameplay = *game.gameplay_save_;
  // A NaN is refused as well, since it fails the comparison.
  Require(std::abs(gameplay.rest_time_) <= LONGEST_REST_TIME, "impossible rest time");
  Require(gameplay.Ending >= ENDING_NONE && gameplay.Ending <= ENDING_GOOD, "impossible game ending");
  for (const auto& [id, level] : gameplay.level_saves_) {
    // The pointer is tested before the id is read, and CheckLevel relies on this test.
    Require(level && level->level_id_ == id, "the record is absent or another letter's", id);
    CheckLevel(*level);
  }
}

// Only presence is checked here. Options out of range do not make the file unreadable, because
// Normalize unsets them.
void CheckRecords(const SystemData& system) {
  Require(system.extras_save_ && system.options_save_, "a part of the system data is absent");
}

void Normalize(GameData& game) {
  for (const auto& [id, level] : game.gameplay_save_->level_saves_) {
    if (!level->cd_.seq_) level->cd_.Init(id);
    // CheckRecords compares only the level's own id with the map key. The two inner copies are not
    // checked but overwritten with the key.
    level->cd_.level_id_ = level->history_.level_id_ = id;
  }
  Normalize(*game.extras_save_);
}

void Normalize(SystemData& system) {
  Normalize(*system.extras_save_);
  Normalize(*system.options_save_);
}

}  // namespace save_format
