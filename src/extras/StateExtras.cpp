/*
 * Runs a hub of four entries that can be picked by pad or pointer, and opens the state behind the
 * chosen one. Pad steps go through MoveSelection and the pointer through menu_; both end in
 * UpdateOptions, which stores the selection and plays its sound. Availability is read from the
 * save when the screen is entered and cached in entries_, and stepping, confirming and the pulse
 * go by that reading.
 */
#include "extras/StateExtras.h"

#include <cmath>

#include "dialog/MessageManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "extras/StateDocuments.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr float PULSE_DEPTH = 0.05f;
constexpr float PULSE_SPEED = 5;
constexpr float GREYED_LABEL_ALPHA = 0.25f;
constexpr char GREY_MATERIAL[] = "Materials/UI_Default(Grey)";

// The name finds both the button and the picture of an entry. The place of a row matters: Init
// pairs row i with entries_[i], and the switch in OnButtonConfirm uses the same numbers, so a new
// order has to be made in both.
struct EntryRow {
  const char* name;
  const char* label;
  bool (*available)();
};

// In the order of the entries on screen, which is also the order of the indices.
const EntryRow ENTRY_ROWS[] = {
    {"Musics", "MUSICS", [] { return Save().IsMusicsAvailable(); }},
    {"Album", "ALBUM", [] { return Save().IsAlbumAvailable(); }},
    {"Documents", "DOCUMENTS", [] { return Save().IsDocumentsAvailable(); }},
    {"Achievements", "ACHIEVEMENTS", [] { return true; }},
};

class ConsoleInputHandlerStateExtras : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateExtras(StateExtras& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABR, [&state] { state.OnButtonConfirm(); }},
                                {ConsoleInputAbstractButton::ABD, [&state] { state.ReturnToPreviousState(); }},
                                {ConsoleInputAbstractButton::DPL, [&state] { state.OnButtonLeft(); }},
                                {ConsoleInputAbstractButton::DPR, [&state] { state.OnButtonRight(); }},
                                {ConsoleInputAbstractButton::LSL, [&state] { state.OnButtonLeft(); }},
                                {ConsoleInputAbstractButton::LSR, [&state] { state.OnButtonRight(); }}}}) {}
};

}  // namespace

void StateExtras::Init() {
  ExtrasScreen::Init();
  UsePad<ConsoleInputHandlerStateExtras>(*this);
  for (int i = 0; i < ENTRY_COUNT; ++i) {
    entries_[i].button = &Find(std::string("CanvasChild/ButtonsArea/") + ENTRY_ROWS[i].name);
    entries_[i].picture = &Find(std::string("CanvasChild/ImagesArea/") + ENTRY_ROWS[i].name + "/Image");
  }
  back_ = AddBookmark("Back", "button_general_back");
  AddHint("Confirm", "open", "ABR");
  AddHint("Back", "back", "ABD");
  // The callbacks let the menu read and change this screen's own selection, so pad and pointer
  // share one state. The confirm callback drops its index because OnButtonConfirm acts on the
  // selected entry.
  menu_.emplace(PointerMenu::Entries{
                    .count = [] { return ENTRY_COUNT; },
                    .contains = [this](int index, Vec2 point) { return Contains(index, point); },
                    .armed = [this] { return SelectedIndex(); },
                    .arm = [this](int index, PointerMenu::ArmedBy) { UpdateOptions(true, index); },
                    .disarm = [this](int index) { UpdateOptions(false, index); },
                    .confirm = [this](int) { OnButtonConfirm(); },
                },
                PointerMenu::Style{.wait_for_move = false});
  PreSelectedIndex = NONE;
}

void StateExtras::EnterState() {
  ExtrasScreen::EnterState();
  for (int i = 0; i < ENTRY_COUNT; ++i) RefreshEntry(i);
  // Has to follow RefreshEntry, since SetButtonsEnable goes by the interactable flag set there.
  if (Utility::IsPC() || Utility::IsMobile()) SetButtonsEnable(Utility::UseGeneralPlatformControls());
  menu_->Open();
  if (PreSelectedIndex >= 0) {
    // Writing the selection directly keeps the UpdateOptions call below from playing a sound for
    // an entry named by the opener. The index is used up here, so it does not affect the next
    // visit.
    options_selected_ = true;
    options_last_selected_index_ = PreSelectedIndex;
    PreSelectedIndex = NONE;
  }
  // Needed on its own because UpdateOptions returns before its reset when the selection has not
  // changed.
  ResetImageScales();
  UpdateOptions(!Utility::IsMobile(), std::max(options_last_selected_index_, 0));
}

void StateExtras::OnPadLost() {
  ExtrasScreen::OnPadLost();
  SetButtonsEnable(true);
}

void StateExtras::RefreshEntry(int index) {
  Entry& entry = entries_[index];
  entry.available = ENTRY_ROWS[index].available();
  entry.button->Require<Button>().SetInteractable(entry.available);
  auto& label = entry.button->Require<Text>("Text");
  label.SetAlpha(entry.available ? 1 : GREYED_LABEL_ALPHA);
  label.SetText(LocalizeWithPlatformSupport("UI", "extras", ENTRY_ROWS[index].label).value_or(""));
  LocalizedText::SafeRefresh(label.GetNode().Get<LocalizedText>());
  entry.picture->Require<Image>().SetMaterial(entry.available ? nullptr : Resources::Load<Material>(GREY_MATERIAL));
}

void StateExtras::SetButtonsEnable(bool on) {
  for (Entry& entry : entries_) {
    if (!entry.button->IsActive()) continue;
    auto& button = entry.button->Require<Button>();
    // Switching off reaches only the interactable buttons; a greyed one stays enabled either way.
    button.SetEnabled(on || !button.IsInteractable());
  }
}

void StateExtras::Update() {
  ExtrasScreen::Update();
  if (!IsActive()) return;
  // The pointer is polled here, so a message over the screen must keep it away.
  if (Utility::UseGeneralPlatformControls() && !IsFading() && !Messages().IsShowingMessage()) {
    menu_->Update();
  } else {
    menu_->Open();
  }
  const int selected = SelectedIndex();
  if (selected != NONE && entries_[selected].available) {
    const auto t = static_cast<float>(Time::Now());
    // The scale swings between 0.95 and 1.05. Only the selected picture is touched, so the scales
    // are reset when the selection moves, or the old picture would keep the size it last had.
    entries_[selected].picture->SetScale(1 + PULSE_DEPTH * std::sin(PULSE_SPEED * t));
  }
}

void StateExtras::UpdateOptions(bool selected, int index) {
  // A greyed entry can be selected, as when the pointer arms it, but silently; the boop comes on
  // confirm.
  const bool sounds = selected && index >= 0 && entries_[index].available;
  if (selected == options_selected_) {
    if (index == options_last_selected_index_) return;
    if (sounds) Sound().PlayBlockPutDown();
  } else {
    if (sounds) Sound().PlayBlockPutDown();
    options_selected_ = selected;
  }
  options_last_selected_index_ = index;
  ResetImageScales();
}

void StateExtras::MoveSelection(int step) {
  if (IsFading()) return;
  int index = std::max(options_last_selected_index_, 0);
  // With nothing selected, the first press only brings back the last entry. Otherwise the added
  // ENTRY_COUNT keeps the sum from going negative: left from 0 gives (0 - 1 + 4) % 4 = 3, and
  // right from 3 gives 8 % 4 = 0.
  if (options_selected_) {
    // The achievements are always there, so the search ends.
    do {
      index = (index + step + ENTRY_COUNT) % ENTRY_COUNT;
    } while (!entries_[index].available);
  }
  UpdateOptions(true, index);
}

void StateExtras::OnButtonConfirm() {
  if (IsFading() || !options_selected_) return;
  const int index = options_last_selected_index_;
  if (!entries_[index].available) return Sound().PlayBoop();
  Sound().PlayButtonClick2();
  switch (index) {
    case 0: return GotoMusics();
    case 1: return GotoAlbum();
    case 2: return GotoDocuments();
    default: return GotoAchievements();
  }
}

void StateExtras::GotoDocuments() {
  if (IsFading()) return;
  // StateDocuments keeps its mode between entries, so without this the hub could open a single
  // document instead of the list.
  if (Ui().GetState(STATE_DOCUMENTS)) Ui().GetState<StateDocuments>().SetMode(StateDocuments::MODE_BROWSER);
  Ui().ChangeState(STATE_DOCUMENTS);
}

void StateExtras::GoTo(int state) {
  if (!IsFading()) Ui().ChangeState(state);
}

void StateExtras::ResetImageScales() {
  for (Entry& entry : entries_) entry.picture->SetScale(1);
}

bool StateExtras::Contains(int index, Vec2 point) const { return entries_[index].button->WorldRect().Contains(point); }
