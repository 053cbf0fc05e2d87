// A long-played game, built straight into the records: it needs no story and no save system.
#pragma once

#include <fmt/core.h>

#include "save/records/ExtrasSave.h"
#include "save/records/GameplaySave.h"
#include "save/records/Roots.h"

// Turns the left blocks by the variation and keeps the right ones: 0 gives L1 to L10, 1 gives L2
// to L10 and then L1. Variation 10 repeats 0, so ten orders differ.
inline SequencePtr SampleArrangement(int variation) {
  constexpr int ROWS = 2;
  constexpr int BLOCKS = 10;
  Arrangement blocks;
  for (int i = 0; i < BLOCKS; ++i) {
    blocks[0].push_back(fmt::format("L{}", (i + variation) % BLOCKS + 1));
    blocks[1].push_back(fmt::format("R{}_1", i + 1));
  }
  return SequenceSave::ConvertToSequenceSave(blocks, {"S1", "A1"}, ROWS);
}

// Needs at least one arrangement, because the cool-down takes the last entry of the list.
inline GameData SampleGame(int letters, int arrangements, size_t thumbnail_bytes) {
  GameData game{std::make_shared<GameplaySave>(), std::make_shared<ExtrasSave>()};
  GameplaySave& gameplay = *game.gameplay_save_;
  for (int number = 1; number <= letters; ++number) {
    const auto level = std::make_shared<LevelSave>();
    level->Init(fmt::format("{:04}", number), false);
    for (int i = 0; i < arrangements; ++i) level->history_.seq_list_.push_back(SampleArrangement(i));
    level->history_.last_index_ = arrangements - 1;
    level->history_.last_try_ = SampleArrangement(0);
    level->history_.last_try_->present_.judged = false;
    // Shares the list's own object and does not copy it, so a stream of this game has to keep one
    // arrangement that is reached by two paths.
    level->cd_.seq_ = level->history_.seq_list_.back();
    for (const char* ending : {"S1", "A1", "BAD1"}) level->rank_achieve_[0][ending] = {RankSave::STATE_A};
    level->rank_id_selected_[0] = "S1";
    gameplay.level_saves_[level->level_id_] = level;
    gameplay.story_saves_[fmt::format("STORY{:02}", number)] = true;
    Created(game.extras_save_->AlbumImages)[fmt::format("picture{}", number)] = ExtrasSave::ITEM_STATUS_USED;
  }
  gameplay.levels_to_unlock_saves_ = {"0002"};
  gameplay.envelope_saves_[4] = "0002:R";
  // The accented letter takes two bytes in UTF-8, so text lengths must be counted in bytes.
  Created(gameplay.flag_saves_)["NAME"] = "Héron";
  Created(gameplay.ProfilesGroups)["lw"]["JOB"] = "JOB_1";
  Created(game.extras_save_->AchievementsItems)["FIRST"] = 0.5f;
  // Count and value: this many bytes, each 0x5A, which lets a caller set the size of the stream.
  game.extras_save_->ScreenshotData.emplace(thumbnail_bytes, uint8_t{0x5A});
  return game;
}
