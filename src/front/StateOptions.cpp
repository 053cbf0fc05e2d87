/*
 * Builds the options screen, prepares it on each entry and carries out its exits and cleanup. Init
 * binds the widgets and lists the rows; EnterState clones the stored options into temp_options_,
 * drops the rows that don't apply here and lays out the rest. OnOk writes the clone back through
 * the save's setters, except for the language, which LeftState sets once the fonts and worded
 * bundles are released. Cancel asks first, then resets the volumes and the screen. The pad handler
 * is pushed on entry and removed on leaving, and held directions are cleared at both ends.
 */
#include "front/StateOptions.h"

#include "dialog/MessageManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "front/StateVideoPlayback.h"
#include "input/HeldDirections.h"
#include "input/PadHandler.h"
#include "input/RewiredConsoleInputManager.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/CursorManager.h"
#include "services/SoundManager.h"
#include "services/utility/Names.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/widgets/ButtonBookmarkAnimation.h"
#include "shell/Game.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"
#include "text/LocalizationUtil.h"
#include "text/Localize.h"

using namespace engine;

namespace {

using enum ConsoleInputAbstractButton;

// The bundles whose pictures carry words, dropped before a new language takes over.
constexpr std::string_view WORDED_BUNDLES[] = {"ui-difficulty.bundle", "ui-general.bundle",  "ui-headers.bundle",
                                               "ui-help.bundle",       "ui-sidemenu.bundle", "ui-ranktag.bundle"};
// Paths below AREA of the headings that Init gathers into titles_. The AdjustScreen and
// ResetToDefaults rows have no entry here.
constexpr std::string_view ROW_TITLES[] = {"MusicVolume/Text", "EffectVolume/Text", "SkipTexts/Text",
                                           "Difficulty/Text",  "OperateMode/Text",  "Languages/Text",
                                           "Resolutions/Text", "iCloud/Text"};

// Ties the pad's buttons to the state's handlers and hands the directions to held. It takes the
// address of held, so Init has to create held_ before this object.
class ConsoleInputHandlerStateOptions : public PadHandler {
 public:
  ConsoleInputHandlerStateOptions(StateOptions& state, HeldDirections& held)
      : PadHandler({.presses = {{ABR, [&state] { state.OnButtonConfirm(); }},
                                {ABD, [&state] { state.OnButtonCancel(); }},
                                {ABU, [&state] { state.OnButtonApplySettings(); }},
                                {TL1, [&state] { state.OnButtonPressedTL1(); }},
                                {TR1, [&state] { state.OnButtonPressedTR1(); }}},
                    .directions = &held,
                    .is_suspended = [&state] { return state.IsFading(); }}) {}
};

// The sprite is looked up inside a sheet named after the platform, the prefix followed by
// "_buttons", so callers give the same sprite name on every platform.
Sprite* ControlSprite(std::string_view bundle, std::string_view name) {
  return Bundles().LoadAsset<Sprite>(bundle, Utility::GetResourcePlatformPrefix() + "_buttons", name);
}

// Lower-cases the tag: a tag string of "pt-BR" gives "ui-general.bundle.pt-br". Loading and
// unloading both go through here, so the two names agree.
std::string GeneralBundleOf(const LanguageTag& tag) { return "ui-general.bundle." + ToLower(tag.ToTagString()); }

}  // namespace

StateOptions::StateOptions(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
StateOptions::~StateOptions() = default;

void StateOptions::Init() {
  StateBase::Init();
  SetLevelID("");
  held_ = std::make_unique<HeldDirections>(
      held_rules::Grid(), [this](HeldStep step) { OnDirection(step); }, [this](PadDirection) { return IsFading(); });
  h_ = std::make_unique<ConsoleInputHandlerStateOptions>(*this, *held_);

  txt_tip_ = &Find<engine::Text>("CanvasChild/BG/Tip");
  txt_heading_ = &Find<engine::Text>("CanvasChild/BG/Heading");
  const bool general = Utility::UseGeneralPlatformControls();
  gpc_root_ = &Find("CanvasChild/GeneralPlatformControls");
  cpc_root_ = &Find("CanvasChild/ConsolePlatformControls");
  // A PC can change between general and console controls while the game runs, so it binds both
  // bars here and below. Elsewhere one bar is bound and the other's references stay empty, which
  // is why later code tests bba_back_, img_ok_icon_ or img_ok_text_ before using them.
  if (general || Utility::IsPC()) {
    gpc_root_->SetActive(true);
    btn_back_ = &gpc_root_->Require("ButtonBack");
    btn_ok_ = &gpc_root_->Require("ButtonOk");
    btn_cancel_ = &gpc_root_->Require("ButtonCancel");
    bba_back_ = &btn_back_->Require<ButtonBookmarkAnimation>();
    bba_ok_ = &btn_ok_->Require<ButtonBookmarkAnimation>();
    img_back_ = &btn_back_->Require<Image>("Ribbon/Image");
    img_ok_ = &btn_ok_->Require<Image>("Ribbon/Image");
    img_cancel_ = &btn_cancel_->Require<Image>("Ribbon/Image");
  }
  if (!general || Utility::IsPC()) {
    cpc_root_->SetActive(true);
    img_ok_icon_ = &cpc_root_->Require<Image>("OkIcon");
    img_ok_text_ = &cpc_root_->Require<Image>("OkText");
  }
  rt_selected_frame_ = &Find(std::string(AREA) + "SelectedFrame");
  (general ? cpc_root_ : gpc_root_)->SetActive(false);
  // The frame marks the row that the pad is on, so it goes with the console controls.
  rt_selected_frame_->SetActive(!general);

  options_block_empty_ = Resources::Load<Sprite>("ui/options/options_block_empty");
  options_block_filled_ = Resources::Load<Sprite>("ui/options/options_block_filled");
  options_button_dark_ = Resources::Load<Sprite>("ui/options/options_button_dark");
  options_button_light_ = Resources::Load<Sprite>("ui/options/options_button_light");

  // The order here is the order of selected_option_index_, and the names are the keys that
  // AvailableOptionRemove and IsRowShown search for.
  static constexpr Row ROWS[] = {
      {"MUSIC_VOLUME", "MusicVolume/Option"},   {"EFFECT_VOLUME", "EffectVolume/Option"},
      {"SKIP_TEXTS", "SkipTexts/Option"},       {"DIFFICULTY", "Difficulty/Option"},
      {"OPERATEMODE", "OperateMode/Option"},    {"LANGUAGES", "Languages/Option"},
      {"RESOLUTIONS", "Resolutions/Option"},    {"ICLOUD", "iCloud/Option"},
      {"ADJUST_SCREEN", "AdjustScreen/Option"}, {"RESET_TO_DEFAULTS", "ResetToDefaults/Option"},
  };
  // EnterState takes rows out of this list and doesn't put them back, so a row dropped on one
  // visit is still gone on the next.
  available_options_.clear();
  for (const Row& row : ROWS)
    available_options_.emplace_back(Find(std::string(AREA) + std::string(row.path)), std::string(row.name));
  selected_option_index_ = 0;
  last_selected_option_index_ = -1;

  music_ = FindVolume("MusicVolume", &StateOptions::OnMusicVolume);
  effects_ = FindVolume("EffectVolume", &StateOptions::OnEffectsVolume);
  skip_off_ = FindChoice("SkipTexts/Option/ButtonOff");
  skip_on_ = FindChoice("SkipTexts/Option/ButtonOn");
  easy_ = FindChoice("Difficulty/Option/ButtonEasy");
  very_hard_ = FindChoice("Difficulty/Option/ButtonVeryHard");
  keyboard_ = FindChoice("OperateMode/Option/ButtonKeyboard");
  joystick_ = FindChoice("OperateMode/Option/ButtonJoystick");
  prev_language_ = FindChoice("Languages/Option/PrevLanguage");
  next_language_ = FindChoice("Languages/Option/NextLanguage");
  txt_current_language_ = &Find<engine::Text>(std::string(AREA) + "Languages/Option/Language/CurrentLanguage");
  txt_new_language_native_ = &Find<engine::Text>(std::string(AREA) + "Languages/Option/Language/NewLanguageNative");
  txt_new_language_ = &Find<engine::Text>(std::string(AREA) + "Languages/Option/Language/NewLanguage");
  prev_resolution_ = FindChoice("Resolutions/Option/PrevResolution");
  next_resolution_ = FindChoice("Resolutions/Option/NextResolution");
  // Each resolution step has both a picture and a text label; ShowControls shows the picture for
  // general controls and the label for a pad.
  img_prev_resolution_ = &prev_resolution_.image->GetNode().Require<Image>("Image");
  img_next_resolution_ = &next_resolution_.image->GetNode().Require<Image>("Image");
  txt_prev_resolution_ = prev_resolution_.label;
  txt_next_resolution_ = next_resolution_.label;
  windowed_ = FindChoice("Resolutions/Option/ButtonWindowed");
  full_screen_ = FindChoice("Resolutions/Option/ButtonFullScreen");
  txt_current_resolution_ = &Find<engine::Text>(std::string(AREA) + "Resolutions/Option/Resolution/CurrentResolution");
  upload_ = FindChoice("iCloud/Option/ButtonUpload");
  download_ = FindChoice("iCloud/Option/ButtonDownload");
  adjust_ = FindChoice("AdjustScreen/Option/ButtonAdjust");
  reset_ = FindChoice("ResetToDefaults/Option/ButtonReset");
  titles_.clear();
  for (const std::string_view title : ROW_TITLES)
    titles_.emplace_back(&Find<engine::Text>(std::string(AREA) + std::string(title)));

  // With console controls the rows are worked through the pad handler, so their buttons stop
  // taking clicks. On a PC ShowControls repeats this choice whenever it runs.
  if (!general) SetButtonsEnable(false);
  InitUIFitting(-1);
  previous_state_ = -1;
  Hide(true, EFFECT_NONE);
}

// A part that the node lacks is left empty, so a choice may have no button or no label.
// SetButtonsEnable tests the button for that reason.
StateOptions::Choice StateOptions::FindChoice(std::string_view path) const {
  Node& node = Find(std::string(AREA) + std::string(path));
  return {node.Get<Image>(), node.Get<Button>(), node.Find<engine::Text>("Text")};
}

// Binds one volume row. The mute button calls the operation with 0 and block i calls it with i +
// 1, so the third block, i = 2, sets volume 3. The handler comes in as a member pointer, which
// lets music and effects share this code, and the number of blocks is taken from the scene.
StateOptions::Volume StateOptions::FindVolume(std::string_view row, void (StateOptions::*operation)(int)) {
  Node& option = Find(std::string(AREA) + std::string(row) + "/Option");
  Volume volume{&option.Require<Image>("Mute"), {}};
  option.Require<Button>("Mute").clicked.Connect(*this, [this, operation] { (this->*operation)(0); });
  Node& blocks = option.Require("Volumes");
  for (int i = 0; i < blocks.ChildCount(); ++i) {
    Node& block = blocks.Child(i);
    volume.blocks.emplace_back(&block.Require<Image>());
    // i is captured by value, because each block must keep its own number after the loop has moved
    // on.
    block.Require<Button>().clicked.Connect(*this, [this, operation, i] { (this->*operation)(i + 1); });
  }
  return volume;
}

void StateOptions::SetButtonsEnable(bool on) {
  for (const Volume* volume : {&music_, &effects_}) {
    if (volume->mute) volume->mute->GetNode().Require<Button>().SetInteractable(on);
    for (const auto& block : volume->blocks) block->GetNode().Require<Button>().SetInteractable(on);
  }
  for (const Choice* choice :
       {&skip_off_, &skip_on_, &easy_, &very_hard_, &keyboard_, &joystick_, &prev_language_, &next_language_,
        &windowed_, &full_screen_, &prev_resolution_, &next_resolution_, &adjust_, &reset_}) {
    if (choice->button) choice->button->SetInteractable(on);
  }
}

// Picks the row width from the screen's shape; a negative aspect means that the screen is measured
// now. A 4:3 screen, about 1.33, is below 1.6 and gets cells 1300 wide with a frame of 1311, while
// 16:9, about 1.78, gets 1539 and 1550. The frame is thus 11 wider than a row in both cases, and
// the heights stay as they were.
void StateOptions::InitUIFitting(float aspect) {
  if (aspect < 0) aspect = Utility::GetScreenAspect();
  constexpr float NARROW = 1.6f;
  // AREA ends in a slash for joining paths, and the slash has to go to find the area itself.
  Node& area = Find(std::string(AREA.substr(0, AREA.size() - 1)));
  if (auto* grid = area.Get<GridLayout>()) grid->SetCellSize({aspect < NARROW ? 1300.0f : 1539.0f, grid->CellSize().y});
  rt_selected_frame_->SetSize({aspect < NARROW ? 1311.0f : 1550.0f, rt_selected_frame_->Size().y});
}

void StateOptions::EnterState() {
  StateBase::EnterState();
  // Coming back from the screen adjustment must not make that state the way out, or leaving the
  // options would lead into it again. The state recorded before it is kept instead.
  if (Ui().PreviousState() != STATE_ADJUSTSCREEN) previous_state_ = Ui().PreviousState();
  ShowControls();
  if (Utility::IsPC()) {
    InitUIFitting(-1);
    Ui().GetState<StateVideoPlayback>().InitUIFitting(-1);
  }
  h_->Push();
  held_->Clear();
  // A fresh clone on each entry drops whatever edits an earlier visit left behind.
  temp_options_ = Save().GetCurrentOptionsClone();
  ReloadLanguages();
  // With one language or none there is nothing to step through.
  if (available_languages_.size() <= 1) AvailableOptionRemove("LANGUAGES");

  ReloadResolutions();
  if (available_resolutions_.empty()) {
    AvailableOptionRemove("RESOLUTIONS");
  } else {
    // Noted after the reload and before the player can edit, so that OptionsModified and
    // RestoreScreen have a starting point.
    current_resolution_ = temp_resolution_;
    current_resolution_full_screen_ = temp_resolution_full_screen_;
    screen_at_entry_ = Display::CurrentResolution();
    screen_at_entry_full_screen_ = Display::IsFullScreen();
    resolution_edited_ = false;
    const bool xbox =
        Utility::IsPCWithJoystick() && RewiredConsoleInputManager::GetControllerModelNameForPCIcons() == "XBOX";
    const bool handheld = Utility::IsPlayStationVita() || Utility::IsSwitch();
    // The labels name the shoulder buttons of the device in hand: L and R on a handheld, LB and RB
    // for an Xbox pad on a PC, L1 and R1 otherwise.
    txt_prev_resolution_->SetText(handheld ? "L" : xbox ? "LB" : "L1");
    txt_next_resolution_->SetText(handheld ? "R" : xbox ? "RB" : "R1");
  }
  if (Utility::IsConsolePlatform() || Utility::IsMobile()) AvailableOptionRemove("OPERATEMODE");
  if (!Utility::IsiOS()) AvailableOptionRemove("ICLOUD");
  if (!Utility::IsScreenAdjustable()) AvailableOptionRemove("ADJUST_SCREEN");

  SetControlPictures();
  if (img_ok_icon_) {
    // ABU is the button that the pad handler ties to OnButtonApplySettings, so the icon beside the
    // OK text shows that one. Both start out hidden.
    img_ok_icon_->SetSprite(Bundles().LoadAsset<Sprite>("ui-consoleicon.bundle", "console_buttons_icon",
                                                        Utility::GetButtonConsoleName2("ABU")));
    img_ok_icon_->GetNode().SetActive(false);
    img_ok_text_->GetNode().SetActive(false);
  }
  txt_tip_->SetText("");
  selected_option_index_ = 0;
  last_selected_option_index_ = -1;
  // Rows may just have been removed, so the layout is brought up to date before the frame is
  // placed over the first of them.
  UpdateLayouts(Find());
  UpdateSelectedFrame(false);
  Refresh();
  Hide(false, EFFECT_FADE);
}

void StateOptions::ShowControls() {
  const bool general = Utility::UseGeneralPlatformControls();
  if (Utility::IsPC()) {
    SetButtonsEnable(general);
    cpc_root_->SetActive(!general);
    rt_selected_frame_->SetActive(!general);
    gpc_root_->SetActive(general);
  }
  // Without the row its arrows and labels are hidden along with it, so there is nothing to switch.
  if (!IsRowShown("RESOLUTIONS")) return;
  img_prev_resolution_->GetNode().SetActive(general);
  img_next_resolution_->GetNode().SetActive(general);
  txt_prev_resolution_->GetNode().SetActive(!general);
  txt_next_resolution_->GetNode().SetActive(!general);
}

// The stored mode is the keyboard's now, and the edited one may not ask for a pad that is not there.
void StateOptions::OnPadLost() {
  if (temp_options_.OperateMode == EOperateMode::JOYSTICK) temp_options_.OperateMode = EOperateMode::KEYBOARD;
  ShowControls();
  SetControlPictures();
  Refresh();
}

// The button pictures carry words, so they come from the bundle of the edited language, not the
// stored one. A default tag falls back to the plain ui-general.bundle. General controls fill the
// three ribbons, and console controls fill the one OK text.
void StateOptions::SetControlPictures() {
  const std::string bundle =
      EditedTag() == LanguageTag{} ? std::string("ui-general.bundle") : GeneralBundleOf(EditedTag());
  if (Utility::UseGeneralPlatformControls() && bba_back_) {
    bba_back_->Init();
    bba_ok_->Init();
    img_back_->SetSprite(ControlSprite(bundle, "button_general_back"));
    img_ok_->SetSprite(ControlSprite(bundle, "button_general_submit"));
    img_cancel_->SetSprite(ControlSprite(bundle, "button_general_cancel"));
  } else if (img_ok_text_) {
    img_ok_text_->SetSprite(ControlSprite(bundle, "button_console_savechange"));
  }
}

// Hides the whole row, which is the parent of its Option object, and takes it off the list that
// the pad's selection indexes. A name that is already gone returns at once, so EnterState can ask
// for the same removals on each visit.
void StateOptions::AvailableOptionRemove(std::string_view name) {
  const auto row = std::ranges::find(available_options_, name, &Option::Name);
  if (row == available_options_.end()) return;
  if (Node* parent = row->T().Parent()) parent->SetActive(false);
  available_options_.erase(row);
}

bool StateOptions::IsRowShown(std::string_view name) const {
  return std::ranges::find(available_options_, name, &Option::Name) != available_options_.end();
}

// An index outside the list gives an empty name, which matches no row.
std::string StateOptions::SelectedRow() const {
  return selected_option_index_ >= 0 && selected_option_index_ < static_cast<int>(available_options_.size())
             ? available_options_[selected_option_index_].Name()
             : "";
}

float StateOptions::LeaveState() {
  StateBase::LeaveState();
  // A direction held down while leaving must not go on stepping through this screen.
  held_->Clear();
  h_->Remove();
  Hide(true, EFFECT_FADE);
  return FADE_TIME;
}

void StateOptions::LeftState() {
  StateBase::LeftState();
  txt_new_language_native_->SetText("");
  txt_new_language_->SetText("");
  // Every text that took a font of the minimal set lets go of it before the set is unloaded.
  for (const auto& text : styled_texts_) {
    if (text) text->SetFont(nullptr);
  }
  styled_texts_.clear();
  UnloadMinimalFonts();
  UnloadUIGeneralBundles();
  // The language changes after this screen has let go of its fonts and general bundles, and once
  // the worded pictures of the old language are dropped. The save to disk comes last so that it
  // takes in the new language.
  if (needSetCurrentLanguage) {
    for (const std::string_view bundle : WORDED_BUNDLES) Bundles().UnloadAssetBundle(bundle, true);
    Save().SetCurrentLanguage(temp_options_.Language);
  }
  Bundles().UnloadUnusedAssets();
  DataSaver::TrySaveSystemData();
}

// The caller's overlay choice is ignored: the base is given true in every case.
void StateOptions::Hide(bool hide, Effect effect, bool) { StateBase::Hide(hide, effect, true); }

void StateOptions::Update() {
  StateBase::Update();
  if (!IsActive()) return;
  held_->Update(static_cast<float>(Time::Delta()), IsFading());
}

// SetControlPictures may have loaded a bundle for each language that the player stepped through,
// so the whole list is walked and not just the current one. Entries without a tag have no bundle
// name and are passed over.
void StateOptions::UnloadUIGeneralBundles() {
  for (const LanguageTagEx& language : available_languages_) {
    if (language.language_tag_) Bundles().UnloadAssetBundle(GeneralBundleOf(*language.language_tag_), true);
  }
}

// Compares the clone with the live save field by field. The resolution counts only while its row
// is shown, because EnterState doesn't note a starting size without it.
bool StateOptions::OptionsModified() const {
  const OptionsSave& stored = *LiveSave().options_save_;
  return !temp_options_.Language.Equals(stored.Language) || temp_options_.MusicVolume != stored.MusicVolume ||
         temp_options_.EffectVolume != stored.EffectVolume || temp_options_.FontSize != stored.FontSize ||
         temp_options_.ReadingSpeed != stored.ReadingSpeed || temp_options_.SkipTexts != stored.SkipTexts ||
         temp_options_.Difficulty != stored.Difficulty || temp_options_.OperateMode != stored.OperateMode ||
         (IsRowShown("RESOLUTIONS") &&
          (temp_resolution_ != current_resolution_ || temp_resolution_full_screen_ != current_resolution_full_screen_));
}

// The exits.

void StateOptions::OnBack() {
  // A second press during the fade must not start another change of state; OnOk and OnCancel begin
  // with the same test.
  if (IsFading()) return;
  Sound().PlayButtonClick1();
  if (Utility::UseGeneralPlatformControls() && bba_back_) bba_back_->StartAnimation();
  ReturnToPreviousState();
}

void StateOptions::OnOk() {
  if (IsFading()) return;
  Sound().PlayButtonClick1();
  if (Utility::UseGeneralPlatformControls() && bba_ok_) bba_ok_->StartAnimation();
  // Tells LeftState to apply the language, which can't change here while the screen is still drawn
  // with the old pictures. The other options are stored at once.
  needSetCurrentLanguage = true;
  SaveData& save = Save();
  save.SetCurrentMusicVolume(temp_options_.MusicVolume);
  save.SetCurrentEffectVolume(temp_options_.EffectVolume);
  save.SetCurrentFontSize(temp_options_.FontSize);
  save.SetCurrentReadingSpeed(temp_options_.ReadingSpeed);
  save.SetCurrentSkipTexts(temp_options_.SkipTexts);
  save.SetCurrentDifficulty(temp_options_.Difficulty);
  save.SetCurrentOperateMode(temp_options_.OperateMode);
  // Comes after the operating mode is stored, so the check sees the new one.
  Cursor().RecheckCustomCursor();
  ReturnToPreviousState();
}

void StateOptions::OnCancel() {
  if (IsFading()) return;
  Sound().PlayButtonClick1();
  // Asked in the language the game speaks, which the player surely reads; its buttons answer in it too.
  Messages().AddConfirmMessage(Localize("UI", "options", "DISCARD_CHANGES_CONFIRM"), [this] { ConfirmCancel(); });
  needSetCurrentLanguage = false;
}

// Undoes what the player could already hear and see. The edited clone itself needs no undoing,
// since the next entry replaces it.
void StateOptions::ConfirmCancel() {
  Sound().ResetTempVolumes();
  RestoreScreen();
  ReturnToPreviousState();
}

// Only an edit of the resolution is undone, and to the size that the window really had.
void StateOptions::RestoreScreen() {
  if (!IsRowShown("RESOLUTIONS") || !resolution_edited_) return;
  SetResolution(screen_at_entry_, screen_at_entry_full_screen_);
  resolution_edited_ = false;
}

void StateOptions::ReturnToPreviousState() {
  // -1 means that no entry has recorded a state, and the manager then decides. Otherwise the
  // state's own record is used, since the manager's previous state may be the screen adjustment.
  if (previous_state_ == -1) return Ui().ReturnToPreviousState();
  Ui().ChangeState(previous_state_);
}
