// What the letter screen and the ending screen have in common: a letter performed over its writer's paper.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "letter/LetterContent.h"
#include "letter/LineColumn.h"
#include "letter/LinkNavigator.h"
#include "letter/ReadingFlow.h"
#include "shell/StateBase.h"

namespace engine {
class Image;
class Node;
class Skeleton;
}  // namespace engine
class Backdrop;
class Stage;
struct Reveal;
struct StageRules;

class ReadingScreen : public StateBase, protected ReadingFlow::Host {
 public:
  explicit ReadingScreen(std::string canvas_name);
  ~ReadingScreen() override;

  void Release() override;

  // Opens the documents at the entry that a keyword links to.
  virtual void GotoDocumentsItem(const std::string& target) = 0;
  // A click on a keyword's area, which must not count as a click on the page.
  static void ClickHyperLink(const std::string& target);

  int Side() const { return side_; }
  int RowCount() const { return rowcount_; }
  // Input is ignored during a fade and under the red line.
  bool IsBusy() const;

  void ToggleAutoReading();
  bool IsAutoReading() const { return flow_->IsAutoReading(); }
  const ReadingFlow& Flow() const { return *flow_; }
  const LetterContent& Content() const { return content_; }
  const LineColumn& Column() const { return *column_; }
  const LinkNavigator& Links() const { return *links_; }
  ::Stage& Effects() const { return *stage_effects_; }

 protected:
  // A touch stops auto reading only once it has been on a while, so that the finger that swiped it on may land.
  static constexpr float TOUCH_STOPS_AUTO_AFTER = 1;
  static constexpr float SWIPE_DISTANCE = 300;
  static constexpr std::string_view AUTO_SPRITE = "ui-letter/auto";

  // Where the two screens' pages differ, under "BaseAnchor/CanvasChild".
  struct PageLayout {
    const StageRules& rules;
    LineColumn::Style column;
    std::string_view title;  // the letter's title; its line is beside it, named as it is with "Line" added
    std::string_view lines;  // the template of the column's lines
    int figure_sorting_order;
    // The ending whose music the markup's reserved names stand for.
    std::function<std::string()> shown_ending;
  };

  // Shows the next line, or lets the one being revealed finish, when the screen allows it now.
  virtual bool ProceedToNextContent() = 0;
  // A click on the page: it stops auto reading (on a touch screen only once that has been on a while) and reads on.
  // The press that opened a keyword is not such a click. The letter marks the stop with a sound; the ending does not.
  bool ReadOnAfterClick(bool stop_sound);
  // Starts loading the pictures that the page's lines will show, and marks the screen as waiting for them.
  void PrefetchPagePictures();
  // Whether every picture asked for has come.
  bool PagePicturesLoaded();

  // A number of the letters' font sheet, for this platform.
  static float ReadFontNumber(std::string_view key, float fallback);

  // The effects stage, the paper, the next-page arrows, the auto-reading mark and the column of lines with its reading
  // and its keywords under the pad.
  void BuildPage(const PageLayout& layout);
  // As each visit starts: the arrows put away, the line height of the language, the reading stopped.
  void ResetPage();
  // Turns to the page of display line n, puts away the keyword areas of the lines that go, follows the line's shadow
  // tag, and answers the line's reveal with the stage's events; the screen adds its callbacks.
  Reveal PrepareReveal(int n);
  // Once line n has been revealed its keywords can be clicked and count for the documents; the first that has a tip
  // starts it, and the answer says whether one did.
  bool OpenKeywords(int n);
  // Once a line's reveal is over: the last line of a side earns that side's achievements, and the arrow and auto
  // reading wait from now.
  void EndLine(int n);
  void OnLinePaused();
  // The stage calmed and centred, the figure at rest, and the column at its first line with no shadow.
  void ResetStage();
  // The writer's figure on the stage, a picture or a skeleton.
  void LoadFigure(const std::string& person);
  void EnableNextArrow(bool enable, engine::Skeleton* arrow = nullptr);
  // A keyword of the performed text is reachable once its line has been revealed, back to the last page break.
  bool IsHyperlinkWithinModeDisplay(const LinkNavigator::PadLink& link) const;
  std::string NameCode() const;
  // Once a frame: counts how long auto reading has been on, and answers whether the pointer has just been let go at
  // the end of a swipe (not one that began on a keyword).
  bool TakeSwipe();

  bool IsInDialog() const override;
  bool PlaysDialogs() const override;
  void StartDialog(const std::vector<std::string>& content_ids) override;

  int side_ = 0;
  int rowcount_ = 1;

  LetterContent content_;
  std::unique_ptr<LineColumn> column_;
  std::unique_ptr<ReadingFlow> flow_;
  std::unique_ptr<LinkNavigator> links_;
  std::unique_ptr<Backdrop> backdrop_;
  std::unique_ptr<::Stage> stage_effects_;

  engine::Ref<engine::Node> rt_canvas_child_;
  engine::Ref<engine::Skeleton> sp_next_;
  engine::Ref<engine::Skeleton> sp_next_white_;
  engine::Ref<engine::Skeleton> sp_next_black_;
  // From the end of the revealed text to the arrow.
  float SP_NEXT_OFFSET_X = 0;
  float SP_NEXT_OFFSET_Y = 0;
  engine::Ref<engine::Image> go_auto_reading_;
  engine::Ref<engine::Node> cpc_root_;
  bool is_loading_cg_ = false;

  std::optional<engine::Vec2> last_mouse_position_;
  float auto_reading_switch_time_ = 0;
  // Set by a line's shadow tag: the text stands on its shadow, and the next-page arrow is white.
  bool shadow_on_ = true;
};
