/*
 * Runs a page of letter text shared by two screens. BuildPage wires the stage, paper, arrows,
 * column, reading flow and links together once; ResetPage then readies them for a visit. For each
 * display line the code turns the column with PrepareReveal, opens its keywords with OpenKeywords
 * and closes it with EndLine, which marks the time in the flow. Clicks and swipes go through
 * ReadOnAfterClick and TakeSwipe, which share the keyword-clicked mark and the auto-reading timer.
 * The methods past BuildPage use the objects it creates, mostly without a null check.
 */
#include "letter/ReadingScreen.h"

#include <algorithm>
#include <utility>

#include "data/Catalogues.h"
#include "data/DataManager.h"
#include "dialog/DialogManager.h"
#include "dialog/TutorialManager.h"
#include "engine/assets/AssetLink.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Const.h"
#include "letter/Backdrop.h"
#include "letter/LetterLine.h"
#include "letter/LineColumn.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "services/SpineManager.h"
#include "services/utility/Numbers.h"
#include "services/utility/Platform.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"
#include "text/Localize.h"
#include "text/TextEffectManager.h"

using namespace engine;

namespace {

constexpr float DEFAULT_LINE_HEIGHT = 54;
// A reveal waits this long at each character that stalls it.
constexpr float STALLING_TIME = 0.1f;

// An achievement for finishing a side: its first parameter names the level and the side, "0003:L".
bool NamesSide(const AchievementsData& achievement, std::string_view level_id, int side) {
  const std::string_view param = achievement.Param1;
  const size_t separator = param.find(CONST::LEVEL_ID_SIDE_SEPARATOR);
  // A parameter without the separator names no side, so it matches nothing.
  if (separator == param.npos) return false;
  // "0003:L" splits into the level "0003" and the suffix "L"; both must match, the suffix after
  // its conversion to a side number.
  return param.substr(0, separator) == level_id && Utility::SuffixToSide(param.substr(separator + 1)) == side;
}

}  // namespace

ReadingScreen::ReadingScreen(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
ReadingScreen::~ReadingScreen() = default;

void ReadingScreen::Release() {
  // The backdrop exists only after BuildPage, so a screen that never built its page has no figure
  // to release.
  if (backdrop_) backdrop_->ReleaseFigure();
}

bool ReadingScreen::IsBusy() const { return IsFading() || Ui().IsRedLineShowing(); }

void ReadingScreen::ClickHyperLink(const std::string& target) {
  const int state = Ui().CurrentState();
  // Of the screens, only these two read letters.
  auto* screen =
      state == STATE_LETTER || state == STATE_ENDING ? static_cast<ReadingScreen*>(Ui().GetState(state)) : nullptr;
  if (!screen) return engine::LogError("ClickHyperLink at invalid time.");
  // The mark is set before the documents open, so that ReadOnAfterClick uses up this click instead
  // of turning it into reading on, and TakeSwipe ignores the pointer meanwhile.
  screen->HyperLinkClicked(true);
  screen->GotoDocumentsItem(target);
}

float ReadingScreen::ReadFontNumber(std::string_view key, float fallback) {
  const std::optional<std::string> text = LocalizeWithPlatformSupport("FONT", "letter", key);
  // The fallback stands in only for an absent entry; one that is present is parsed whatever it
  // holds.
  return text ? Utility::Parse(*text) : fallback;
}

void ReadingScreen::BuildPage(const PageLayout& layout) {
  Node& child = Find("BaseAnchor/CanvasChild");
  rt_canvas_child_ = &child;
  // The hooks capture this and read column_, side_ and shadow_on_ when they are called, so they
  // follow later changes. The column is created further down, so the shadow hook must not run
  // before this method is done.
  stage_effects_ = std::make_unique<::Stage>(
      Find("BaseAnchor"), layout.rules,
      ::Stage::Hooks{
          .real_music =
              [this, shown_ending = layout.shown_ending](const std::string& name) {
                return LetterContent::GetRealBgmFromReservedNames(name, level_id_, side_, shown_ending());
              },
          .set_shadow_alpha = [this](float alpha) { column_->SetShadowAlphaForLetterLines(alpha); },
          .shadow_on = [this] { return shadow_on_; },
      });
  stage_effects_->AddShaken(child);

  const std::string title(layout.title);
  backdrop_ = std::make_unique<Backdrop>(Backdrop::Parts{
      .figure = child.Require<Image>("Figure"),
      .skeleton_anchor = Find("BaseAnchor/anchor"),
      .title = child.Require<Text>(title),
      .title_line = child.Require<Image>(title + "Line"),
      .doodle_142857 = child.Find("142857"),
      .doodle_scribble = child.Find("scribble"),
      .doodle_smile = child.Find("smile"),
      .figure_sorting_order = layout.figure_sorting_order,
  });
  stage_effects_->AddShaken(backdrop_->FigureNode());

  const float next_scale = ReadFontNumber("LETTER_SP_NEXT_SCALE", 1);
  sp_next_white_ = &child.Require<Skeleton>("sp_next_w");
  sp_next_black_ = &child.Require<Skeleton>("sp_next_b");
  for (Skeleton* arrow : {sp_next_white_.Get(), sp_next_black_.Get()}) {
    arrow->GetNode().SetScale(next_scale);
    // The arrow is passed by name because sp_next_ is not chosen until after the loop.
    EnableNextArrow(false, arrow);
  }
  sp_next_ = sp_next_white_;

  go_auto_reading_ = &child.Require<Image>("AutoReading");
  go_auto_reading_->GetNode().SetActive(false);

  column_ = std::make_unique<LineColumn>(child.Require(std::string(layout.lines)), layout.column);
  flow_ = std::make_unique<ReadingFlow>(content_, static_cast<ReadingFlow::Host&>(*this));
  // The navigator is built on the column, so the column has to be made first, and replacing it
  // means replacing the navigator too.
  links_ = std::make_unique<LinkNavigator>(*column_);
}

void ReadingScreen::ResetPage() {
  SP_NEXT_OFFSET_X = ReadFontNumber("LETTER_SP_NEXT_OFFSET_X", 0);
  SP_NEXT_OFFSET_Y = ReadFontNumber("LETTER_SP_NEXT_OFFSET_Y", 0);
  // Either arrow may have been the current one when the last visit ended, so both are put away
  // before white becomes the current one again.
  EnableNextArrow(false, sp_next_white_.Get());
  EnableNextArrow(false, sp_next_black_.Get());
  sp_next_ = sp_next_white_;
  const std::optional<std::string> line_height =
      TryLocalize("FONT", "letter", "LETTER_CONTENT_LINE_HEIGHT_PROPORTIONAL");
  column_->SetDefaultLineHeight(line_height ? Utility::Parse(*line_height) : DEFAULT_LINE_HEIGHT);
  Data().SetLevelID(level_id_);
  flow_->Stop();
}

Reveal ReadingScreen::PrepareReveal(int n) {
  const bool console = Utility::UseConsolePlatformControls();
  // The callback gets each line that the column hides. With a pointer its keyword areas are
  // switched off; with a pad the selection is dropped if it sits on that line, so that it never
  // points at hidden text.
  column_->ShowPage(n, [this, console](int hidden) {
    if (!console) {
      if (LetterLine* line = column_->At(hidden).letter_line.Get()) line->DisableHyperlinkAreas();
    } else if (const LinkNavigator::PadLink* selected = links_->Selected(); selected && selected->line == hidden) {
      links_->Drop();
    }
  });
  const ContentDisplay& cd = content_.DisplayLines()[n];
  // A line without a shadow tag keeps the setting of the line before, so the shadow carries on
  // until a tag changes it.
  if (cd.shadow_on_ != ContentDisplay::SHADOW_UNCHANGED) shadow_on_ = cd.shadow_on_ == ContentDisplay::SHADOW_ON;
  if (!shadow_on_) column_->SetShadowAlphaForLetterLines(0);
  sp_next_ = shadow_on_ ? sp_next_white_ : sp_next_black_;

  Reveal reveal = cd.ToReveal();
  reveal.event_callbacks = stage_effects_->Callbacks();
  reveal.stalling_time = STALLING_TIME;
  return reveal;
}

bool ReadingScreen::OpenKeywords(int n) {
  // A display line may have no place in the column; it then has no keywords and starts no tip.
  if (n >= column_->Count()) return false;
  LetterLine* line = column_->At(n).letter_line.Get();
  const std::vector<std::string> targets = line ? line->GetHyperlinkTargets() : std::vector<std::string>{};
  if (!targets.empty()) {
    if (!Utility::UseConsolePlatformControls()) line->EnableHyperlinkAreas();
    Data().RetestAchievements(AchievementCategory::Documents);
  }
  // The search stops at the first target whose tip starts, so one line starts at most one tip.
  return std::ranges::any_of(targets, [](const std::string& target) { return Tutorials().CheckPlayingTip(target); });
}

void ReadingScreen::EndLine(int n) {
  // The size is cast to int before the subtraction, so an empty page gives -1 and no line counts
  // as its last.
  if (n == static_cast<int>(content_.DisplayLines().size()) - 1) {
    for (const std::string& id : Data().GetAchievementsItems()) {
      const AchievementsData* achievement = Data().GetAchievementsItem(id);
      if (achievement && achievement->Category == AchievementCategory::LevelEnding &&
          NamesSide(*achievement, level_id_, side_)) {
        Data().TestAndUnlockAchievementsItem(*achievement);
      }
    }
    Data().RetestAchievements(AchievementCategory::Profile);
  }
  UpdateNextArrow();
  flow_->MarkTime(Time::Now());
}

void ReadingScreen::ResetStage() {
  stage_effects_->Reset();
  rt_canvas_child_->SetAnchoredPosition({0, 0});
  if (backdrop_) backdrop_->ResetFigure();
  if (column_) {
    column_->ShowBeginnings(0);
    column_->SetShadowAlphaForLetterLines(0);
  }
}

void ReadingScreen::LoadFigure(const std::string& person) {
  backdrop_->LoadFigure(person, level_id_);
  // The figure must be loaded first, since only then is it known which kind it is. A skeleton
  // takes precedence: the stage gets it with a null image.
  stage_effects_->SetFigure(backdrop_->FigureSkeleton() ? nullptr : backdrop_->FigureImage(),
                            backdrop_->FigureSkeleton());
  backdrop_->ResetFigure();
}

void ReadingScreen::OnLinePaused() {
  UpdateNextArrow();
  flow_->MarkTime(Time::Now());
}

void ReadingScreen::EnableNextArrow(bool enable, Skeleton* arrow) {
  // Without an argument the arrow is the one that PrepareReveal last chose by the shadow.
  if (!arrow) arrow = sp_next_.Get();
  if (arrow) Spines().EnableSpine(arrow, enable);
}

bool ReadingScreen::IsHyperlinkWithinModeDisplay(const LinkNavigator::PadLink& link) const {
  const int n = flow_->NextDisplayLine();
  if (link.line >= n) return false;
  if (link.line == n - 1) return !flow_->IsContentPlaying() && !flow_->IsContentPending();
  for (int i = n - 2; i >= 0; --i) {
    if (content_.DisplayLines()[i].ff_) return link.line > i;
  }
  return true;
}

std::string ReadingScreen::NameCode() const { return Data().GetPersonNameCode(level_id_, side_); }

void ReadingScreen::ToggleAutoReading() {
  if (IsFading() || IsInDialog()) return;
  flow_->SetAutoReading(!flow_->IsAutoReading());
  if (flow_->IsAutoReading()) go_auto_reading_->SetSprite(AssetLink<Sprite>::At(std::string(AUTO_SPRITE)));
  go_auto_reading_->GetNode().SetActive(flow_->IsAutoReading());
}

bool ReadingScreen::ReadOnAfterClick(bool stop_sound) {
  if (IsHyperLinkClicked()) {
    HyperLinkClicked(false);
    return true;
  }
  const bool touch = Utility::IsMobile();
  // On a touch screen a click 0.4 seconds after the start leaves auto reading on, yet still reads
  // on below. Elsewhere any click stops it.
  if (flow_->IsAutoReading() && (!touch || auto_reading_switch_time_ > TOUCH_STOPS_AUTO_AFTER)) {
    if (stop_sound) Sound().PlayBlockPutDown();
    ToggleAutoReading();
    if (touch) auto_reading_switch_time_ = 0;
  }
  return ProceedToNextContent();
}

void ReadingScreen::PrefetchPagePictures() {
  is_loading_cg_ = true;
  list_ablao_.clear();
  for (const ContentDisplay& line : content_.DisplayLines()) {
    std::ranges::move(stage_effects_->Prefetch(line.letter_event_params_), std::back_inserter(list_ablao_));
  }
}

bool ReadingScreen::PagePicturesLoaded() {
  // Finished loads are removed at each call, so this can be polled until the list is empty; a page
  // without pictures is ready at once.
  std::erase_if(list_ablao_, [](AssetBundles::AssetBundleLoadOperation& load) { return load.IsDone(); });
  return list_ablao_.empty();
}

bool ReadingScreen::TakeSwipe() {
  // Adds the frame's time, so a second call in the same frame would count it twice.
  if (flow_->IsAutoReading()) auto_reading_switch_time_ += static_cast<float>(Time::Delta());
  if (IsHyperLinkClicked()) return false;
  if (Input::MousePressed()) last_mouse_position_ = Input::MousePosition();
  if (!Input::MouseReleased()) return false;
  // Taking the start also clears it, so each press is measured against one release at most.
  const std::optional<Vec2> start = std::exchange(last_mouse_position_, std::nullopt);
  return start && Length(Input::MousePosition() - *start) > SWIPE_DISTANCE;
}

bool ReadingScreen::IsInDialog() const { return Dialogs().IsInDialog(); }

bool ReadingScreen::PlaysDialogs() const { return LiveSave().GetEnding() < ENDING_GOOD; }

void ReadingScreen::StartDialog(const std::vector<std::string>& content_ids) {
  // Only the mark is hidden here; the flow's own auto-reading setting is left as it is.
  go_auto_reading_->GetNode().SetActive(false);
  Dialogs().StartDialog(content_ids);
}
