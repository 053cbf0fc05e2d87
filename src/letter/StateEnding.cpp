/*
 * Plays the endings of one letter in turn, one side at a time, and then goes to the play screen.
 * SetLevelID picks the first side, and EnterState builds its page through Refresh. Update then
 * waits until the pictures are loaded before ReadEnding starts the lines. When a side is done,
 * FollowingSide decides between another side, which is loaded behind the red line, and the end of
 * the visit. The read_ flags record which sides have been played, so that none is chosen twice. A
 * trip to the documents leaves this state untouched, and reading resumes from it.
 */
#include "letter/StateEnding.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "extras/StateDocuments.h"
#include "framework/Const.h"
#include "input/PadHandler.h"
#include "letter/Backdrop.h"
#include "letter/LetterLine.h"
#include "letter/LineColumn.h"
#include "markup/EscapeReport.h"
#include "markup/LetterParser.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "services/SpineManager.h"
#include "services/TweenManager.h"
#include "services/utility/Numbers.h"
#include "services/utility/Platform.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"
#include "text/Localize.h"

using namespace engine;

namespace {

// Speech inside an ending, for the dialog player.
constexpr std::string_view DIALOG_LINE = "default";
constexpr float LEAVING_FADE = StateBase::FADE_TIME_WHEN_DONE_READING_LETTER;
constexpr float MUSIC_HANDOVER_FADE = 0.5f;
constexpr float EFFECTS_FADE = 1;

}  // namespace

// Every button goes to the ending; the directions walk its keywords, without repeat.
class ConsoleInputHandlerStateEnding : public PadHandler {
 public:
  // The table goes to the base class constructor, before this object is complete, so a static
  // function builds it. Its callbacks hold a reference to the screen, which owns the handler and
  // so outlives it.
  explicit ConsoleInputHandlerStateEnding(StateEnding& s) : PadHandler(TableFor(s)) {}

 private:
  static PadTable TableFor(StateEnding& s) {
    using enum ConsoleInputAbstractButton;
    const auto prev = [&s] { s.GotoPrevDictionaryItem(); };
    const auto next = [&s] { s.GotoNextDictionaryItem(); };
    return {.presses = {{DPL, prev},
                        {LSL, prev},
                        {DPU, prev},
                        {LSU, prev},
                        {DPR, next},
                        {LSR, next},
                        {DPD, next},
                        {LSD, next},
                        {ABR, [&s] { s.OnButtonConfirm(); }},
                        {ABD, [&s] { s.OnButtonCancel(); }},
                        {ABU, [&s] { s.OnButtonPlay(); }}}};
  }
};

StateEnding::StateEnding(std::string canvas_name) : ReadingScreen(std::move(canvas_name)) {}
// Defined here because the header only declares PadHandler, and deleting handler_ needs the full
// type.
StateEnding::~StateEnding() = default;

void StateEnding::Init() {
  ReadingScreen::Init();
  // The shown ending is passed as a callback, not as a value, because side_ and ending_ids_ change
  // after Init.
  BuildPage({
      .rules = StageRules::ENDING,
      .column = {.ending = true},
      .title = "LetterTitle",
      .lines = "Page/LetterArea/LetterLine",
      .figure_sorting_order = 105,
      .shown_ending = [this] { return EndingOf(side_); },
  });
  // An ending has no signature to read past.
  flow_->SetClosingLines(0);
  flow_->SetTurnsMarkedPages(false);

  cpc_root_ = &rt_canvas_child_->Require("ConsolePlatformControls");
  cpc_root_->SetActive(false);
  if (!Utility::UseGeneralPlatformControls() || Utility::IsPC()) {
    const Node& bar = cpc_root_->Require("ControlsInformation");
    cpc_keywords_ = ConsoleTip(bar, "Keywords");
    cpc_keywords_cancel_ = ConsoleTip(bar, "KeywordsCancel");
  }

  handler_ = std::make_unique<ConsoleInputHandlerStateEnding>(*this);

  side_ = 0;
  rowcount_ = 1;
  level_id_.clear();
  Reset();
  Hide(true, EFFECT_NONE, true);

  // Both sources share one continuation, since ReadNextEndingContinue takes its side from
  // FollowingSide and not from a direction. The cast relies on the screen handed over being this
  // one.
  for (const auto source : {UIManager::RedLineSource::Ending_Prev, UIManager::RedLineSource::Ending_Next}) {
    Ui().SetRedLineContinuation(source,
                                [](StateBase& screen) { static_cast<StateEnding&>(screen).ReadNextEndingContinue(); });
  }
}

void StateEnding::SetLevelID(const std::string& level_id, int side) {
  level_id_ = level_id;
  side_ = side;
  rowcount_ = Data().GetRowCount(level_id);
}

void StateEnding::SetLevelID(const std::string& level_id) {
  // Side 0 is set first because IsDue depends on level_id_ and rowcount_, and read_ is cleared
  // because flags from an earlier visit would rule sides out. If no side is due, side 0 stays.
  SetLevelID(level_id, 0);
  read_ = {};
  for (int side = 0; side < rowcount_; ++side) {
    if (IsDue(side)) return SetLevelID(level_id, side);
  }
}

std::string StateEnding::EndingOf(int side) const { return IsSide(side) ? ending_ids_[side] : std::string(); }

// The first sentence with an underscore opens the ending, and everything after it belongs to it,
// underscore or not. For level L and the sentences a, b, x_1, c the answer is L_x_1 and L_c.
// Without a history, or for an invalid side, the list is empty.
std::vector<std::string> StateEnding::LoadContentIds(const std::string& level_id, int side) {
  std::vector<std::string> ids;
  const SequencePtr last = LiveSave().GetLastHistory(level_id);
  if (!last || !IsSide(side)) return ids;
  bool written = false;
  for (const std::string& sentence : last->se_sequence_[side]) {
    written = written || sentence.find('_') != std::string::npos;
    if (written) ids.push_back(fmt::format("{}_{}", level_id, sentence));
  }
  return ids;
}

void StateEnding::EnterState() {
  ReadingScreen::EnterState();
  handler_->Push();
  stage_effects_->Bind();
  update_cpc_for_tip_ = false;
  last_mouse_position_.reset();
  auto_reading_switch_time_ = 0;
  HyperLinkClicked(false);

  // Back from the documents the ending goes on from the line where it was; it stayed on screen under them.
  if (Ui().PreviousState() == STATE_DOCUMENTS) return;
  ResetPage();
  go_auto_reading_->GetNode().SetActive(false);
  leave_when_faded_in_ = false;
  is_switching_another_ending_ = false;
  ending_ids_ = {};
  // Copied before Refresh, so that whatever asks EndingOf while the page is built gets this
  // visit's endings. Without a history the ids stay empty.
  if (const SequencePtr last = LiveSave().GetLastHistory(level_id_)) {
    for (int side = 0; side < static_cast<int>(ending_ids_.size()); ++side) ending_ids_[side] = last->rank_id_[side];
  }
  read_ = {};
  if (Utility::UseConsolePlatformControls()) {
    cpc_keywords_.SetContent("keywords", "DPF");
    cpc_keywords_cancel_.SetContent("canceltip", "ABD");
  }
  Refresh();
  Hide(false, EFFECT_FADE, true);
}

// Rebuilds the whole page for side_, on entry and again for each further side. The old lines are
// ended before new ones load. The links are refreshed once the lines exist, and the arrow and the
// button bar come last because both look at links_.
void StateEnding::Refresh() {
  const std::string person = NameCode();
  stage_effects_->SetBackground(backdrop_->LoadLetterBackground(person));
  Reset();
  LoadFigure(person);
  backdrop_->UpdateColorTheme(person);
  backdrop_->RefreshDoodle(level_id_, side_);
  LoadLines();
  LoadCG();
  RefreshHyperlinks();
  UpdateNextArrow();
  UpdateButtonDisplay();
}

void StateEnding::Reset() {
  ResetStage();
  if (flow_) flow_->EndAllLines();
}

void StateEnding::LoadLines() {
  std::vector<DialogContent> contents;
  std::vector<ContentDisplay> lines;
  const MarkupOptions markup{.use_advanced_mode = true,
                             .show_red_hints = LetterContent::ShowRedHints(level_id_),
                             .show_other_colors = true,
                             .is_mode_display = true};
  const Table<DialogContent>& table = Data().GetDialogContents();
  for (const std::string& id : LoadContentIds(level_id_, side_)) {
    const DialogContent* content = FindIn(table, id);
    if (!content) {
      LogError("The ending of {} has no content {}", level_id_, id);
      continue;
    }
    contents.push_back(*content);
    // Speech stays in the contents but gives no line on the page. One content may also parse into
    // several lines, so an index into one list does not fit the other.
    if (content->param_1_ == DIALOG_LINE) continue;
    const std::string text = Utility::HackLetterContent(content->GetDialogContentString(false), id);
    std::ranges::move(Utility::ParseLetterContent(text, markup, id), std::back_inserter(lines));
  }
  Utility::CheckPreFF(lines);
  content_.Set(std::move(contents), std::move(lines));
  column_->Load(content_.DisplayLines(), true);
  for (int i = 0; i < column_->Count(); ++i) {
    LetterLine* line = column_->At(i).letter_line.Get();
    if (!line) continue;
    // The column may have more rows than this side has lines. With 5 rows and 3 lines, rows 3 and
    // 4 are cleared, so that they keep no keywords from an earlier side.
    if (i < static_cast<int>(content_.DisplayLines().size())) {
      line->SetDictionaryItems(content_.DisplayLines()[i]);
    } else {
      line->ClearDictionaryItems();
    }
  }
  column_->HideAllLines();
}

void StateEnding::LoadCG() { PrefetchPagePictures(); }

// Called each frame while the pictures load. The red line is lifted only when they are ready, so
// the page does not appear without them, and the reading starts in the same frame.
void StateEnding::UpdateCgPrefetch() {
  if (!PagePicturesLoaded()) return;
  Ui().ShowRedLine(false);
  ReadEnding();
  is_loading_cg_ = false;
}

void StateEnding::OnPadLost() {
  RefreshHyperlinks();
  UpdateButtonDisplay();
}

void StateEnding::RefreshHyperlinks() {
  for (int i = 0; i < column_->Count(); ++i) {
    if (LetterLine* line = column_->At(i).letter_line.Get()) line->DisableHyperlinkAreas();
  }
  if (Utility::UseConsolePlatformControls()) {
    links_->Refresh();
  } else {
    links_->Clear();
  }
}

void StateEnding::UpdateButtonDisplay() {
  if (!Utility::UseConsolePlatformControls()) {
    cpc_root_->SetActive(false);
    return;
  }
  // The bar needs both a keyword on the page and a tutorial already read. That is why OnDialogRead
  // comes back here when a tutorial ends on this screen.
  const bool keywords = !links_->IsEmpty() && LiveSave().GetTutorialRead(tutorial::T23);
  cpc_root_->SetActive(keywords);
  cpc_keywords_.SetActive(keywords);
  cpc_keywords_cancel_.SetActive(keywords);
  cpc_keywords_.SetSeparatorActive(keywords);
  cpc_keywords_cancel_.SetSeparatorActive(false);
}

void StateEnding::OnDialogRead() {
  if (!update_cpc_for_tip_ || !Utility::UseConsolePlatformControls()) return;
  UpdateButtonDisplay();
  update_cpc_for_tip_ = false;
}

// The caller's overlay choice is ignored and true is passed on. The arrow gets a tween of its own
// beside the one for the page.
void StateEnding::Hide(bool hide, Effect effect, bool) {
  ReadingScreen::Hide(hide, effect, true);
  if (sp_next_) Tweens().AddTweenAlpha(sp_next_, hide ? 0.f : 1.f, effect == EFFECT_FADE ? FADE_TIME : FADELONG_TIME);
}

void StateEnding::UpdateNextArrow() {
  // sp_next_ stands for either the white or the black arrow, so the other one is switched off
  // first; otherwise both could show after a change of colours.
  EnableNextArrow(false, sp_next_ == sp_next_white_ ? sp_next_black_.Get() : sp_next_white_.Get());
  const bool selecting = Utility::UseConsolePlatformControls() && links_->Selected();
  // Whenever no words are coming in, the arrow says that a click reads on: between sides and during speech too.
  if (flow_->IsContentPlaying() || selecting) {
    EnableNextArrow(false);
    return;
  }
  sp_next_->GetNode().SetAnchoredPosition(sp_next_at_ + Vec2{SP_NEXT_OFFSET_X, SP_NEXT_OFFSET_Y});
  EnableNextArrow(true);
}

void StateEnding::Update() {
  ReadingScreen::Update();
  if (!IsActive()) return;
  // Carries out the departure that FinishVisit put off. The flag is cleared first, so the change
  // is requested once.
  if (leave_when_faded_in_ && !IsFading()) {
    leave_when_faded_in_ = false;
    Ui().ChangeState(STATE_PLAY);
    return;
  }
  stage_effects_->UpdateRenderTextures();
  // Until the pictures are there, no effects, keys or swipes are handled. If they arrive in this
  // frame, the rest of the update runs at once.
  if (is_loading_cg_) {
    UpdateCgPrefetch();
    if (is_loading_cg_) return;
  }
  stage_effects_->Update();
  UpdateReadingKeys();
  if (Utility::IsMobile()) UpdateSwipe();
}

float StateEnding::LeaveState() {
  ReadingScreen::LeaveState();
  // The rumble must not outlast the screen, whichever way it is left.
  LetterEventParamsCameraShake::CancelVibration();
  // Removed before the documents check, because EnterState pushes the handler again on the way
  // back from there as well.
  handler_->Remove();
  // Under the documents the ending stands still as it is, shake and stabs too, and goes on when it is back.
  if (Ui().NextState() == STATE_DOCUMENTS) return FADE_TIME;
  stage_effects_->Calm();
  // A timer left running could clear the switching flag in the middle of a later visit.
  switching_timer_.Cancel();
  is_switching_another_ending_ = false;
  leave_when_faded_in_ = false;
  flow_->EndAllLines();
  flow_->Stop();
  Hide(true, EFFECT_FADE_WHEN_DONE_READING_LETTER, true);
  return LEAVING_FADE;
}

void StateEnding::LeftState() {
  ReadingScreen::LeftState();
  // While this screen is still the current state, the target is the next state; once the change is
  // through, the target is itself the current state.
  const int next = Ui().CurrentState() == STATE_ENDING ? Ui().NextState() : Ui().CurrentState();
  if (next != STATE_DOCUMENTS) stage_effects_->Unbind();
}

bool StateEnding::IsDue(int side) const {
  // The arrays hold three sides whatever the letter has, so the side is also checked against
  // rowcount_: on a letter with two sides, side 2 is not due.
  if (!IsSide(side) || side >= rowcount_ || read_[side]) return false;
  const SequencePtr last = LiveSave().GetLastHistory(level_id_);
  return last && last->rep_[side] >= 1;
}

// On a three-sided letter at side 1, with 2 already played and 0 still due, the answer is 0. With
// two sides the first test has already tried the only other side, so the second is left out.
// ReadEnding marks the current side, and so the chain comes to an end.
std::optional<int> StateEnding::FollowingSide() const {
  if (rowcount_ <= 1) return std::nullopt;
  if (const int next = Utility::GetNextSide(side_, rowcount_); IsDue(next)) return next;
  if (const int prev = Utility::GetPrevSide(side_, rowcount_); rowcount_ > 2 && IsDue(prev)) return prev;
  return std::nullopt;
}

void StateEnding::ReadEndingDone() {
  for (int i = 0; i < column_->Count(); ++i) {
    if (LetterLine* line = column_->At(i).letter_line.Get()) line->DisableHyperlinkAreas();
  }
  if (FollowingSide()) return ReadNextEnding();
  FinishVisit();
}

void StateEnding::FinishVisit() {
  // Auto reading and its sign are switched off only here, at the end of the visit. Between sides
  // the sign stays on, and ReadEnding takes it as the signal to go on by itself.
  flow_->SetAutoReading(false);
  go_auto_reading_->GetNode().SetActive(false);
  Sound().StopAllSE(EFFECTS_FADE);
  stage_effects_->Calm();
  // Saved ahead of the fade check, so that the early return below cannot skip it.
  LiveSave().SetLastRankCheckedAndNewRep(level_id_, true, 0);
  // A change asked for while the screen still fades in would be lost.
  if (IsFading()) {
    leave_when_faded_in_ = true;
    return;
  }
  Ui().ChangeState(STATE_PLAY);
}

void StateEnding::ReadNextEnding() {
  if (!IsActive()) return;
  // Stays set until the timer started in ReadNextEndingContinue runs out. Meanwhile automatic
  // reading waits and a click starts no new line.
  is_switching_another_ending_ = true;
  Sound().StopAllSE(EFFECTS_FADE);
  const std::optional<int> target = FollowingSide();
  if (!target) return Ui().ShowRedLine(true, UIManager::RedLineSource::Ending_Next);

  const Table<DialogContent>& table = Data().GetDialogContents();
  // Looks ahead to the first letter content of the coming side to learn its opening music, and
  // fades the current track only if the two differ. Later contents do not matter, hence the break.
  // If none is found the music is left alone here, and ReadEnding makes its own comparison when
  // the side starts.
  for (const std::string& id : LoadContentIds(level_id_, *target)) {
    const DialogContent* content = FindIn(table, id);
    if (!content || content->param_1_ != CONST::DIALOG_PARAM1_FOR_LETTER) continue;
    const auto lines = Utility::ParseLetterContent(
        content->GetDialogContentString(false),
        {.use_advanced_mode = true, .show_red_hints = false, .show_other_colors = false, .is_mode_display = true});
    const std::string first = lines.empty() ? std::string() : lines.front().GetInitialMusic();
    const std::string music = LetterContent::GetRealBgmFromReservedNames(first, level_id_, *target, EndingOf(*target));
    if (lines.empty() || music != Sound().CurMUName()) Sound().StopMU(MUSIC_HANDOVER_FADE);
    break;
  }
  Ui().ShowRedLine(true, UIManager::RedLineSource::Ending_Next);
}

void StateEnding::ReadNextEndingContinue() {
  // read_ has not changed since the red line was started, so FollowingSide names the same side
  // again. The overload with a side must be used, because the other one clears read_.
  SetLevelID(level_id_, FollowingSide().value_or(side_));
  links_->Clear();
  Refresh();
  switching_timer_.Start(FADE_TIME, [this] { is_switching_another_ending_ = false; });
}

void StateEnding::GotoDocumentsItem(const std::string& target) {
  // Cleared on a refusal too, or the next touch of the page would be taken for a keyword.
  if (IsBusy()) return HyperLinkClicked(false);
  Sound().PlayPageTurn();
  // An ending is always performed, so the documents open at the one entry.
  auto& documents = Ui().GetState<StateDocuments>();
  // The entry and the mode are set before the change of state, so that the documents screen has
  // both when it opens.
  documents.SetItemId(target);
  documents.SetMode(StateDocuments::MODE_SINGLE);
  Ui().ChangeState(STATE_DOCUMENTS);
}
