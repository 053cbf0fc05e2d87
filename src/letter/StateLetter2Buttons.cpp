// The letter's buttons and pad hints, and where they lead: the board, the map, the other sides, the endings and the
// documents.
#include <algorithm>

#include "data/DataManager.h"
#include "dialog/MessageManager.h"
#include "dialog/TutorialManager.h"
#include "engine/scene/Node.h"
#include "extras/StateDocuments.h"
#include "framework/Const.h"
#include "letter/LineColumn.h"
#include "letter/StateAllEndings.h"
#include "letter/StateLetter2.h"
#include "markup/LetterParser.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

// Red marks the way forward: playing the level, or the link to another side while one is still
// unread.
constexpr Color COLOR_CONSOLE_RED = Color::FromBytes(216, 4, 0);
constexpr Color COLOR_CONSOLE_WHITE = WHITE;
// The order in which the pad hints stand; the last one shown has no separator after it.
constexpr std::string_view TIP_ORDER[] = {"play", "link", "keywords", "keywords_cancel", "endings", "action"};
// The all-endings button stays hidden on every level until GetDoubleS holds for this one.
constexpr std::string_view ALL_ENDINGS_LEVEL = "0003";

// An empty saved choice becomes the default ending, so HandOverMusic compares tracks for real
// endings on both sides.
std::string EndingOrDefault(const std::string& level_id, int side) {
  std::string ending = LiveSave().GetSelectedEndingId(level_id, side, true);
  return ending.empty() ? Utility::GetDefaultEndingId() : ending;
}

}  // namespace

// Leaves out the side on screen. With two sides and side_ 0 only side 1 is asked, and with a
// single side the answer is false.
bool StateLetter2::UnreadLetterExist() const {
  for (int side = 0; side < rowcount_; ++side) {
    if (side != side_ && !LiveSave().GetLetterRead(level_id_, side)) return true;
  }
  return false;
}

// A cooling letter cannot be played, nor can a level with another side still unread; the link
// button is red in that case instead.
bool StateLetter2::IsPlayFeatureCurrentlyEnabled() const {
  return reading_mode_ == MODE_TEXT && stage_ == STAGE_READ && (rowcount_ == 1 || !UnreadLetterExist());
}

bool StateLetter2::IsActionCutFeatureCurrentlyEnabled() const {
  return Utility::IsActionCutFeatureGloballyEnabled() && stage_ != STAGE_UNREAD;
}

// Needs at least two entries in the history, since with one there is nothing to choose between.
bool StateLetter2::IsAllEndingsFeatureCurrentlyEnabled() const {
  return LiveSave().GetDoubleS(std::string(ALL_ENDINGS_LEVEL)) && !Utility::IsGodsMail(level_id_) &&
         reading_mode_ == MODE_TEXT && history_.history_indexing_.size() > 1 && stage_ != STAGE_UNREAD;
}

void StateLetter2::UpdateButtonDisplay() {
  const bool text = reading_mode_ == MODE_TEXT;
  const bool sides = rowcount_ > 1;
  const bool unread_other = UnreadLetterExist();
  if (Utility::UseGeneralPlatformControls()) {
    const bool perform = IsActionCutFeatureCurrentlyEnabled();
    gpc_play_.SetActive(IsPlayFeatureCurrentlyEnabled());
    gpc_link_red_.SetActive(text && sides && stage_ == STAGE_READ && unread_other);
    // The two link bookmarks exclude each other. With two sides, a read letter shows the red one
    // while the other side is unread and the plain one after that; during a cooldown it is the
    // plain one either way.
    gpc_link_.SetActive(text && sides && (stage_ == STAGE_COOLDOWN || (stage_ == STAGE_READ && !unread_other)));
    gpc_perform_.SetActive(perform);
    gpc_perform_.SetLabel(text ? "button_general_action" : "button_general_cut");
    gpc_endings_.SetActive(IsAllEndingsFeatureCurrentlyEnabled());
    // In a replay the cut button is offered and the back button goes. In a first performance there
    // is nothing to cut with, so the back button stays.
    gpc_back_.SetActive(text || !perform);
    return;
  }
  cpc_root_->SetActive(true);
  // All hints are put out first and the fitting ones lit again, so none is left over from the mode
  // or stage before.
  SetConsoleButtonsActive(false);
  const auto show = [this](std::string_view key, std::optional<Color> color = std::nullopt) {
    const auto tip = cpc_console_tips_.find(std::string(key));
    if (tip == cpc_console_tips_.end()) return;
    tip->second.SetActive(true);
    if (color) tip->second.SetColor(*color);
  };
  const bool has_links = !links_->IsEmpty();
  if (text && stage_ != STAGE_UNREAD) {
    if (has_links) show("keywords");
    if (IsAllEndingsFeatureCurrentlyEnabled()) show("endings");
    if (IsPlayFeatureCurrentlyEnabled()) show("play", COLOR_CONSOLE_RED);
    if (sides) show("link", stage_ == STAGE_READ && unread_other ? COLOR_CONSOLE_RED : COLOR_CONSOLE_WHITE);
    if (IsActionCutFeatureCurrentlyEnabled()) show("action");
  } else if (has_links) {
    show("keywords");
    show("keywords_cancel");
  }
  ConsoleTip* last = nullptr;
  // Walks TIP_ORDER because the map is sorted by key, not by place on the bar. With play, link and
  // action shown, all three get a separator and action then loses it as the last.
  for (const std::string_view key : TIP_ORDER) {
    const auto tip = cpc_console_tips_.find(std::string(key));
    if (tip == cpc_console_tips_.end() || !tip->second.IsActive()) continue;
    tip->second.SetSeparatorActive(true);
    last = &tip->second;
  }
  if (last) last->SetSeparatorActive(false);
  if (IsConsoleButtonsAllInactive()) cpc_root_->SetActive(false);
}

void StateLetter2::SetConsoleButtonsActive(bool active) {
  for (auto& [key, tip] : cpc_console_tips_) tip.SetActive(active);
}

bool StateLetter2::IsConsoleButtonsAllInactive() const {
  return std::ranges::none_of(cpc_console_tips_, [](const auto& tip) { return tip.second.IsActive(); });
}

void StateLetter2::OnPlay() {
  if (IsBusy()) return;
  if (Utility::UseGeneralPlatformControls()) gpc_play_.StartAnimation();
  Ui().StartLevel();
}

void StateLetter2::OnReturnToHome() {
  // A tip that speaks over the letter, even one that came while the question below was asked, is heard out here:
  // the map would find it still running.
  const auto tip_speaks = [] { return !Tutorials().CurrentTutorialId().empty(); };
  if (IsBusy() || tip_speaks()) return;
  Sound().PlayButtonClick1();
  if (stage_ != STAGE_UNREAD) {
    if (Utility::UseGeneralPlatformControls()) gpc_back_.StartAnimation();
    Game().ReturnToHome();
    return;
  }
  // Stops automatic reading before the question is put, so the letter does not read on behind it.
  if (flow_->IsAutoReading()) ToggleAutoReading();
  Messages().AddConfirmMessage(Localize("UI", "letter", "MESSAGE_LETTERNOTREAD"), [tip_speaks] {
    if (!tip_speaks()) Game().ReturnToHome();
  });
}

void StateLetter2::OnButtonAllEndings() {
  if (IsBusy()) return;
  if (IsAllEndingsFeatureCurrentlyEnabled()) GotoAllEndings();
}

// Checks the conditions itself as well, so it holds for callers other than OnButtonAllEndings. The
// level is handed to the endings screen before the state changes.
void StateLetter2::GotoAllEndings() {
  if (IsBusy() || !IsAllEndingsFeatureCurrentlyEnabled()) return;
  Sound().PlayButtonClick1();
  if (Utility::UseGeneralPlatformControls()) gpc_endings_.StartAnimation();
  Ui().GetState<StateAllEndings>().SetLevelID(level_id_, NameCode());
  Ui().ChangeState(STATE_ALLENDINGS);
}

void StateLetter2::GotoDocumentsItem(const std::string& target) {
  // Cleared on every refusal too, or the next touch of the page would be taken for a keyword.
  if (IsBusy()) return HyperLinkClicked(false);
  Sound().PlayPageTurn();
  // During a performance a keyword opens only when the flow is ready, not in the middle of a line.
  if (reading_mode_ == MODE_DISPLAY && !flow_->IsReady()) return HyperLinkClicked(false);
  auto& documents = Ui().GetState<StateDocuments>();
  documents.SetItemId(target);
  // Item and mode are set before the change of state. From the text the documents open for
  // browsing, from a performance with the single item.
  documents.SetMode(reading_mode_ == MODE_TEXT ? StateDocuments::MODE_BROWSER : StateDocuments::MODE_SINGLE);
  Ui().ChangeState(STATE_DOCUMENTS);
}

void StateLetter2::OnLetterMoved(Vec2) { UpdateNextArrow(); }

// Stops the music only if the target side would begin with another track, so a shared one plays on
// unbroken. Two read sides are compared by their default tracks; for an unread target the first
// letter content found decides, by the music of its first line, and later contents are not looked
// at.
void StateLetter2::HandOverMusic(int target) {
  if (LiveSave().GetLetterRead(level_id_, target)) {
    if (GetDefaultBgm(level_id_, side_, EndingOrDefault(level_id_, side_)) !=
        GetDefaultBgm(level_id_, target, EndingOrDefault(level_id_, target))) {
      Sound().StopMU(0.5f);
    }
    return;
  }
  const Table<DialogContent>& contents = Data().GetDialogContents();
  for (const std::string& id : LetterContent::LoadContentIds(level_id_, target)) {
    const DialogContent* content = FindIn(contents, id);
    if (!content || content->param_1_ != CONST::DIALOG_PARAM1_FOR_LETTER) continue;
    const auto lines = Utility::ParseLetterContent(content->GetDialogContentString(false), {.use_advanced_mode = true});
    const std::string first = lines.empty() ? std::string() : lines.front().GetInitialMusic();
    const std::string music =
        LetterContent::GetRealBgmFromReservedNames(first, level_id_, target, EndingOrDefault(level_id_, target));
    // A first content without lines names no music, so the current track is stopped.
    if (lines.empty() || music != Sound().CurMUName()) Sound().StopMU(0.5f);
    return;
  }
}

// Only starts the move: side_ stays as it is until the red line's continuation calls
// ContinueToSide, which works out the same target again. Neither side_ nor rowcount_ may change in
// between.
void StateLetter2::MoveToSide(bool next) {
  if ((next && rowcount_ == 1) || IsBusy()) return;
  Sound().PlayPageTurn();
  if (Utility::UseGeneralPlatformControls()) {
    if (gpc_link_.IsActive()) gpc_link_.StartAnimation();
    if (gpc_link_red_.IsActive()) gpc_link_red_.StartAnimation();
  }
  const int target = next ? Utility::GetNextSide(side_, rowcount_) : Utility::GetPrevSide(side_, rowcount_);
  // In a performance the music belongs to the lines being read and is left alone here.
  if (reading_mode_ == MODE_TEXT) HandOverMusic(target);
  Ui().ShowRedLine(true, next ? UIManager::RedLineSource::Letter_Next : UIManager::RedLineSource::Letter_Prev);
}

void StateLetter2::ReadNextLetter() { MoveToSide(true); }
void StateLetter2::ReadPrevLetter() { MoveToSide(false); }

// SetLevelID has to come first, as Refresh loads whatever side_ then names. The links are emptied
// in between because they belong to the side being left. Refresh decides afresh between text and
// performance, so an unread side is performed.
void StateLetter2::ContinueToSide(bool next) {
  const int target = next ? Utility::GetNextSide(side_, rowcount_) : Utility::GetPrevSide(side_, rowcount_);
  SetLevelID(level_id_, Data().GetPersonNameCode(level_id_, target));
  links_->Clear();
  Refresh();
}

void StateLetter2::ReadNextLetterContinue() { ContinueToSide(true); }
void StateLetter2::ReadPrevLetterContinue() { ContinueToSide(false); }
