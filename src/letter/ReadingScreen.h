// What the letter screen and the ending screen have in common: a letter performed over its writer's paper.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shell/StateBase.h"

struct AchievementsData;

class ReadingScreen : public StateBase {
 public:
  explicit ReadingScreen(std::string canvas_name);
  ~ReadingScreen() override;

  // Opens the documents at the entry that a keyword links to.
  virtual void GotoDocumentsItem(const std::string& target) = 0;
  // A click on a keyword's area, which must not count as a click on the page.
  static void ClickHyperLink(const std::string& target);

  int Side() const { return side_; }
  int RowCount() const { return rowcount_; }
  // Input is ignored during a fade and under the red line.
  bool IsBusy() const;

 protected:
  // A touch stops auto reading only once it has been on a while, so that the finger that swiped it on may land.
  static constexpr float TOUCH_STOPS_AUTO_AFTER = 1;
  static constexpr float SWIPE_DISTANCE = 300;
  static constexpr std::string_view AUTO_SPRITE = "ui-letter/auto";

  // An achievement for finishing a side: its first parameter names the level and the side, "0003:L".
  static bool NamesSide(const AchievementsData& achievement, std::string_view level_id, int side);

  int side_ = 0;
  int rowcount_ = 1;
};
