// What the save record makes of a letter block on the map: its lock, rank, decoration, title, and whether it can be
// opened, is chained to another side or has every ending.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class MapGrid;

// Letters to treat as unlocked although the save record still has them locked.
using UnlockIds = std::vector<std::string>;

bool Holds(const UnlockIds& ids, std::string_view level_id);

struct BlockLook {
  // Normal, a cool-down running, or something new to see.
  enum DecoState { ST_NORMAL, ST_TIME, ST_UPDATE };

  bool locked = true;
  std::string rank;  // of the selected ending, "new" before there is one, or empty
  DecoState deco_state = ST_NORMAL;
  std::string cd_start_time;
  int cd_all_time = 0;  // seconds
  std::string title;
};

// A locked block keeps the rank and decoration it had.
void RefreshLook(BlockLook& look, std::string_view level_id, int side, const UnlockIds& unlock_level_ids);
std::string DecoratedTitle(std::string_view level_id, int side);

// A few sides, once written more than once, are drawn on plain white paper instead of their writer's colour.
bool ShowsSilverWindow(std::string_view level_id, int side);

// Another side of the letter cannot be opened, though this one can.
bool IsChained(std::string_view level_id, int side);
// Every ending of the side has been reached; a side without endings counts.
bool IsStarred(std::string_view level_id, int side);

// What refreshing a column does to each of its blocks, in the column's order.
struct ColumnRefresh {
  struct Block {
    bool refresh = false;  // the block counts as unlocked: refresh its look and flags
    bool enabled = false;
    bool chained = false;
    bool starred = false;
    bool show = false;  // not when it is being unlocked right now: its line will bring it
  };

  bool locked = false;  // hide every block
  int n_max = 0;        // the lowest row in use, and half a screen
  std::vector<Block> blocks;
};

ColumnRefresh RefreshColumn(const MapGrid& grid, int column, const UnlockIds& unlock_level_ids, int screen_half_height);
