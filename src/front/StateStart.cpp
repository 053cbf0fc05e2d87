/*
 * Runs the title screen: its menu, the row of share buttons, the logo and the music. Init finds
 * the nodes for the mouse and touch layout, the pad layout or both, and EnterState picks one,
 * fills it according to whether saved data exists, and dresses the screen for the chosen title
 * music. On the pad, presses come through the handler and held up or down through HeldDirections,
 * and both end in UpdateOptions or UpdateVerticalOptions, which share the two selection indexes.
 * Menu entries then run the same click handlers that serve the general layout, and these do
 * nothing during a fade.
 */
#include "front/StateStart.h"

#include "dialog/MessageManager.h"
#include "dialog/SaveLoadListManager.h"
#include "dialog/StateLoadGameData.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Os.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "extras/StateExtras.h"
#include "framework/GameConfig.h"
#include "front/TitleMarquee.h"
#include "input/HeldDirections.h"
#include "input/PadHandler.h"
#include "input/RewiredConsoleInputManager.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/CursorManager.h"
#include "services/SoundManager.h"
#include "services/TweenManager.h"
#include "services/utility/Numbers.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/utility/Widgets.h"
#include "services/widgets/ButtonBookmarkAnimation.h"
#include "shell/Game.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

// These values are the row numbers of the table in LookFor, so a new one needs a row at the
// matching place.
constexpr int TITLE_MUSIC_NEW_GAME = 0;
constexpr int TITLE_MUSIC_LETTER = 1;
constexpr int TITLE_MUSIC_STORY = 2;
constexpr int TITLE_MUSIC_WHISPER = 3;
constexpr int QUOTE_VARIANTS = 3;
constexpr float SELECTED_SCALE = 1.1f;
// The line under the name comes up as the logo's stroke settles: later with the whisper's slower logo.
constexpr float SUBTITLE_DELAY = 1.6f, SUBTITLE_DELAY_WHISPER = 2.4f, SUBTITLE_FADE = 0.8f;

struct TitleLook {
  std::string_view music;
  std::string_view quote;  // Followed by a random digit when `varied`.
  bool varied;
  std::string_view front;
  std::string_view logo_animation;
};

// By the title music chosen in the music player.
const TitleLook* LookFor(int title_music) {
  static constexpr TitleLook LOOKS[] = {
      {"LETTER", "START_QUOTE_NEW_GAME_0", false, "title_front_red", "animation1"},
      {"LETTER", "START_QUOTE_LETTER_", true, "title_front_red", "animation1"},
      {"STORY", "START_QUOTE_STORY_", true, "title_front_red", "animation1"},
      {"chains_piano", "START_QUOTE_WHISPER", false, "title_front", "animation2"},
  };
  static_assert(std::size(LOOKS) == TITLE_MUSIC_WHISPER + 1);
  // A number outside the table gives null, and EnterState then starts no title music, shows an
  // empty quote and keeps the default picture.
  return title_music >= TITLE_MUSIC_NEW_GAME && title_music <= TITLE_MUSIC_WHISPER ? &LOOKS[title_music] : nullptr;
}

struct ConsoleEntryLook {
  StateStart::Entry entry;
  std::string_view path;
  std::string_view sprite;
};

// The order must follow the values of Entry: Init stores the images by their place in this table,
// while ConsoleImage reads them by the entry's number.
constexpr ConsoleEntryLook CONSOLE_ENTRIES[] = {
    {StateStart::Entry::Start, "MainMenu/Start", "button_console_start"},
    {StateStart::Entry::Load, "MainMenu/Load", "button_console_load"},
    {StateStart::Entry::Extras, "MainMenu/Extras", "button_console_extras"},
    {StateStart::Entry::Options, "MainMenu/Options", "button_console_options"},
    {StateStart::Entry::Exit, "MainMenu/Exit", "button_console_exit"},
};

// The place in this list is the button's index, and its position in the row is one more, since
// position 0 belongs to the main menu.
constexpr std::string_view SHARE_NAMES[StateStart::SHARE_BUTTON_COUNT] = {"Facebook", "WeChat", "Weibo", "Twitter",
                                                                          "Shopping"};
constexpr std::string_view DEBUG_OBJECTS[] = {"Debug/TestAchievementMessage", "Debug/TestSteamStats",
                                              "Debug/TestSteamClearAchievement", "Debug/TestFinal"};
// The label rides on the ribbon that the bookmark animation slides.
constexpr std::string_view GENERAL_BUTTON_LABEL = "Ribbon/Image";

// Binds the pad to the screen. Left and right act once per press, from the directional pad or the
// left stick, while up and down go through the shared HeldDirections so that holding them repeats.
// Input is suspended during a fade.
class ConsoleInputHandlerStateStart : public PadHandler {
 public:
  ConsoleInputHandlerStateStart(StateStart& state, HeldDirections& held)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::DPL, [&state] { state.OnButtonPressedLeft(); }},
                                {ConsoleInputAbstractButton::LSL, [&state] { state.OnButtonPressedLeft(); }},
                                {ConsoleInputAbstractButton::DPR, [&state] { state.OnButtonPressedRight(); }},
                                {ConsoleInputAbstractButton::LSR, [&state] { state.OnButtonPressedRight(); }},
                                {ConsoleInputAbstractButton::ABR, [&state] { state.OnButtonConfirm(); }},
                                {ConsoleInputAbstractButton::ABD, [&state] { state.OnButtonCancel(); }},
                                {ConsoleInputAbstractButton::SBR,
                                 [] {
                                   if (GameConfig::Instance().DEBUG_MODE) Ui().TestVibration();
                                 }}},
                    .directions = &held,
                    .is_suspended = [&state] { return state.IsFading(); }}) {}
};

std::string UiText(std::string_view sheet, std::string_view key) {
  // A missing text falls back to its key, so the screen shows something readable instead of a
  // blank.
  return LocalizeWithPlatformSupport("UI", sheet, key).value_or(std::string(key));
}

// Queues a question with two answers. The callbacks run later, when the player chooses, so what
// they capture must last until then; leaving out the second one means that No does nothing
// further.
void AskInTwoLines(std::string content, std::function<void()> yes, std::function<void()> no = {}) {
  ::Message message;
  message.type_ = MessageType::Confirm;
  message.content_ = std::move(content);
  message.callback_ = std::move(yes);
  message.callback_no_ = std::move(no);
  message.line_count_ = 2;
  Messages().AddMessage(std::move(message));
}

// A new game takes the auto-save's place, so a game in progress that no slot holds is then gone for good.
bool OnlyTheAutoSaveHoldsAGame() {
  // True needs both halves: a game in the auto-save slot, and none in the slots after it. An empty
  // auto-save slot gives false, whatever the others hold.
  if (!DataSaver::Check(AUTO_SAVE_SLOT)) return false;
  for (int slot = AUTO_SAVE_SLOT + 1; slot < SLOT_COUNT; ++slot) {
    if (DataSaver::Check(slot)) return false;
  }
  return true;
}

Sprite* ButtonSprite(std::string_view name) {
  return Bundles().LoadAsset<Sprite>("ui-general.bundle", Utility::GetResourcePlatformPrefix() + "_buttons", name);
}

}  // namespace

StateStart::StateStart(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
StateStart::~StateStart() = default;

void StateStart::Init() {
  StateBase::Init();
  SetLevelID("Start");
  // The direction callbacks capture this, and held_ is a member, so they last no longer than the
  // screen. The handler built next takes a reference to it, which is why held_ comes first.
  held_ = std::make_unique<HeldDirections>(
      held_rules::Vertical(), [this](HeldStep step) { OnDirection(step); },
      [this](PadDirection) { return IsFading(); });
  h_ = std::make_unique<ConsoleInputHandlerStateStart>(*this, *held_);
  Find<engine::Text>("BG2/Version").SetText(std::string(Os::Version()));
  img_wechat_qrcode_ = &Find("WeChatQrCode");
  for (int i = 0; i < SHARE_BUTTON_COUNT; ++i) share_buttons_[i] = &Find<Button>(SHARE_NAMES[i]);
  OfferShareButtons();

  const bool general = Utility::UseGeneralPlatformControls();
  gpc_root_ = &Find("GeneralPlatformControls");
  cpc_root_ = &Find("ConsolePlatformControls");
  // A PC can change between mouse and pad while running, so both this block and the console one
  // run there. Elsewhere just the layout in use is looked up, and the pointers of the other stay
  // empty.
  if (general || Utility::IsPC()) {
    gpc_root_->SetActive(true);
    const auto find = [this](GeneralButton& button, std::string_view name) {
      button.rect = &gpc_root_->Require(name);
      button.bba = &button.rect->Require<ButtonBookmarkAnimation>();
      button.image = &button.rect->Require<Image>(GENERAL_BUTTON_LABEL);
    };
    find(gpc_start_, "Start");
    find(gpc_load_, "Load");
    find(gpc_extras_, "Extras");
    find(gpc_exit_, "Exit");
    gpc_exit_.rect->Require<Button>().clicked.Connect(*this, [this] { OnExitClick(); });
    // Mobile moves the buttons sideways and keeps the height the scene gave them.
    if (Utility::IsMobile()) {
      for (GeneralButton* button : {&gpc_start_, &gpc_load_, &gpc_extras_, &gpc_exit_}) {
        button->rect->SetAnchoredPosition({MOBILE_START_BUTTON_OFFSET_X, button->rect->AnchoredPosition().y});
      }
    }
  }
  if (!general || Utility::IsPC()) {
    cpc_root_->SetActive(true);
    for (int i = 0; i < static_cast<int>(std::size(CONSOLE_ENTRIES)); ++i) {
      cpc_entries_[i] = &cpc_root_->Require<Image>(CONSOLE_ENTRIES[i].path);
    }
    sp_start_frame_ = &cpc_root_->Require<Skeleton>("MainMenu/sp_start_frame");
    menu_entries_.clear();
  }
  // The roots were switched on above for the lookup; here the one not in use is hidden again. On a
  // PC, EnterState repeats the choice on each visit, as the mode may have changed meanwhile.
  if (general) {
    cpc_root_->SetActive(false);
  } else {
    gpc_root_->SetActive(false);
    if (!Utility::IsPC()) {
      for (auto& button : share_buttons_) button->GetNode().SetActive(false);
    }
  }
  sp_logo_cn_ = &Find<Skeleton>("anchor/sp_logo");
  sp_logo_jp_ = &Find<Skeleton>("anchor/sp_logo_jp");
  sp_logo_en_ = &Find<Skeleton>("anchor/sp_logo_en");
  subtitle_ = &Find<Text>("anchor/Subtitle");
  marquee_ = std::make_unique<TitleMarquee>(Find());
  img_front_ = &Find<RawImage>("Front");
  if (!GameConfig::Instance().DEBUG_MODE) {
    for (const std::string_view name : DEBUG_OBJECTS) {
      // The debug nodes may be absent from the scene, so they are looked up with Find, which can
      // give null, rather than with Require.
      if (Node* node = Find().Find(name)) node->SetActive(false);
    }
  }
  mouse_click_count_ = 0;
  Hide(true, EFFECT_NONE);
}

void StateStart::EnterState() {
  StateBase::EnterState();
  if (Utility::IsPC()) {
    // A saved joystick mode without a controller falls back to the keyboard, with a message. This
    // has to come before the layouts are chosen below, or the player could be left with a menu for
    // a pad that is not there.
    if (RewiredConsoleInputManager::GetControllerName().empty() &&
        Save().GetCurrentOperateMode() == EOperateMode::JOYSTICK) {
      Save().SetCurrentOperateMode(EOperateMode::KEYBOARD);
      Messages().AddMessage(MessageType::Normal, UiText("common", "NO_JOYSTICK_CONNECTED"));
    }
    Cursor().RecheckCustomCursor();
    cpc_root_->SetActive(!Utility::UseGeneralPlatformControls());
    gpc_root_->SetActive(Utility::UseGeneralPlatformControls());
  }
  h_->Push();
  // Starts the visit without a direction still held from the screen before, which would otherwise
  // move the selection.
  held_->Clear();
  Cursor().ShowCustomCursor(true);
  // Whatever was played before is dropped; the saved slots stay as they are.
  Save().StartNewGame();

  HideQrCode();
  // The picture for a title music without a look of its own. When there is a look, its picture
  // replaces this one further down.
  img_front_->SetTexture(Bundles().LoadAsset<Texture>(BUNDLE, "title_front_red"));
  FitFront();
  // Translated labels differ in width, so each language gives its own offset and width for the
  // frame around the selected entry.
  start_frame_xoffset_ = Utility::Parse(UiText("start", "CONSOLE_MAIN_MENU_REDFRAME_XOFFSET"));
  start_frame_widthscale_ = Utility::Parse(UiText("start", "CONSOLE_MAIN_MENU_REDFRAME_WIDTHSCALE"));
  if (Utility::UseGeneralPlatformControls()) ShowGeneralLayout();
  if (Utility::UseConsolePlatformControls()) ShowConsoleLayout();

  // No position equals -1, so the call that follows cannot return early and puts all the share
  // buttons back to their resting look.
  options_vertical_selected_index_ = -1;
  UpdateVerticalOptions(MAIN_MENU);

  const int title_music = Save().GetTitleScreenBackgroundMusic();
  ShowLogo(title_music);
  std::string quote;
  if (const TitleLook* look = LookFor(title_music)) {
    Sound().PlayMU(look->music, false, 0, 0, true);
    std::string key(look->quote);
    // For the story music a draw of 1 makes the key START_QUOTE_STORY_1. Looks that are not varied
    // carry the full key.
    if (look->varied) key += std::to_string(Random::Range(0, QUOTE_VARIANTS));
    quote = UiText("start", key);
    img_front_->SetTexture(Bundles().LoadAsset<Texture>(BUNDLE, look->front));
  }
  marquee_->ResetLanternText(quote);
  mouse_click_count_ = 0;

  if (DataSaver::BrokenSystemData) {
    Messages().AddMessage(MessageType::Normal, UiText("common", "BROKEN_SYSTEMDATA"));
    // Cleared once the message is queued, so a later visit to the title does not repeat it.
    DataSaver::BrokenSystemData = false;
  }
  Hide(false, EFFECT_FADELONG);
}

// A screen narrower or wider than the picture gets the whole of it smaller, in the corner beside the logo and the
// menu, rather than stretched.
void StateStart::FitFront() {
  Node& front = img_front_->GetNode();
  const Vec2 picture = front.Size();
  // Takes the tightest of the limits and never enlarges. A 1600x900 picture on a reference screen
  // of 1200x900 gets min(1, 0.75, 1) = 0.75, and on a larger screen it stays at 1.
  front.SetScale(std::min({1.0f, Utility::GetRefScreenW() / picture.x, Utility::GetRefScreenH() / picture.y}));
}

// Resets the ribbons and shows what can be used: Start alone without saved data, otherwise Load
// and Extras below it. It can run again on the same visit, as OnPadLost does, so it sets the whole
// layout and not just the changes.
void StateStart::ShowGeneralLayout() {
  for (GeneralButton* button : {&gpc_start_, &gpc_load_, &gpc_extras_, &gpc_exit_}) button->bba->Init();
  gpc_start_.image->SetSprite(ButtonSprite("button_general_start"));
  gpc_load_.image->SetSprite(ButtonSprite("button_general_load"));
  gpc_extras_.image->SetSprite(ButtonSprite("button_general_extras"));
  gpc_exit_.image->SetSprite(ButtonSprite("button_general_exit"));
  gpc_load_.rect->SetActive(false);
  gpc_extras_.rect->SetActive(false);
  gpc_exit_.rect->SetActive(false);
  if (!DataSaver::HasExistingData) return;
  // The scene places Load one step below Start; Extras goes a second step down.
  const Vec2 start = gpc_start_.rect->AnchoredPosition();
  // The step is measured from the scene instead of being fixed. With Start at 0 and Load at -80 it
  // is -80, so Load lands on -80 again and Extras on -160. As Load does not move, a second run
  // measures the same step.
  const float step = gpc_load_.rect->AnchoredPosition().y - start.y;
  for (int k = 1; GeneralButton * button : {&gpc_load_, &gpc_extras_}) {
    button->rect->SetActive(true);
    button->rect->SetAnchoredPosition({button->rect->AnchoredPosition().x, start.y + k++ * step});
  }
}

// Swaps the layouts in place, without entering the state again, so the music, the logo and the
// quote carry on.
void StateStart::OnPadLost() {
  cpc_root_->SetActive(false);
  gpc_root_->SetActive(true);
  ShowGeneralLayout();
}

// Builds the list of entries that the cursor walks, in screen order. Load and Extras need saved
// data, and Exit is left out on consoles. An index into menu_entries_ is therefore not an Entry
// value: without saved data, index 1 is Options.
void StateStart::ShowConsoleLayout() {
  menu_entries_ = {Entry::Start};
  if (DataSaver::HasExistingData) {
    menu_entries_.push_back(Entry::Load);
    menu_entries_.push_back(Entry::Extras);
  }
  menu_entries_.push_back(Entry::Options);
  if (!Utility::IsConsolePlatform()) menu_entries_.push_back(Entry::Exit);
  for (const ConsoleEntryLook& look : CONSOLE_ENTRIES) {
    Image& image = ConsoleImage(look.entry);
    image.SetSprite(ButtonSprite(look.sprite));
    image.GetNode().SetActive(std::ranges::find(menu_entries_, look.entry) != menu_entries_.end());
  }
  // Makes the remembered selection differ from the coming one, so that UpdateOptions does not
  // return early and the frame is really placed.
  options_selected_ = false;
  options_last_selected_index_ = -1;
  // Hiding entries shifts the others, and UpdateOptions reads their positions to place the frame,
  // so the layout is settled first.
  UpdateLayouts(*cpc_root_);
  // With saved data the cursor starts on Load at index 1, otherwise on Start at index 0. It makes
  // no sound, as the player did not move it.
  UpdateOptions(true, DataSaver::HasExistingData ? 1 : 0, true);
  EnableStartFrame(true);
}

float StateStart::LeaveState() {
  StateBase::LeaveState();
  // The pad is let go at the start of the fade, while the picture stays until LeftState.
  h_->Remove();
  held_->Clear();
  Hide(true, EFFECT_FADE);
  return FADE_TIME;
}

void StateStart::LeftState() {
  StateBase::LeftState();
  // The image lets go of its texture before the bundle that holds it is unloaded. EnterState loads
  // it again on the next visit.
  img_front_->SetTexture(nullptr);
  Bundles().UnloadAssetBundle(BUNDLE, true);
}

void StateStart::Update() {
  StateBase::Update();
  if (!IsActive()) return;
  marquee_->UpdateLanternText(static_cast<float>(Time::Delta()));
  held_->Update(static_cast<float>(Time::Delta()), IsFading());
}

bool StateStart::OnCanvasClick() {
  if (StateBase::OnCanvasClick()) return true;
  // Counts clicks that nothing else took while a PC is in joystick mode, and offers the mouse mode
  // when there are more than the limit. Moving the cursor with the pad resets the count, so a few
  // stray clicks do not bring up the question.
  if (Utility::IsPCWithJoystick() && ++mouse_click_count_ > MOUSE_CLICKS_BEFORE_ASKING) {
    mouse_click_count_ = 0;
    Messages().AddConfirmMessage(UiText("common", "MOUSE_CLICK_DETECTED"), [this] { SwitchToMouseMode(); });
  }
  return false;
}

void StateStart::OnStartClick() {
  if (IsFading()) return;
  Sound().PlayButtonClick1();
  StartGame();
}

void StateStart::StartGame() {
  Save().StartNewGame();
  // The next update of the record's countdown passes at once.
  Save().time_elapsed_ = std::numeric_limits<float>::max();
  // Shared by both ways on: called at once when there is no saved data, or handed to the question
  // as its Yes answer.
  const auto go_on = [this] {
    if (Utility::UseGeneralPlatformControls()) gpc_start_.bba->StartAnimation();
    Ui().ChangeState(STATE_DIFFICULTY);
  };
  if (!DataSaver::HasExistingData) return go_on();
  // The stronger case gets its own text: when the auto-save is the sole copy of a game, starting
  // anew would lose it.
  AskInTwoLines(UiText("start", OnlyTheAutoSaveHoldsAGame() ? "START_WARNING_AUTOSAVE_ONLY" : "START_WARNING"), go_on);
}

// With an auto-save present the player is asked about it first: Yes loads it and No opens the
// list. Without one the list opens directly.
void StateStart::OnLoadClick() {
  if (IsFading()) return;
  Sound().PlayButtonClick1();
  if (!DataSaver::Check(0)) return OpenLoadList();
  AskInTwoLines(
      UiText("common", "SAVELOADLIST_CONFIRM_AUTOLOAD"), [this] { LoadAutoSave(); }, [this] { OpenLoadList(); });
}

void StateStart::LoadAutoSave() {
  // The load screen puts the game in place and goes on to the map, as it does for a slot of the load list.
  if (!Ui().GetState<StateLoadGameData>().ReadSlot(0)) {
    // A failed read leaves the player on the title with a message. The list is closed and the
    // state changed after a successful read.
    Messages().AddMessage(MessageType::Normal, UiText("common", "LOAD_SAVEDATA_FAILED"), 2);
    return;
  }
  SaveLoadList().CloseSaveLoadList();
  Ui().ChangeState(STATE_LOADGAMEDATA);
}

void StateStart::OpenLoadList() {
  SaveLoadList().OpenLoadList();
  if (Utility::UseGeneralPlatformControls()) gpc_load_.bba->StartAnimation();
}

void StateStart::ResetLoadButton() {
  // Puts the ribbon back after OpenLoadList has slid it out. The pointer is tested because the
  // button is looked up just for layouts that have it.
  if (Utility::UseGeneralPlatformControls() && gpc_load_.bba) gpc_load_.bba->Init();
}

void StateStart::OnExtrasClick() {
  if (IsFading()) return;
  Sound().PlayButtonClick1();
  // The extras screen is told where it was opened from, and which item to start on, before the
  // state changes, so the values are in place when it is entered.
  if (auto* extras = static_cast<StateExtras*>(Ui().GetState(STATE_EXTRAS))) {
    extras->CameFromState = STATE_START;
    extras->PreSelectedIndex = 0;
  }
  if (Utility::UseGeneralPlatformControls()) gpc_extras_.bba->StartAnimation();
  Ui().ChangeState(STATE_EXTRAS);
}

void StateStart::OnOptionsClick() {
  if (IsFading()) return;
  Utility::UseGeneralPlatformControls() ? Sound().PlayButtonClick2() : Sound().PlayButtonClick1();
  Ui().ChangeState(STATE_OPTIONS);
}

// Quitting waits for the confirmation. The ribbon exists only if the general buttons were looked
// up, so its pointer is tested before it is animated.
void StateStart::OnExitClick() {
  Messages().AddConfirmMessage(UiText("start", "EXIT_CONFIRM"), [this] {
    if (gpc_exit_.bba) gpc_exit_.bba->StartAnimation();
    Os::RequestQuit();
  });
}

void StateStart::SwitchToMouseMode() {
  Save().SetCurrentOperateMode(EOperateMode::KEYBOARD);
  Ui().ChangeState(STATE_OPENING);
}

engine::Node& StateStart::ConsoleEntry(Entry entry) const { return ConsoleImage(entry).GetNode(); }
engine::Image& StateStart::ConsoleImage(Entry entry) const { return *cpc_entries_[static_cast<int>(entry)]; }

// Draws the menu selection and remembers it. The flag and the index are separate: passing false
// removes the frame and the enlargement but keeps the index, so the same entry can light up again
// later. A call that changes neither returns at once, without a sound.
void StateStart::UpdateOptions(bool selected, int index, bool silence) {
  if (selected == options_selected_ && index == options_last_selected_index_) return;
  if (selected && index >= 0) {
    if (!silence) Sound().PlayButtonClick2();
    const Vec2 entry = ConsoleEntry(menu_entries_[index]).AnchoredPosition();
    Node& frame = sp_start_frame_->GetNode();
    // The entry gives the height, while the sideways place comes from the language's offset, so
    // the frame keeps one column whatever the entry's own width.
    frame.SetAnchoredPosition({start_frame_xoffset_ + START_FRAME_OFFX, entry.y + START_FRAME_OFFY});
    frame.SetScale(Vec2{start_frame_widthscale_, 1});
  }
  options_last_selected_index_ = index;
  options_selected_ = selected;
  for (int i = 0; i < static_cast<int>(menu_entries_.size()); ++i) {
    ConsoleEntry(menu_entries_[i]).SetScale(selected && i == index ? SELECTED_SCALE : 1);
  }
  EnableStartFrame(selected);
}

void StateStart::EnableStartFrame(bool on) {
  if (sp_start_frame_) sp_start_frame_->GetNode().SetActive(on);
}

// Moves between the main menu and the share buttons. Position 2 lights share_buttons_[1], since
// the menu takes the first stop; MAIN_MENU lights none of them and gives the selection back to the
// menu.
void StateStart::UpdateVerticalOptions(int index) {
  if (index == options_vertical_selected_index_) return;
  const PointerEvent none{};
  const bool to_main_menu = index <= MAIN_MENU;
  for (int i = 0; i < SHARE_BUTTON_COUNT; ++i) {
    if (!to_main_menu && i == index - 1) {
      // The pad borrows the pointer's enter and exit, so a selected button looks as it does under
      // the mouse.
      share_buttons_[i]->OnPointerEnter(none);
    } else {
      share_buttons_[i]->OnPointerExit(none);
    }
  }
  if (!to_main_menu) Sound().PlayButtonClick2();
  if (Utility::UseConsolePlatformControls() && !menu_entries_.empty()) {
    // The last menu index is passed on unchanged, so leaving the row returns to the entry the
    // player had before.
    UpdateOptions(to_main_menu, options_last_selected_index_, false);
  }
  options_vertical_selected_index_ = index;
}

// A move of the cursor closes the QR code and shows that the pad is in use, which starts the count
// of mouse clicks over.
void StateStart::BeforeCursorMove() {
  HideQrCode();
  if (Utility::IsPCWithJoystick()) mouse_click_count_ = 0;
}

void StateStart::MoveCursorUp() {
  BeforeCursorMove();
  const int count = static_cast<int>(menu_entries_.size());
  // Goes round from the first entry to the last. The test also takes in -1, the value before
  // anything has been selected.
  UpdateOptions(true, options_last_selected_index_ <= 0 ? count - 1 : options_last_selected_index_ - 1, false);
}

void StateStart::MoveCursorDown() {
  BeforeCursorMove();
  const int count = static_cast<int>(menu_entries_.size());
  UpdateOptions(true, options_last_selected_index_ >= count - 1 ? 0 : options_last_selected_index_ + 1, false);
}

void StateStart::MoveCursorLeft() {
  BeforeCursorMove();
  // Consoles have no share row to walk along, though the move has already closed the QR code.
  if (Utility::IsConsolePlatform()) return;
  const int position = options_vertical_selected_index_;
  UpdateVerticalOptions(StepAlongRow(position, -1));
}

void StateStart::MoveCursorRight() {
  BeforeCursorMove();
  if (Utility::IsConsolePlatform()) return;
  const int position = options_vertical_selected_index_;
  UpdateVerticalOptions(StepAlongRow(position, 1));
}

void StateStart::OnDirection(const HeldStep& step) {
  // Up and down belong to the menu. While a share button is selected they do nothing, and left or
  // right leads back.
  if (!options_selected_ || menu_entries_.empty()) return;
  step.direction == PadDirection::UP ? MoveCursorUp() : MoveCursorDown();
}

void StateStart::OnButtonPressedLeft() {
  if (!IsFading()) MoveCursorLeft();
}

void StateStart::OnButtonPressedRight() {
  if (!IsFading()) MoveCursorRight();
}

void StateStart::OnButtonConfirm() {
  if (IsFading()) return;
  if (options_selected_ && options_last_selected_index_ >= 0) {
    // The entry may open a message or another screen, so a direction still held down is forgotten
    // first and does not go on moving the cursor.
    held_->Clear();
    return RunEntry(menu_entries_[options_last_selected_index_]);
  }
  if (options_vertical_selected_index_ > MAIN_MENU) RunShare(options_vertical_selected_index_);
}

void StateStart::OnButtonCancel() {
  if (!IsFading()) HideQrCode();
}

void StateStart::RunEntry(Entry entry) {
  switch (entry) {
    case Entry::Start: return OnStartClick();
    case Entry::Load: return OnLoadClick();
    case Entry::Extras: return OnExtrasClick();
    case Entry::Options: return OnOptionsClick();
    case Entry::Exit: return OnExitClick();
  }
}

// Finds the next stop in the row, skipping share buttons that are not offered and wrapping at both
// ends. With five buttons there are six stops, so a step of -1 from 0 gives (0 - 1 + 6) % 6 = 5.
// The main menu is accepted as it is, which ends the loop even if no button is offered.
int StateStart::StepAlongRow(int position, int step) const {
  const int stops = SHARE_BUTTON_COUNT + 1;
  do {
    position = (position + step + stops) % stops;
  } while (position != MAIN_MENU && !IsShareOffered(position));
  return position;
}

void StateStart::RunShare(int position) {
  switch (position) {
    case FACEBOOK: return OnFacebookClick();
    case WECHAT: return OnWeChatClick();
    case WEIBO: return OnWeiboClick();
    case TWITTER: return OnTwitterClick();
    case SHOPPING: return OnShoppingClick();
    default: return;
  }
}

// Picks the logo by the applied language: one for both Chinese tags, one for Japanese, and the
// English one for the rest, including a language without a tag. The stroke animation is played
// once, and the subtitle fades in after a delay that suits it.
void StateStart::ShowLogo(int title_music) {
  const std::string tag = Save().GetCurrentLanguage().language_tag_.value_or(LanguageTag{}).ToTagString();
  if (tag == "cmn-Hans-CN" || tag == "cmn-Hant-CN") {
    sp_logo_ = sp_logo_cn_;
  } else if (tag == "jpn-Jpan-JP") {
    sp_logo_ = sp_logo_jp_;
  } else {
    sp_logo_ = sp_logo_en_;
  }
  // Hides all three first, as the language may have changed since the last visit and left another
  // logo showing.
  DisableLogo();
  sp_logo_->GetNode().SetActive(true);
  const bool whisper = title_music == TITLE_MUSIC_WHISPER;
  sp_logo_->SetAnimation(whisper ? "animation2" : "animation1", false);
  subtitle_->SetText(UiText("start", "SUBTITLE"));
  // A fade left over from an earlier visit would go on changing the alpha, so it is removed before
  // the text is made invisible and the new fade starts.
  Tweens().RemoveTweens(subtitle_);
  Utility::SetTextAlpha(*subtitle_, 0);
  Tweens().AddTweenAlpha(subtitle_, 1, SUBTITLE_FADE, whisper ? SUBTITLE_DELAY_WHISPER : SUBTITLE_DELAY);
}

void StateStart::DisableLogo() {
  for (Skeleton* logo : {sp_logo_cn_.Get(), sp_logo_jp_.Get(), sp_logo_en_.Get()}) logo->GetNode().SetActive(false);
}

bool StateStart::IsQrCodeShown() const { return img_wechat_qrcode_->IsActive(); }

void StateStart::HideQrCode() {
  if (img_wechat_qrcode_->IsActive()) img_wechat_qrcode_->SetActive(false);
}
