/*
 * Runs the letter screen from entry to exit: it works out whether one side of a level is unread,
 * read or cooling down, loads its lines and sets the page up to be performed or read as text. A
 * level has to be set before EnterState, which calls Refresh; Refresh settles the ending and
 * passes on to RefreshReadMode, which fixes stage_ and reading_mode_ before the loading and button
 * steps that read them. Update then drives picture loading, held input, the performance and the
 * end of a cooldown. LeaveState and LeftState take down more or less of this, depending on the
 * screen that follows.
 */
#include "letter/StateLetter2.h"

#include "data/DataManager.h"
#include "dialog/TutorialManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "input/HeldDirections.h"
#include "input/PadHandler.h"
#include "letter/Backdrop.h"
#include "letter/LetterLine.h"
#include "letter/LineColumn.h"
#include "play/StatePlay.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "services/SpineManager.h"
#include "services/utility/Numbers.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr std::string_view LETTER_BUNDLE = "ui-letter.bundle";
constexpr std::string_view CG_BUNDLES[] = {"cg-demo.bundle", "cg-retail.bundle"};
// Stands in when PlayBGM is given an empty track name.
constexpr std::string_view LETTER_TUNE = "LETTER";
constexpr std::string_view TEXT_MODE_TITLE_CONTEXT = "State Letter 2 title";
// Seen in two letters, each writer's second portrait is the player's to keep.
struct AvatarUnlock {
  std::string_view level;
  std::string_view name_code;
};
// Both fields must match: level 0040 set with name code jz unlocks avatar 2 of jz, while 0040 with
// another name code unlocks nothing.
constexpr AvatarUnlock SECOND_AVATARS[] = {{"0040", "jz"}, {"0053", "alicia"}};
constexpr int SECOND_AVATAR = 2;
// A link target that is unlocked as soon as the letter is laid out as text, without waiting for
// the player to follow the link.
constexpr std::string_view GOSTOP = "GOSTOP";

}  // namespace

// The buttons and the right stick go to the letter; the directions, held, walk its keywords or scroll it.
class ConsoleInputHandlerStateLetter2 : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateLetter2(StateLetter2& s) : PadHandler(TableFor(s)) {}

 private:
  // The callbacks hold the letter by reference and the table takes the raw pointer of held_, so
  // held_ has to exist before this runs and must outlive the handler. The member order in the
  // class sees to the second part: handler_ is declared after held_ and so destroyed first.
  static PadTable TableFor(StateLetter2& s) {
    using enum ConsoleInputAbstractButton;
    return {.presses = {{ABL, [&s] { s.OnButtonAllEndings(); }},
                        {ABR, [&s] { s.OnButtonConfirm(); }},
                        {ABD, [&s] { s.OnButtonCancel(); }},
                        {ABU, [&s] { s.OnButtonPlay(); }},
                        {TL1, [&s] { s.OnButtonTriggerL1(); }},
                        {TR1, [&s] { s.OnButtonTriggerR1(); }},
                        {SBR, [&s] { s.OnButtonActionCutPressed(); }}},
            .axes = {{ConsoleInputAbstractAxis::RSY, [&s](float value) { s.OnRStickY(value); }}},
            .directions = s.held_.get()};
  }
};

StateLetter2::StateLetter2(std::string canvas_name) : ReadingScreen(std::move(canvas_name)) {}
// Defined here rather than in the header, because destroying the unique_ptrs to HeldDirections and
// PadHandler needs their complete types and the header just forward-declares them.
StateLetter2::~StateLetter2() = default;

std::string StateLetter2::GetDefaultBgm(const std::string& level_id, int side, const std::string& ending_id) {
  return LetterContent::GetDefaultBgm(level_id, side, ending_id);
}

void StateLetter2::PlayBGM(const std::string& music) {
  if (!music.empty()) return Sound().PlayMU(music);
  Sound().StopMU(0);
  Sound().PlayMU(LETTER_TUNE, false, 0, 0, true);
}

void StateLetter2::Init() {
  ReadingScreen::Init();
  BuildPage({
      .rules = StageRules::LETTER,
      .title = "Title/LetterTitle",
      .lines = "ScrollView/LetterArea/LetterLine",
      .figure_sorting_order = 50,
      .shown_ending = [this] { return ShownEndingId(); },
  });
  Node& child = *rt_canvas_child_;
  // Keeps the arrow's place from the scene, since UpdateNextArrow moves the arrow about and needs
  // a position to return it to.
  sp_next_default_ = sp_next_white_->GetNode().AnchoredPosition();
  upc_clear_level_data_ = child.Find("ClearLevelData");

  const bool general = Utility::UseGeneralPlatformControls();
  gpc_root_ = &child.Require("GeneralPlatformControls");
  cpc_root_ = &child.Require("ConsolePlatformControls");
  // On a PC both control groups are built, whichever is in use now, because OnPadLost can swap
  // them while the letter is open. On other platforms just the group that fits the controls is
  // built, so the bookmarks or the pad hints stay empty there.
  if (general || Utility::IsPC()) {
    gpc_root_->SetActive(true);
    gpc_play_ = Bookmark(gpc_root_->Require("Play"), "button_general_play");
    gpc_link_red_ = Bookmark(gpc_root_->Require("LinkRed"), "button_general_link");
    gpc_link_ = Bookmark(gpc_root_->Require("Link"), "button_general_linkw");
    gpc_perform_ = Bookmark(gpc_root_->Require("Perform"), "button_general_action");
    gpc_endings_ = Bookmark(gpc_root_->Require("Endings"), "button_general_endings");
    gpc_back_ = Bookmark(gpc_root_->Require("Back"), "button_general_back");
  }
  if (!general || Utility::IsPC()) {
    cpc_root_->SetActive(true);
    const Node& bar = cpc_root_->Require("ControlsInformation");
    for (const auto& [key, path] : {std::pair{"play", "Play"},
                                    {"link", "Link"},
                                    {"keywords", "Keywords"},
                                    {"keywords_cancel", "KeywordsCancel"},
                                    {"endings", "Endings"},
                                    {"action", "Action"}}) {
      cpc_console_tips_.emplace(key, ConsoleTip(bar, path));
    }
  }
  if (GameConfig::Instance().RELEASE_ON && upc_clear_level_data_) upc_clear_level_data_->SetActive(false);
  (general ? cpc_root_ : gpc_root_)->SetActive(false);

  sr_scroll_view_ = &child.Require<ScrollView>("ScrollView");
  rt_area_ = &child.Require("ScrollView/LetterArea");
  held_ = std::make_unique<HeldDirections>(
      held_rules::Letter(), [this](HeldStep step) { OnDirection(step); },
      [this](PadDirection) { return IsDirectionRefused(); });
  // Has to follow the creation of held_, whose pointer is copied into the pad table; the other way
  // round the table would hold null.
  handler_ = std::make_unique<ConsoleInputHandlerStateLetter2>(*this);
  reading_mode_ = MODE_TEXT;
  Reset();
  Hide(true, EFFECT_NONE, true);

  using Source = UIManager::RedLineSource;
  // These two answer the ShowRedLine calls in MoveToSide, which name the same sources. They
  // capture nothing and get the letter back by a static_cast, so the screen passed in has to be a
  // StateLetter2.
  Ui().SetRedLineContinuation(Source::Letter_Next,
                              [](StateBase& screen) { static_cast<StateLetter2&>(screen).ReadNextLetterContinue(); });
  Ui().SetRedLineContinuation(Source::Letter_Prev,
                              [](StateBase& screen) { static_cast<StateLetter2&>(screen).ReadPrevLetterContinue(); });
}

// Everything about the side is derived here from the level and the name code, so side_ and
// rowcount_ are valid only after this call. ContinueToSide comes through here as well, so moving
// to another side also unlocks avatars and updates the last place in the save.
void StateLetter2::SetLevelID(const std::string& level_id, const std::string& name_code) {
  level_id_ = level_id;
  side_ = Data().GetPersonSide(level_id, name_code);
  rowcount_ = Data().GetRowCount(level_id);
  for (const AvatarUnlock& unlock : SECOND_AVATARS) {
    if (level_id == unlock.level && name_code == unlock.name_code) {
      LiveSave().UnlockProfilesAvatar(name_code, SECOND_AVATAR);
    }
  }
  LiveSave().SetLastLevelId(level_id);
  LiveSave().SetLastNameCode(name_code);
}

// Depends on history_ and selected_ending_index_ agreeing; Refresh sets them one after the other.
// BuildPage is given a callback to this rather than a string, so the page asks for the ending of
// the moment.
std::string StateLetter2::ShownEndingId() const { return history_.At(selected_ending_index_); }

void StateLetter2::EnterState() {
  ReadingScreen::EnterState();
  ShowControlGroupOnComputer(*gpc_root_, *cpc_root_);
  handler_->Push();
  // Directions and stick are zeroed on entry and again on leaving, so a push made on one screen
  // does not carry on scrolling or walking the keywords on another.
  held_->Clear();
  rs_vertical_ = 0;
  last_mouse_position_.reset();
  auto_reading_switch_time_ = 0;
  // Whatever took the player to the documents has brought them back.
  HyperLinkClicked(false);
  stage_effects_->Bind();

  // Back from the documents the letter is as it was left: in the middle of its performance, which stayed on screen
  // under them, or laid out, which fades back in.
  if (Ui().PreviousState() == STATE_DOCUMENTS) {
    if (reading_mode_ != MODE_DISPLAY) Hide(false, EFFECT_FADE, true);
    return;
  }
  ResetPage();
  // RefreshReadMode keeps MODE_DISPLAY when it finds it, so without this a read letter opened
  // after a performance would be performed again. An unread one is switched back to MODE_DISPLAY
  // there.
  reading_mode_ = MODE_TEXT;

  if (Utility::UseGeneralPlatformControls()) {
    for (Bookmark* button : {&gpc_play_, &gpc_link_red_, &gpc_link_, &gpc_perform_, &gpc_endings_, &gpc_back_}) {
      button->SetActive(false);
      button->Reset();
    }
    cpc_root_->SetActive(false);
  } else {
    cpc_root_->SetActive(true);
    // Each row gives the hint's key, then its label and the button to show with it. Keys with no
    // hint built are passed over.
    constexpr std::pair<const char*, std::pair<const char*, const char*>> CONTENTS[] = {
        {"keywords", {"keywords", "DPF"}}, {"keywords_cancel", {"canceltip", "ABD"}},
        {"endings", {"endings", "ABL"}},   {"play", {"play", "ABU"}},
        {"link", {"link", "L1R1"}},        {"action", {"action", "SBR"}},
    };
    for (const auto& [key, content] : CONTENTS) {
      if (auto tip = cpc_console_tips_.find(key); tip != cpc_console_tips_.end()) {
        tip->second.SetContent(content.first, content.second);
        if (stage_ != STAGE_UNREAD) tip->second.SetActive(false);
      }
    }
  }
  sr_scroll_view_->SetEnabled(true);
  Refresh();
  // A read letter whose last rank has not been checked leads straight on to the level. Returning
  // here skips the fade-in, so the page is not brought up on the way.
  if (stage_ == STAGE_READ && !LiveSave().GetLastRankChecked(level_id_)) {
    Ui().StartLevel();
    return;
  }
  Hide(false, EFFECT_FADE, true);
}

// The order matters: Reset clears the previous page before the figure is loaded, and the history
// and ending index must be settled before RefreshReadMode, whose lines and music depend on the
// ending.
void StateLetter2::Refresh() {
  const std::string person = NameCode();
  stage_effects_->SetBackground(backdrop_->LoadLetterBackground(person));
  Reset();
  LoadFigure(person);

  history_ = EndingHistory::Of(level_id_, side_);
  // The saved choice is the fallback. When StatePlay holds EndingIds, the entry for this side
  // wins: on side 1 that is the second element, whatever the save says.
  std::string shown = LiveSave().GetSelectedEndingId(level_id_, side_, true);
  // The board's latest submission, when the letter is shown on its way back from it.
  if (const auto& judged = Ui().GetState<StatePlay>().EndingIds) shown = (*judged)[side_];
  selected_ending_index_ = history_.IndexOf(shown);
  RefreshReadMode();
}

void StateLetter2::RefreshReadMode() {
  backdrop_->RefreshDoodle(level_id_, side_);
  LiveSave().UpdateLevel(level_id_);
  // Cooldown is asked first, so a side that has been read still counts as STAGE_COOLDOWN while it
  // lasts, and this branch starts no music. UpdateLevel runs before the question, as it does in
  // Update.
  if (LiveSave().GetInCd(level_id_)) {
    stage_ = STAGE_COOLDOWN;
    if (reading_mode_ != MODE_DISPLAY) reading_mode_ = MODE_TEXT;
  } else if (LiveSave().GetLetterRead(level_id_, side_)) {
    stage_ = STAGE_READ;
    if (!Utility::IsGodsMail(level_id_)) PlayBGM(GetDefaultBgm(level_id_, side_, ShownEndingId()));
    // A replay under way stays a replay; just an unread letter is forced into MODE_DISPLAY.
    if (reading_mode_ != MODE_DISPLAY) reading_mode_ = MODE_TEXT;
  } else {
    stage_ = STAGE_UNREAD;
    reading_mode_ = MODE_DISPLAY;
  }
  // LoadLines and LoadCG both choose between text and performance by stage_ and reading_mode_, so
  // they cannot be moved above the branches that set them.
  LoadLines();
  LoadCG();

  if (reading_mode_ == MODE_TEXT && stage_ != STAGE_UNREAD) {
    // Mirrors the test in EnterState that goes on to the level at once: no tutorial is started
    // over a letter that is about to be left.
    if (!(stage_ == STAGE_READ && !LiveSave().GetLastRankChecked(level_id_))) {
      Tutorials().CheckEnterLetter(level_id_, side_);
    }
    for (const ContentDisplay& line : content_.DisplayLines()) {
      for (const ContentSelectable& link : line.documents_items_) {
        if (link.Target != GOSTOP) continue;
        LiveSave().UnlockDocumentsItem(link.Target);
        Data().RetestAchievements(AchievementCategory::Documents);
      }
    }
  }
  sr_scroll_view_->SetEnabled(reading_mode_ == MODE_TEXT);
  // Comes before the arrow and the buttons because both read links_: the arrow gives way to a
  // selected keyword, and the pad bar shows the keyword hint only if there are links.
  RefreshHyperlinks();
  UpdateNextArrow();
  UpdateButtonDisplay();
  backdrop_->UpdateColorTheme(NameCode());
  backdrop_->SetTitle(Data().GetTitle(level_id_, side_));
  backdrop_->TitleAnimation(reading_mode_ == MODE_DISPLAY);
}

void StateLetter2::LoadLines() {
  std::vector<std::string> ids = LetterContent::LoadContentIds(level_id_, side_);
  ids = LetterContent::ReplaceLetterContent(ids, level_id_, side_, history_, selected_ending_index_);
  // True for a first reading and for a replay of a read letter; false for a read or cooling letter
  // in MODE_TEXT.
  const bool performance = stage_ == STAGE_UNREAD || reading_mode_ == MODE_DISPLAY;
  content_.Load(ids, level_id_, NameCode(), ShownEndingId(),
                {.is_mode_display = performance, .show_red_hints = LetterContent::ShowRedHints(level_id_)});
  column_->Load(content_.DisplayLines(), performance);
  for (int i = 0; i < column_->Count(); ++i) {
    LetterLine* line = column_->At(i).letter_line.Get();
    if (!line) continue;
    // The column can hold more rows than the letter has lines. With 12 rows and 9 lines, rows 9 to
    // 11 are cleared, so that they do not keep the keywords of an earlier letter.
    if (i < static_cast<int>(content_.DisplayLines().size())) {
      line->SetDictionaryItems(content_.DisplayLines()[i]);
    } else {
      line->ClearDictionaryItems();
    }
  }
  // A performance starts from a blank page, as its lines are revealed one at a time.
  if (performance) column_->HideAllLines();
  area_y_ = 0;
  SetAreaY(0);
}

// Laid-out text waits for no pictures, so the red line is lifted at once. For a performance it is
// left alone here, and UpdateCgPrefetch lifts it when the pictures are in.
void StateLetter2::LoadCG() {
  is_loading_cg_ = false;
  if (reading_mode_ == MODE_TEXT && stage_ != STAGE_UNREAD) {
    Ui().ShowRedLine(false);
    return;
  }
  PrefetchPagePictures();
}

// Polled from Update while is_loading_cg_ is set. Reading starts only after the pictures are there
// and the red line has been told to go.
void StateLetter2::UpdateCgPrefetch() {
  if (!PagePicturesLoaded()) return;
  is_loading_cg_ = false;
  Ui().ShowRedLine(false);
  StartReadLetter();
}

void StateLetter2::OnPadLost() {
  ShowControlGroupOnComputer(*gpc_root_, *cpc_root_);
  for (Bookmark* button : {&gpc_play_, &gpc_link_red_, &gpc_link_, &gpc_perform_, &gpc_endings_, &gpc_back_}) {
    button->Reset();
  }
  RefreshHyperlinks();
  UpdateButtonDisplay();
}

void StateLetter2::Reset() {
  ResetStage();
  area_y_ = 0;
  if (Utility::UseGeneralPlatformControls()) {
    for (Bookmark* button : {&gpc_play_, &gpc_link_red_, &gpc_link_, &gpc_perform_, &gpc_endings_, &gpc_back_}) {
      button->SetActive(false);
      button->Reset();
    }
    cpc_root_->SetActive(false);
  } else if (stage_ != STAGE_UNREAD && reading_mode_ == MODE_TEXT) {
    cpc_root_->SetActive(true);
    SetConsoleButtonsActive(false);
  }
  if (rt_area_) SetAreaY(area_y_);
  if (flow_) flow_->EndAllLines();
}

// Pointer and pad reach keywords in different ways, and this keeps just one of them in force: with
// console controls the areas on the lines are off and links_ is rebuilt; otherwise links_ is
// emptied and the areas are on in text mode.
void StateLetter2::RefreshHyperlinks() {
  const bool console = Utility::UseConsolePlatformControls();
  for (int i = 0; i < column_->Count(); ++i) {
    LetterLine* line = column_->At(i).letter_line.Get();
    if (!line) continue;
    if (!console && reading_mode_ == MODE_TEXT) {
      line->EnableHyperlinkAreas();
    } else {
      line->DisableHyperlinkAreas();
    }
  }
  if (console) {
    links_->Refresh();
  } else {
    links_->Clear();
  }
}

void StateLetter2::Hide(bool hide, Effect effect, bool) {
  ReadingScreen::Hide(hide, effect, true);
  const float time = effect == EFFECT_FADE_WHEN_DONE_READING_LETTER ? FADE_TIME_WHEN_DONE_READING_LETTER
                     : effect == EFFECT_FADE                        ? FADE_TIME
                                                                    : 0;
  if (sp_next_) {
    Tweens().AddTweenAlpha(sp_next_, hide ? 0.f : 1.f, time);
    // With no fade time the alpha is also set directly, so the arrow is right at once and does not
    // wait on a tween.
    if (time == 0) sp_next_->SetAlpha(hide ? 0 : 1);
  }
}

// One of the two arrows is current and the other is switched off first, so they cannot both show.
// The current one appears on a performed page while no content is playing and no keyword is
// selected by pad.
void StateLetter2::UpdateNextArrow() {
  Skeleton* other = sp_next_ == sp_next_white_ ? sp_next_black_.Get() : sp_next_white_.Get();
  EnableNextArrow(false, other);
  Node& arrow = sp_next_->GetNode();
  if (reading_mode_ == MODE_TEXT && stage_ != STAGE_UNREAD) {
    arrow.SetAnchoredPosition(sp_next_default_);
    EnableNextArrow(false);
    return;
  }
  const bool selecting = Utility::UseConsolePlatformControls() && links_->Selected();
  if (!flow_->IsContentPlaying() && !selecting) {
    // Before the first line there is no revealed character to stand after, so the arrow uses its
    // scene position. Later it stands at the end of the last one, shifted by the offsets.
    const bool before_first = flow_->NextDisplayLine() == 0;
    arrow.SetAnchoredPosition(before_first ? sp_next_default_
                                           : Vec2{SpNextX + SP_NEXT_OFFSET_X, SpNextY + SP_NEXT_OFFSET_Y});
    // Turns the arrow white but keeps its alpha, so a fade that Hide has started is not cut short.
    sp_next_->SetColor(WHITE.WithAlpha(sp_next_->Alpha()));
    EnableNextArrow(true);
  } else {
    EnableNextArrow(false);
  }
}

void StateLetter2::Update() {
  ReadingScreen::Update();
  if (!IsActive()) return;
  stage_effects_->UpdateRenderTextures();
  if (is_loading_cg_) {
    UpdateCgPrefetch();
    // Until the pictures are loaded nothing below runs: no held directions, no reading keys and no
    // cooldown check.
    if (is_loading_cg_) return;
  }
  held_->Update(static_cast<float>(Time::Delta()));
  if (reading_mode_ == MODE_DISPLAY) {
    stage_effects_->Update();
    UpdateReadingKeys();
    if (Utility::IsMobile()) UpdateSwipe();
  }
  if (stage_ == STAGE_COOLDOWN) {
    LiveSave().UpdateLevel(level_id_);
    // The cooldown can run out while the letter is open. The stage then moves to STAGE_READ in
    // place, and the buttons and colours follow without reloading the lines.
    if (!LiveSave().GetInCd(level_id_)) {
      stage_ = STAGE_READ;
      UpdateButtonDisplay();
      backdrop_->UpdateColorTheme(NameCode());
    }
  }
  if (reading_mode_ == MODE_TEXT) UpdateTextMode();
}

float StateLetter2::LeaveState() {
  ReadingScreen::LeaveState();
  held_->Clear();
  rs_vertical_ = 0;
  handler_->Remove();
  reading_done_timer_.Cancel();
  mode_switch_timer_.Cancel();
  const int next = Ui().NextState();
  if (next == STATE_DOCUMENTS) {
    // A performance stays on screen under the documents, so it is not hidden; laid-out text is
    // faded out. Both return before the flow is stopped, which lets EnterState take the letter up
    // where it was.
    if (reading_mode_ == MODE_DISPLAY) return FADE_TIME;
    Hide(true, EFFECT_FADE, true);
    return FADE_TIME;
  }
  // The rumble and the stabs must not outlast the letter.
  stage_effects_->Calm();
  flow_->EndAllLines();
  flow_->Stop();
  backdrop_->TitleAnimation(false);
  // The judged endings outlive the letter only on the way to the board or the documents. Elsewhere
  // they are dropped, so that the next Refresh goes by the saved choice.
  if (next != STATE_PLAY) {
    Ui().GetState<StatePlay>().EndingIds.reset();
  } else if (rowcount_ > 1) {
    return 0;
  }
  Hide(true, EFFECT_FADE, true);
  return FADE_TIME;
}

void StateLetter2::LeftState() {
  ReadingScreen::LeftState();
  // The current state may or may not still be the letter when this runs, so the destination is
  // taken from whichever of the two names the other screen.
  const int next = Ui().CurrentState() == STATE_LETTER ? Ui().NextState() : Ui().CurrentState();
  if (next != STATE_PLAY && next != STATE_DOCUMENTS) stage_effects_->Unbind();
  if (next == STATE_MENULEVEL || next == STATE_STORY) {
    // What was loaded from them goes with them; nothing here may still point at it.
    stage_effects_->Reset();
    stage_effects_->SetBackground(nullptr);
    Bundles().UnloadAssetBundle(LETTER_BUNDLE, true);
    for (const std::string_view bundle : CG_BUNDLES) Bundles().UnloadAssetBundle(bundle, true);
  }
}
