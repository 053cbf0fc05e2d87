/*
 * Shows the endings of one side of a letter as scrollable text, with a row of rank tags to choose
 * between them. EnterState calls Refresh, which gathers the ending ids and history from the data
 * and the save, sets up the tags and calls LoadEnding to build the text. The text is shown in full
 * only at a later Update, when needs_text_wrapping_ has counted down. The tags, the marker and the
 * text share selected_ending_index_, where -1 means no listed ending. SetLevelID must come before
 * EnterState, since the level and side decide what is loaded.
 */
#include "letter/StateAllEndings.h"

#include <algorithm>

#include "data/DataManager.h"
#include "dialog/TutorialManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "input/HeldDirections.h"
#include "input/PadHandler.h"
#include "letter/LetterRankTag.h"
#include "letter/LineColumn.h"
#include "markup/EscapeReport.h"
#include "markup/LetterParser.h"
#include "save/SaveData.h"
#include "services/SpineManager.h"
#include "services/utility/Numbers.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/SharedPictures.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

constexpr float DEFAULT_LINE_HEIGHT = 54;
constexpr std::string_view DIALOG_LINE = "default";
constexpr std::string_view SIDE_MARKS[] = {"_L", "_R", "_M"};
// The switcher sits lower on screens wider than the frame, where the bookmarks take the corners.
constexpr float WIDE_ASPECT = 1.95f;
constexpr float SWITCHER_TOP_WIDE = 200;
constexpr float SWITCHER_TOP = 124;
// Below the view there must be more than a little left for the arrow to say so.
constexpr float NEXT_ARROW_MARGIN = 25;
constexpr float RIGHT_STICK_SPEED = 2160;  // units a second at full tilt, whatever the window's shape

bool IsSideMarked(std::string_view id) {
  // The mark may stand anywhere in the id, not just at its end.
  return std::ranges::any_of(SIDE_MARKS, [id](std::string_view mark) { return id.find(mark) != id.npos; });
}

// A repositionable sentence carries a mark in front of its text, after the tags that open it.
std::string InsertDiamond(const std::string& id, std::string text) {
  if (!IsSideMarked(id)) return text;
  // Each side mark begins with an underscore, so one is sure to be found here. The sentence is
  // looked up by what follows the first underscore: "abc_L12" gives "L12".
  const size_t underscore = id.find('_');
  const Sentence* sentence = Data().GetSentence(std::string_view(id).substr(underscore + 1));
  if (!sentence || sentence->type_ != SentenceType::Repositionable) return text;
  // In "[a][b]Text" the position moves from 0 to 3 to 6, so the mark lands right before "Text". A
  // bracket that never closes ends the walk, and the mark goes in front of it.
  size_t at = 0;
  while (at < text.size() && text[at] == '[') {
    const size_t close = text.find(']', at);
    if (close == text.npos) break;
    at = close + 1;
  }
  text.insert(at, Localize("UI", "letter", "REPOSITIONABLE_BLOCK_PREFIX"));
  return text;
}

}  // namespace

// The buttons and the right stick go to the browser; the directions, held, move its cursor.
class ConsoleInputHandlerStateAllEndings : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateAllEndings(StateAllEndings& s) : PadHandler(TableFor(s)) {}

 private:
  // The table holds a bare pointer to the held directions and a reference to the screen. The
  // directions must therefore exist before the handler is built, and must not be replaced while it
  // is in use.
  static PadTable TableFor(StateAllEndings& s) {
    using enum ConsoleInputAbstractButton;
    return {.presses = {{ABR, [&s] { s.OnButtonConfirm(); }},
                        {ABD, [&s] { s.OnButtonCancel(); }},
                        {TL1, [&s] { s.OnButtonTriggerL1(); }},
                        {TR1, [&s] { s.OnButtonTriggerR1(); }}},
            .axes = {{ConsoleInputAbstractAxis::RSY, [&s](float value) { s.OnRStickY(value); }}},
            .directions = s.held_.get()};
  }
};

StateAllEndings::StateAllEndings(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
StateAllEndings::~StateAllEndings() = default;

void StateAllEndings::Init() {
  StateBase::Init();
  Node& child = Find("CanvasChild");
  rt_canvas_child_ = &child;
  sr_scroll_view_ = &child.Require<ScrollView>("Background/ScrollView");
  rt_area_ = &child.Require("Background/ScrollView/LetterArea");
  rt_ending_switcher_ = &child.Require("EndingSwitcher");
  rt_rank_tags_ = &child.Require("EndingSwitcher/RankTags");
  // The tag in the scene serves as the first ending's tag and as the template that Refresh copies
  // when there are more endings.
  letter_rank_tags_.emplace_back(&child.Require<LetterRankTag>("EndingSwitcher/RankTags/LetterRankTag"));
  rt_marker_ = &child.Require("EndingSwitcher/WatchingEyeAnchor");
  sp_next_ = &child.Require<Skeleton>("anchor/sp_next");
  img_header_ = &child.Require<Image>("Header");

  const bool general = Utility::UseGeneralPlatformControls();
  gpc_root_ = &child.Require("GeneralPlatformControls");
  cpc_root_ = &child.Require("ConsolePlatformControls");
  // A PC prepares both control groups, whichever is in use now, because the player can change
  // between pointer and pad while the game runs; OnPadLost relies on the bookmarks being ready.
  if (general || Utility::IsPC()) {
    gpc_root_->SetActive(true);
    gpc_link_ = Bookmark(gpc_root_->Require("Link"), "button_general_linkw");
    gpc_back_ = Bookmark(gpc_root_->Require("Back"), "button_general_back");
  }
  if (!general || Utility::IsPC()) {
    cpc_root_->SetActive(true);
    cpc_link_ = ConsoleTip(cpc_root_->Require("ControlsInformation"), "Link");
  }
  (general ? cpc_root_ : gpc_root_)->SetActive(false);

  column_ = std::make_unique<LineColumn>(rt_area_->Require("LetterLine"), LineColumn::Style{.line_x = 0});
  held_ = std::make_unique<HeldDirections>(
      held_rules::AllEndings(), [this](HeldStep step) { OnDirection(step); },
      [this](PadDirection) { return IsBusy(); });
  // Comes after held_, whose pointer the handler's table takes.
  handler_ = std::make_unique<ConsoleInputHandlerStateAllEndings>(*this);

  side_ = 0;
  rowcount_ = 1;
  level_id_.clear();
  selected_ending_index_ = -1;
  options_selected_ = false;
  options_last_selected_index_ = -1;
  options_mouse_moved_ = false;
  InitUIFitting();
  Reset();
  Hide(true, EFFECT_NONE, true);

  using Source = UIManager::RedLineSource;
  // The callbacks receive the base type and cast it without a check, so these two sources may only
  // be continued with this screen.
  Ui().SetRedLineContinuation(Source::AllEndings_Next,
                              [](StateBase& screen) { static_cast<StateAllEndings&>(screen).ReadNextSideContinue(); });
  Ui().SetRedLineContinuation(Source::AllEndings_Prev,
                              [](StateBase& screen) { static_cast<StateAllEndings&>(screen).ReadPrevSideContinue(); });
}

void StateAllEndings::InitUIFitting() {
  const Vec2 at = rt_ending_switcher_->AnchoredPosition();
  // A 16:9 screen, about 1.78, gets 124 and one of 2.17 gets 200. The value is negated below
  // because it is a distance down from the top.
  const float top = Utility::GetScreenAspect() > WIDE_ASPECT ? SWITCHER_TOP_WIDE : SWITCHER_TOP;
  rt_ending_switcher_->SetAnchoredPosition({at.x, -top});
}

void StateAllEndings::SetLevelID(const std::string& level_id, const std::string& name_code) {
  StateBase::SetLevelID(level_id);
  // The side comes from the level and the writer's name code together, and both are saved so that
  // the overload without a name code can find the same writer again.
  side_ = Data().GetPersonSide(level_id, name_code);
  rowcount_ = Data().GetRowCount(level_id);
  LiveSave().SetLastLevelId(level_id);
  LiveSave().SetLastNameCode(name_code);
}

void StateAllEndings::SetLevelID(const std::string& level_id) { SetLevelID(level_id, LiveSave().GetLastNameCode()); }

std::string StateAllEndings::NameCode() const { return Data().GetPersonNameCode(level_id_, side_); }

bool StateAllEndings::IsBusy() const { return IsFading() || Ui().IsRedLineShowing(); }

bool StateAllEndings::IsLinkFeatureEnabled() const {
  // A letter with a single side has nothing to switch to, so the loop is not needed.
  if (rowcount_ <= 1) return false;
  for (int side = 0; side < rowcount_; ++side) {
    // The current side does not count. With two sides and side 0 shown, the link appears only if
    // side 1 has been read.
    if (side != side_ && LiveSave().GetLetterRead(level_id_, side)) return true;
  }
  return false;
}

// Checks its index: one beyond the tags made so far throws instead of reading past the end.
LetterRankTag& StateAllEndings::Tag(int index) const { return *letter_rank_tags_.at(index); }

void StateAllEndings::EnterState() {
  StateBase::EnterState();
  ShowControlGroupOnComputer(*gpc_root_, *cpc_root_);
  // A window on a PC can change its shape between visits, so the switcher's place is worked out
  // again.
  if (Utility::IsPC()) InitUIFitting();
  // Paired with Remove in LeaveState. The held directions and the stick value are cleared at both
  // ends, so that a direction held while the screen changes does not carry over.
  handler_->Push();
  held_->Clear();
  rs_vertical_ = 0;
  const std::optional<std::string> line_height =
      TryLocalize("FONT", "letter", "LETTER_CONTENT_LINE_HEIGHT_PROPORTIONAL");
  column_->SetDefaultLineHeight(line_height ? Utility::Parse(*line_height) : DEFAULT_LINE_HEIGHT);
  Data().SetLevelID(level_id_);

  const bool link = IsLinkFeatureEnabled();
  if (Utility::UseGeneralPlatformControls()) {
    ShowBookmarks();
  } else {
    cpc_link_.SetContent("link", "L1R1");
    cpc_root_->SetActive(link);
    cpc_link_.SetActive(link);
    cpc_link_.SetSeparatorActive(false);
  }
  sr_scroll_view_->SetEnabled(true);
  // Must run before the selection is set up below, because it decides selected_ending_index_,
  // which the pad's cursor starts from.
  Refresh();
  if (Utility::UseGeneralPlatformControls()) {
    // A pointer starts with no tag framed, while a pad needs a cursor from the start and gets it
    // on the ending shown.
    options_selected_ = false;
    options_last_selected_index_ = -1;
    options_mouse_moved_ = false;
  } else {
    options_selected_ = true;
    options_last_selected_index_ = selected_ending_index_;
    options_mouse_moved_ = true;
  }
  last_mouse_position_.reset();
  Tutorials().CheckEnterAllEndings(level_id_, side_);
  Hide(false, EFFECT_FADE, true);
}

float StateAllEndings::LeaveState() {
  StateBase::LeaveState();
  held_->Clear();
  rs_vertical_ = 0;
  handler_->Remove();
  Hide(true, EFFECT_FADE, true);
  // The caller gets the length of the fade that has just been started.
  return FADE_TIME;
}

void StateAllEndings::Reset() {
  for (int i = 0; i < column_->Count(); ++i) column_->At(i).text->SetText("");
  // Any scrolling still under way is stopped before the area goes back to the top, or it could
  // move the new text away from its start.
  sr_scroll_view_->StopMovement();
  if (Utility::UseGeneralPlatformControls()) ShowBookmarks();
  SetAreaY(0);
}

void StateAllEndings::ShowBookmarks() {
  gpc_link_.SetActive(IsLinkFeatureEnabled());
  gpc_link_.Reset();
  gpc_back_.SetActive(true);
  gpc_back_.Reset();
}

void StateAllEndings::OnPadLost() {
  ShowControlGroupOnComputer(*gpc_root_, *cpc_root_);
  // The pad's tips give way to the bookmarks, and the selection is dropped with them, since the
  // frame on a tag belongs to the pad's cursor.
  ShowBookmarks();
  options_selected_ = false;
  options_last_selected_index_ = -1;
}

void StateAllEndings::Refresh() {
  Reset();
  const std::string person = NameCode();
  // A missing header is told of once; the browser works without it.
  Sprite* header = nullptr;
  // A writer whose header failed to load once is remembered and not tried again; the image is then
  // switched off rather than left with the last writer's picture.
  if (!missing_headers_.contains(person)) {
    header = SharedPictures::LoadMenuLevelHeaderImageForAllEndings(person, Data().GetPersonAvatar2(level_id_, side_),
                                                                   LiveSave().CheckPersonNameAvailable(person, true),
                                                                   LiveSave().CheckProfilesImageAvailable(person));
    if (!header) missing_headers_.insert(person);
  }
  img_header_->SetSprite(header);
  img_header_->SetEnabled(header != nullptr);

  end_ids_ = Data().GetEndingIDs(level_id_, side_, false, false);
  // The same query with its last flag set. An id that is in the full list but not in this one gets
  // a filtered tag.
  available_end_ids_ = Data().GetEndingIDs(level_id_, side_, false, true);
  history_ = EndingHistory::Of(level_id_, side_);

  // No choice yet means the first ending, as the tags mark it: no index at all would show an empty page with the
  // marker off beside the first tag.
  const std::string shown = LiveSave().GetSelectedEndingId(level_id_, side_, true);
  const auto found = std::ranges::find(end_ids_, shown.empty() ? Utility::GetDefaultEndingId() : shown);
  // An id that is not in the list gives -1; the default text is then loaded and the marker stays
  // off.
  selected_ending_index_ = found == end_ids_.end() ? -1 : static_cast<int>(found - end_ids_.begin());

  const std::string fallback = Utility::GetDefaultEndingId();
  const std::string chosen = LiveSave().GetSelectedEndingId(level_id_, side_, false);
  ranks_to_show_.clear();
  for (int i = 0; i < EndingCount(); ++i) {
    const std::string& id = end_ids_[i];
    const bool is_default = id == fallback;
    // The default ending counts as reached whatever the save says, so its rank is always looked
    // up. Other endings show an empty rank until their state is 1.
    const bool reached = is_default || LiveSave().GetRankState(level_id_, side_, id) == 1;
    // An empty choice marks the default ending as selected, in step with the index worked out
    // above.
    const bool selected = is_default ? id == chosen || chosen.empty() : id == chosen;
    const bool available = std::ranges::find(available_end_ids_, id) != available_end_ids_.end();
    const std::string rank = reached ? Data().GetEndingRank(level_id_, side_, id) : std::string();
    ranks_to_show_.push_back(rank);
    // Tags are only ever added. After a side with five endings, one with three reuses the first
    // three and the loop below hides the other two.
    if (i >= static_cast<int>(letter_rank_tags_.size())) {
      Node& copy = rt_rank_tags_->Instantiate(letter_rank_tags_.front()->GetNode());
      letter_rank_tags_.emplace_back(copy.Get<LetterRankTag>());
    }
    LetterRankTag& tag = Tag(i);
    tag.SetRank(rank);
    using enum LetterRankTagStatus;
    // Selected needs the ending to be available too. A chosen ending that is filtered out falls
    // through to the reached test and shows as CompletedFiltered or UncompletedFiltered.
    tag.SetTagStatus(selected && available ? Selected
                     : reached             ? (available ? Completed : CompletedFiltered)
                                           : (available ? Uncompleted : UncompletedFiltered));
    tag.GetNode().SetName(fmt::format("LetterRankTag: {} shown as {}", id, rank));
    tag.RefreshLocalizedText();
    tag.Show(true);
  }
  for (size_t i = end_ids_.size(); i < letter_rank_tags_.size(); ++i) letter_rank_tags_[i]->Show(false);

  // Needs end_ids_ and history_ from above, because the ending's arrangement is found through
  // both.
  LoadEnding(selected_ending_index_);
  // One means that the next Update of the active screen brings the count to zero and shows the
  // text. Setting it again before then just restarts the count.
  needs_text_wrapping_ = 1;
  sr_scroll_view_->SetEnabled(true);
  rt_ending_switcher_->SetActive(true);
  UpdateNextArrow();
}

std::vector<std::string> StateAllEndings::ReplaceLetterContent(const std::vector<std::string>& ids, int index) const {
  // The index in the tag list is turned into an id and then into a place in the history, as the
  // two lists need not run in the same order.
  return LetterContent::ReplaceLetterContent(ids, level_id_, side_, history_, history_.IndexOf(EndingAt(index)));
}

void StateAllEndings::LoadEnding(int index) {
  std::vector<std::string> ids = ReplaceLetterContent(LetterContent::LoadContentIds(level_id_, side_), index);
  const MarkupOptions markup{.use_advanced_mode = true,
                             .show_red_hints = LetterContent::ShowRedHints(level_id_),
                             .show_other_colors = false,
                             .is_mode_display = false};
  const Table<DialogContent>& table = Data().GetDialogContents();
  std::vector<DialogContent> contents;
  std::vector<ContentDisplay> lines;
  for (const std::string& id : ids) {
    const DialogContent* content = FindIn(table, id);
    // Falling back calls this method once more and drops what was gathered so far. It cannot go on
    // for ever: with ending 3 broken and the default at 0, the second call has index 0, fails the
    // test below and merely skips missing sentences. An index of -1 skips them too.
    if (!content) {
      LogError("The ending {} of {} has no content {}", EndingAt(index), level_id_, id);
      // An arrangement that names a sentence the story no longer has is shown as the letter first ended.
      if (index >= 0 && index != DefaultIndex()) return LoadEnding(DefaultIndex());
      continue;
    }
    contents.push_back(*content);
    // Such a line stays in the contents but gives no text to display.
    if (content->param_1_ == DIALOG_LINE) continue;
    const std::string text = InsertDiamond(id, Utility::HackLetterContent(content->GetDialogContentString(false), id));
    std::vector<ContentDisplay> parsed = Utility::ParseLetterContent(text, markup, id);
    // Whether a sentence is shown is decided by its first parsed line alone: if that is not marked
    // as part of an ending, the whole sentence is left out.
    if (parsed.empty() || !parsed.front().is_ending_) continue;
    std::ranges::move(parsed, std::back_inserter(lines));
  }
  // Runs on the full list, after the sentences have been joined, and before the column is filled
  // from it.
  Utility::CheckPreFF(lines);
  content_.Set(std::move(contents), std::move(lines));
  column_->Load(content_.DisplayLines(), false);
  // The ending shown, which after a fall-back is the first one: text, marker and index agree.
  selected_ending_index_ = index;
  PlaceMarker(index);
}

int StateAllEndings::DefaultIndex() const {
  const auto found = std::ranges::find(end_ids_, Utility::GetDefaultEndingId());
  return found == end_ids_.end() ? -1 : static_cast<int>(found - end_ids_.begin());
}

std::string StateAllEndings::EndingAt(int index) const {
  // An index outside the list stands for the default ending, so callers can pass -1 without
  // checking it.
  return index >= 0 && index < EndingCount() ? end_ids_[index] : Utility::GetDefaultEndingId();
}

void StateAllEndings::PlaceMarker(int index) {
  rt_marker_->SetActive(index >= 0 && index < EndingCount());
  if (!rt_marker_->IsActive()) return;
  // The marker follows the grid's own cell size and spacing, so that it stays on the tags if the
  // layout changes; the tag's constants serve when there is no grid.
  const auto* grid = rt_rank_tags_->Get<GridLayout>();
  const Vec2 cell = grid ? grid->CellSize() : Vec2{LetterRankTag::SIZE, LetterRankTag::SIZE};
  const Vec2 spacing = grid ? grid->Spacing() : Vec2{LetterRankTag::GAP, LetterRankTag::GAP};
  const Vec2 at = rt_rank_tags_->AnchoredPosition();
  // The remainder gives the column and the quotient the row. Index ENDINGS_PER_ROW is thus the
  // first tag of the second row, one step further down, which is a smaller y.
  rt_marker_->SetAnchoredPosition({at.x + (cell.x + spacing.x) * static_cast<float>(index % ENDINGS_PER_ROW),
                                   at.y - (cell.y + spacing.y) * static_cast<float>(index / ENDINGS_PER_ROW)});
}

void StateAllEndings::RefreshTextComponents() {
  // The whole text, in ink on the paper.
  column_->ShowBeginnings(std::numeric_limits<int>::max());
  for (int i = 0; i < column_->Count(); ++i) column_->At(i).text->SetColor(BLACK);
  RefreshRankTag();
  UpdateNextArrow();
}

void StateAllEndings::RefreshRankTag() {
  for (int i = 0; i < EndingCount(); ++i) {
    // The frame needs all three: a selection in use, the cursor on this tag, and this tag's ending
    // being the one shown. When the cursor and the shown ending differ, no tag is framed.
    Tag(i).SetSelectedFrame(options_selected_ && i == options_last_selected_index_ && i == selected_ending_index_);
  }
}

void StateAllEndings::SetAreaY(float y) {
  area_y_ = y;
  rt_area_->SetAnchoredPosition({rt_area_->AnchoredPosition().x, y});
}

float StateAllEndings::ScrollRange() const {
  // Text 1500 high in a view of 900 can scroll by 600; text shorter than the view gives 0 rather
  // than a negative range.
  return std::max(0.f, column_->AreaHeight() - sr_scroll_view_->GetNode().Size().y);
}

void StateAllEndings::UpdateNextArrow() {
  const float view = sr_scroll_view_->GetNode().Size().y;
  // Counts the text from the top of the view down. At 1500 high, a view of 900 and y at 500, 1000
  // is left, more than 925, and the arrow shows; at y 580 only 920 is left and it goes.
  const float below = column_->AreaHeight() - rt_area_->AnchoredPosition().y;
  // The first test keeps the arrow off for text that fits, even while it is dragged below its
  // resting place and the second test alone would pass.
  Spines().EnableSpine(sp_next_.Get(), column_->AreaHeight() > view && below > view + NEXT_ARROW_MARGIN);
}

void StateAllEndings::OnLetterMoved(Vec2) { UpdateNextArrow(); }

void StateAllEndings::Update() {
  StateBase::Update();
  if (!IsActive()) return;
  // Read before the countdown, so the held directions are still told of the wrapping in the very
  // frame that ends it.
  const bool wrapping = needs_text_wrapping_ > 0;
  if (wrapping && --needs_text_wrapping_ == 0) {
    RefreshTextComponents();
    Ui().ShowRedLine(false);
  }
  held_->Update(static_cast<float>(Time::Delta()), wrapping);
  if (rs_vertical_ != 0) {
    // The sign is turned, so a positive stick value lowers y, back towards the start of the text.
    // At full tilt a frame of 1/60 second moves it by 36 units, and the next line keeps it between
    // 0 and the scroll range.
    const float step = static_cast<float>(Time::Delta()) * std::clamp(rs_vertical_, -1.f, 1.f) * -RIGHT_STICK_SPEED;
    SetAreaY(std::clamp(rt_area_->AnchoredPosition().y + step, 0.f, ScrollRange()));
    UpdateNextArrow();
  }
  if (Utility::UseGeneralPlatformControls()) UpdatePointer();
}
