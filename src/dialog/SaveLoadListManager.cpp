/*
 * Shows the save slots in a grid, and saves to or loads from the one the player confirms. Open
 * starts a routine that reads and shows the slots one after another, while the cursor can already
 * move. Pad and pointer both select through UpdateOptions and confirm through Click, which puts a
 * question to the message queue; the answer leads to ConfirmSave or ConfirmLoad. Three fields gate
 * the input: a list_item_mode_ of None stops Update, an opening status_ blocks a confirm, and
 * is_saving_ blocks both a confirm and the close. Open has no effect until Init is done.
 */
#include "dialog/SaveLoadListManager.h"

#include <cmath>

#include "dialog/MessageManager.h"
#include "dialog/StateLoadGameData.h"
#include "dialog/saveload/SaveLoadListItem.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/platform/Display.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "front/StateStart.h"
#include "input/HeldDirections.h"
#include "input/PadHandler.h"
#include "input/PointerMenu.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr std::string_view CANVAS = "CanvasSaveLoadList";
constexpr std::string_view BACKGROUND = "BaseAnchor/MenuBackground";
constexpr std::string_view ANCHOR = "BaseAnchor/MenuBackground/ItemsAnchor";
constexpr std::string_view GENERAL_CONTROLS = "BaseAnchor/GeneralPlatformControls";

// In the same order as the icons array in Init, which pairs the two by index.
constexpr std::string_view ICON_FILES[] = {"/Data/saveicon.png", "/Data/saveicon_empty.png",
                                           "/Data/saveicon_true_ending.png", "/Data/saveicon_common_ending.png"};

// The selection frame stands out a little around its cell.
constexpr Vec2 FRAME_MARGIN{13, 18};

struct GridFitting {
  Vec2 cell;
  Vec2 spacing;
};
// Above 1.95 the wide grid is used, below 1.6 the narrow one: 2400 x 1080 gives 2.22 and is wide,
// 4:3 gives 1.33 and is narrow, and 16:9 lies between.
constexpr float WIDE_ASPECT = 1.95f;
constexpr float NARROW_ASPECT = 1.6f;
constexpr GridFitting WIDE_GRID{{920, 155}, {60, 0}};
constexpr GridFitting NARROW_GRID{{800, 162}, {20, 7}};
constexpr GridFitting USUAL_GRID{{867, 162}, {60, 7}};
constexpr float REFERENCE_ASPECT = 1920.0f / 1080.0f;
constexpr float MATCH_WIDTH = 0;
constexpr float MATCH_HEIGHT = 1;
// Ten slots in two columns, and the auto-save below them.
constexpr int GRID_COLUMNS = 2;
// Five rows of two slots, and a sixth that holds only the auto-save.
constexpr int GRID_ROWS = 6;

// Softens the picture under the list into a thumbnail that hints at the moment rather than spoiling it.
// One round of the camera blur, measured on the capture itself.
constexpr float THUMBNAIL_BLUR_RADIUS = 0.3f;

// Slots 1 to 10 stand in two columns, odd on the left; the auto-save, when shown, lies below 9 and 10.
struct Move {
  int to;
  bool clicks;
};

// Gives the slot that a step leads to, or nullopt at an edge. A row is two slots, so Up and Down
// change the number by 2: 7 goes up to 5 and down to 9. From 9 or 10, Down reaches the auto-save
// only when loading, as the save list does not show it. Up from there leads to 9, whichever column
// the cursor came from. From NONE only Down moves, to slot 1.
std::optional<Move> MoveFrom(int from, PadDirection direction, bool loading) {
  const bool regular = from >= 1 && from <= DataSaver::GENERAL_GAME_DATA_COUNT;
  const bool left_column = regular && from % 2 == 1;
  switch (direction) {
    case PadDirection::LEFT:
      if (regular && !left_column) return Move{from - 1, true};
      break;
    case PadDirection::RIGHT:
      if (left_column) return Move{from + 1, true};
      break;
    case PadDirection::UP:
      if (from == AUTO_SAVE_SLOT) return Move{9, true};
      if (regular && from >= 3) return Move{from - 2, true};
      break;
    case PadDirection::DOWN:
      if (from == SaveLoadListManager::NONE) return Move{1, false};
      if (regular && from <= 8) return Move{from + 2, false};
      if (regular && loading) return Move{AUTO_SAVE_SLOT, false};
      break;
  }
  return std::nullopt;
}

std::string Common(std::string_view key) { return Localize("UI", "common", key); }

std::string NamedFor(std::string_view key, const SaveLoadListItem& item) {
  return ReplaceAll(Common(key), "[[[slot_name]]]", item.Name());
}

}  // namespace

// Confirm and cancel go straight to the manager; directions go to held, which turns them into
// steps for MoveCursor.
class ConsoleInputHandlerSaveLoadListManager : public PadHandler {
 public:
  ConsoleInputHandlerSaveLoadListManager(SaveLoadListManager& manager, HeldDirections& held)
      : PadHandler(TableFor(manager, held)) {}

 private:
  static PadTable TableFor(SaveLoadListManager& manager, HeldDirections& held) {
    using enum ConsoleInputAbstractButton;
    return {
        .presses = {{ABR, [&manager] { manager.OnButtonConfirm(); }}, {ABD, [&manager] { manager.OnButtonCancel(); }}},
        .directions = &held};
  }
};

// Members are destroyed from last to first, so their order matters: icon_files outlives the slots
// built with its pictures, and held outlives h, whose table points to it.
struct SaveLoadListManager::Parts {
  std::vector<std::unique_ptr<Texture>> icon_files;
  SaveListIcons icons;
  Ref<Canvas> canvas;
  Ref<Node> go_background_;
  Ref<Node> go_anchor_;
  Ref<GridLayout> rt_anchor_;
  // By slot number: the auto-save first.
  std::vector<std::unique_ptr<SaveLoadListItem>> slli_all_slots_;
  Ref<Node> gpc_root_;
  Ref<Text> gpc_txt_back_;
  // Whether the list files the game or takes one up: the two look alike otherwise.
  Ref<Text> heading;
  std::optional<HeldDirections> held;
  std::optional<PointerMenu> pointer;
  // Null until Init has loaded the icons; Open and CloseSaveLoadList take that as not ready.
  std::unique_ptr<ConsoleInputHandlerSaveLoadListManager> h;
  // Taken when a save list opens and kept until it closes, so that a second try after a failed
  // save still has it.
  std::optional<Picture> screenshotRT;
};

SaveLoadListManager::SaveLoadListManager() : parts_(std::make_unique<Parts>()) {}
SaveLoadListManager::~SaveLoadListManager() = default;

// Loads one icon a frame, then does the rest without a pause. So no frame passes between the
// making of h and that of the slots and the pointer, and Open needs to test only h.
Routine SaveLoadListManager::Init() {
  Parts& parts = *parts_;
  Texture** icons[] = {&parts.icons.SaveDataIcon, &parts.icons.EmptySaveDataIcon, &parts.icons.TrueSaveDataIcon,
                       &parts.icons.CommonSaveDataIcon};
  for (size_t i = 0; i < std::size(ICON_FILES); ++i) {
    const std::string path = Utility::GetStreamingAssetsPath4WWW() + std::string(ICON_FILES[i]);
    auto file = ReadFile(path);
    auto icon = file ? Texture::FromEncoded(std::string(ICON_FILES[i]), std::move(*file)) : nullptr;
    // A missing picture is logged and its icon stays null; the loop goes on with the next.
    if (!icon) LogError("SaveLoadListManager: no picture at {}", path);
    *icons[i] = icon.get();
    parts.icon_files.push_back(std::move(icon));
    co_await NextFrame{};
  }

  // Made before h, which takes a reference to it. Only a step that is not a repeat may boop, so a
  // direction held against an edge does not sound again and again.
  parts.held.emplace(held_rules::SaveList(), [this](HeldStep step) { MoveCursor(step.direction, !step.is_repeat); });
  parts.h = std::make_unique<ConsoleInputHandlerSaveLoadListManager>(*this, *parts.held);

  const Node& canvas = Scene::Current().Require(CANVAS);
  parts.canvas = &canvas.Require<Canvas>();
  parts.go_background_ = &canvas.Require(BACKGROUND);
  parts.heading = &parts.go_background_->Require<Text>("Heading");
  parts.go_background_->SetActive(false);
  parts.go_anchor_ = &canvas.Require(ANCHOR);
  parts.rt_anchor_ = &parts.go_anchor_->Require<GridLayout>();
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    // Slot 3 is the node SaveLoadListItem03. The slots are added in number order, because
    // slli_all_slots_ is indexed by slot.
    Node& node = parts.go_anchor_->Require(fmt::format("SaveLoadListItem{:02}", slot));
    auto& item = *parts.slli_all_slots_.emplace_back(std::make_unique<SaveLoadListItem>(node, slot, parts.icons));
    item.SetSelected(false);
    item.Show(false);
  }
  InitUIFitting();

  parts.gpc_root_ = &canvas.Require(GENERAL_CONTROLS);
  // Elsewhere gpc_txt_back_ stays null, which ShowControls allows for.
  if (Utility::UseGeneralPlatformControls() || Utility::IsPC()) {
    Node& back = parts.gpc_root_->Require("Back");
    back.Require<Button>().clicked.Connect(*this, [this] { CloseSaveLoadList(); });
    parts.gpc_txt_back_ = &back.Require<Text>("Image/Text");
  }
  ShowBackButton(false);

  // The count takes in the auto-save even for a save list; Click turns down a slot that is not
  // shown. Confirm has no test for messages, as Update leaves the pointer alone while one is up.
  parts.pointer.emplace(PointerMenu::Entries{
      .count = [] { return SLOT_COUNT; },
      .contains = [this](int index, Vec2 point) { return parts_->slli_all_slots_[index]->Contains(point); },
      .armed = [this] { return Selected(); },
      .arm =
          [this](int index, PointerMenu::ArmedBy cause) {
            if (cause != PointerMenu::ArmedBy::HOVER) Sound().PlayButtonClick2();
            UpdateOptions(true, index);
          },
      .disarm = [this](int index) { UpdateOptions(false, index); },
      .confirm =
          [this](int index) {
            if (!IsOpening() && !is_saving_) Click(index);
          },
  });
  options_selected_ = false;
  options_last_selected_index_ = NONE;
}

void SaveLoadListManager::InitUIFitting() {
  const float aspect = Utility::GetScreenAspect();
  // Every slot must be in view, so on any screen the whole 1920 x 1080 frame is shown, whatever lies beyond it.
  parts_->canvas->SetMatch(aspect >= REFERENCE_ASPECT ? MATCH_HEIGHT : MATCH_WIDTH);
  parts_->canvas->Fit();
  const GridFitting& fitting = aspect > WIDE_ASPECT ? WIDE_GRID : aspect < NARROW_ASPECT ? NARROW_GRID : USUAL_GRID;
  parts_->rt_anchor_->SetCellSize(fitting.cell);
  parts_->rt_anchor_->SetSpacing(fitting.spacing);
  // The anchor is exactly as large as its cells and gaps: the usual grid is 2 * 867 + 60 = 1794
  // wide and 6 * 162 + 5 * 7 = 1007 high, within the 1920 x 1080 frame.
  parts_->go_anchor_->SetSize({GRID_COLUMNS * fitting.cell.x + (GRID_COLUMNS - 1) * fitting.spacing.x,
                               GRID_ROWS * fitting.cell.y + (GRID_ROWS - 1) * fitting.spacing.y});
  for (const auto& item : parts_->slli_all_slots_)
    item->Node().Require("SelectedFrame").SetSize(fitting.cell + FRAME_MARGIN);
}

void SaveLoadListManager::ShowBackButton(bool show) { parts_->gpc_root_->SetActive(show); }

void SaveLoadListManager::OpenSaveList(SaveThumbnailMode thumbnail) { Open(SaveLoadListItemMode::Save, thumbnail); }

void SaveLoadListManager::OpenLoadList() { Open(SaveLoadListItemMode::Load, SaveThumbnailMode::Screenshot); }

void SaveLoadListManager::Open(SaveLoadListItemMode mode, SaveThumbnailMode thumbnail) {
  if (IsOpened() || !parts_->h) return;
  parts_->h->Push();
  // A PC window may have changed shape since the last fitting.
  if (Utility::IsPC()) InitUIFitting();
  // Comes before the background is switched on, or the list would be in its own thumbnail.
  if (mode == SaveLoadListItemMode::Save && thumbnail == SaveThumbnailMode::Screenshot) CaptureScreenshotRT();
  SaveThumbmail = thumbnail;
  parts_->go_background_->SetActive(true);
  for (const auto& item : parts_->slli_all_slots_) item->Show(false);
  if (mode == SaveLoadListItemMode::Save && Utility::UseGeneralPlatformControls()) ShowBackButton(false);
  // Set before the routine starts, which reads the mode to choose the slots and to fill them.
  list_item_mode_ = mode;
  if (Text* heading = parts_->heading.Get()) {
    heading->SetText(
        Common(mode == SaveLoadListItemMode::Save ? "SAVELOADLIST_HEADING_SAVE" : "SAVELOADLIST_HEADING_LOAD"));
  }
  filling_ = StartRoutine(*this, OpenListCouroutine());
}

// Asks afresh which controls apply, so it serves both a list that is opening and one that has just
// lost its pad.
void SaveLoadListManager::ShowControls() {
  if (Utility::UseConsolePlatformControls()) return parts_->pointer->StartFollowing();
  ShowBackButton(true);
  if (Text* back = parts_->gpc_txt_back_.Get()) {
    back->SetText(Common("SAVELOADLIST_GENERAL_BUTTON_BACK"));
    LocalizedText::SafeRefresh(back->GetNode().Get<LocalizedText>());
  }
  parts_->pointer->Open();
}

void SaveLoadListManager::OnPadLost() {
  if (IsOpened()) ShowControls();
}

// Each slot is read and refreshed before it is shown, so the list grows in slot order, with the
// auto-save last. The status stays Opening to the end, which blocks a confirm but neither a move
// nor a close.
Routine SaveLoadListManager::OpenListCouroutine() {
  status_ = Status::Opening;
  options_selected_ = false;
  options_last_selected_index_ = NONE;
  ShowControls();
  std::vector<int> slots;
  for (int slot = 1; slot <= DataSaver::GENERAL_GAME_DATA_COUNT; ++slot) slots.push_back(slot);
  if (list_item_mode_ == SaveLoadListItemMode::Load) slots.push_back(AUTO_SAVE_SLOT);
  for (const int slot : slots) {
    SaveLoadListItem& item = *parts_->slli_all_slots_[slot];
    auto read = SetListItemCoroutine(item, slot);
    co_await read;
    auto refresh = item.RefreshCoroutine();
    co_await refresh;
    item.Show(true);
    item.SetSelected(false);
  }
  // With a pad the cursor starts on the newest save, unless the player has moved it while the
  // slots were filling.
  if (Utility::UseConsolePlatformControls() && !options_selected_) UpdateOptions(true, LatestSlot());
  status_ = Status::Open;
}

// Reads one slot again in place, leaving the selection and the status alone. It runs as filling_,
// so a close stops it too.
Routine SaveLoadListManager::RefillSlot(int slot) {
  SaveLoadListItem& item = *parts_->slli_all_slots_[slot];
  auto read = SetListItemCoroutine(item, slot);
  co_await read;
  auto refresh = item.RefreshCoroutine();
  co_await refresh;
}

Routine SaveLoadListManager::SetListItemCoroutine(SaveLoadListItem& slli, int slot) {
  auto read = DataSaver::GetInfo(slot);
  co_await read;
  slli.Fill(list_item_mode_, std::move(read->Result()));
}

// Only slots with the status Normal count, and the auto-save never does. The comparison is strict,
// so a tie keeps the lower slot, and with no such save the answer is 1. With saves from 10:00 in
// slot 2 and 12:00 in slot 5, it is 5.
int SaveLoadListManager::LatestSlot() const {
  int latest = 1;
  SaveTime latest_time;
  for (int slot = 1; slot <= DataSaver::GENERAL_GAME_DATA_COUNT; ++slot) {
    const SaveLoadListItem& item = *parts_->slli_all_slots_[slot];
    if (item.ItemStatus() == SaveListItemStatus::Normal && item.SavedTime() > latest_time) {
      latest = slot;
      latest_time = item.SavedTime();
    }
  }
  return latest;
}

void SaveLoadListManager::Update() {
  if (list_item_mode_ == SaveLoadListItemMode::None) return;
  if (Utility::UseConsolePlatformControls()) {
    parts_->held->Update(Time::Delta());
  } else if (!Messages().IsShowingMessage()) {
    // Held back while a message is up, so that a click meant for its box does not also reach the
    // slot beneath.
    parts_->pointer->Update();
  }
}

// Keeps at most one frame lit. With slot 3 selected, (true, 4) darkens 3 and lights 4, while
// (false, 3) darkens 3 but keeps it as the last index, from which MoveCursor then goes on.
void SaveLoadListManager::UpdateOptions(bool selected, int index) {
  const auto frame = [this](int slot, bool on) {
    if (slot >= 0 && slot < SLOT_COUNT) parts_->slli_all_slots_[slot]->SetSelected(on);
  };
  if (options_selected_ == selected) {
    if (index == options_last_selected_index_) return;
    if (selected) {
      frame(options_last_selected_index_, false);
      frame(index, true);
    }
  } else {
    // Deselecting darkens the frame of the last index, not of the one given, so a close can pass
    // NONE.
    selected ? frame(index, true) : frame(options_last_selected_index_, false);
    options_selected_ = selected;
  }
  options_last_selected_index_ = index;
}

void SaveLoadListManager::MoveCursor(PadDirection direction, bool boop_when_failed) {
  const auto move = MoveFrom(options_last_selected_index_, direction, list_item_mode_ == SaveLoadListItemMode::Load);
  if (!move) {
    if (boop_when_failed) Sound().PlayBoop();
    return;
  }
  if (move->clicks) Sound().PlayButtonClick2();
  UpdateOptions(true, move->to);
}

void SaveLoadListManager::OnButtonConfirm() {
  // Drops a held direction, which could otherwise go on stepping the cursor behind the question.
  parts_->held->Clear();
  // A press reaches this through the pad handler and not through Update, so messages are tested
  // for here.
  if (Messages().IsShowingMessage() || IsOpening() || is_saving_) return;
  if (Selected() != NONE) Click(Selected());
}

void SaveLoadListManager::OnButtonCancel() {
  Sound().PlayButtonClick1();
  // Also works while the slots are still filling; during a save the close is refused.
  CloseSaveLoadList();
}

// When loading, a damaged slot brings a notice and an empty one nothing. When saving, every slot
// on show may be written, and any that is not empty, a damaged one included, asks about
// overwriting. The callbacks copy the slot number, since the answer comes after this call is over.
void SaveLoadListManager::Click(int slot) {
  SaveLoadListItem& item = *parts_->slli_all_slots_[slot];
  // A slot that is not on show may still be the last one selected.
  if (!item.IsShown()) return;
  if (list_item_mode_ == SaveLoadListItemMode::Load) {
    if (item.ItemStatus() == SaveListItemStatus::Damaged) {
      Messages().AddMessage(MessageType::Normal, Common("LOAD_SAVEDATA_FAILED"), 2);
      return;
    }
    if (item.ItemStatus() != SaveListItemStatus::Normal) return;
    Messages().AddConfirmMessage(NamedFor("SAVELOADLIST_CONFIRM_LOAD", item), [this, slot] { ConfirmLoad(slot); });
  } else if (list_item_mode_ == SaveLoadListItemMode::Save) {
    Sound().PlayButtonClick1();
    const bool empty = item.ItemStatus() == SaveListItemStatus::Empty;
    Messages().AddConfirmMessage(
        NamedFor(empty ? "SAVELOADLIST_CONFIRM_NEWDATA" : "SAVELOADLIST_CONFIRM_OVERWRITE", item),
        [this, slot] { ConfirmSave(slot); });
  }
}

// Finds the smallest size in the screen's shape that covers the thumbnail. Were the thumbnail 400
// x 300, a 1600 x 900 screen would compare 4 with 3, keep the height of 300 and take ceil(1600 *
// 300 / 900) = 534 as the width. Rounding up keeps the capture from falling short of the
// thumbnail.
void SaveLoadListManager::CaptureScreenshotRT() {
  const Vec2 screen = Display::Size();
  PictureSize size;
  if (screen.x / final_width < screen.y / final_height) {
    size = {final_width, static_cast<int>(std::ceil(screen.y * final_width / screen.x))};
  } else {
    size = {static_cast<int>(std::ceil(screen.x * final_height / screen.y)), final_height};
  }
  const Blur blur{.iterations = 1,
                  .radius = THUMBNAIL_BLUR_RADIUS,
                  .reference_size = {static_cast<float>(size.width), static_cast<float>(size.height)}};
  parts_->screenshotRT = Photograph(size, blur);
}

void SaveLoadListManager::ReleaseScreenshotRT() { parts_->screenshotRT.reset(); }

void SaveLoadListManager::ConfirmSave(int slot) {
  // The thumbnail must be in the extras before the save is written.
  if (slot != AUTO_SAVE_SLOT) SaveThumbnail();
  // Both marks are set on purpose: one that still stands after the save is how CheckSaveResult
  // recognises a failure.
  DataSaver::MarkGameDataModified();
  DataSaver::MarkSystemDataModified();
  // Raised before the call, because the callback may run inside it and lowers the flag again.
  is_saving_ = true;
  saving_slot_ = slot;
  DataSaver::SaveGameData(slot, {}, [this] { CheckSaveResult(); });
  // The system write always calls back, but a list that stayed busy could never be closed again.
  if (is_saving_) CheckSaveResult();
}

void SaveLoadListManager::SaveThumbnail() {
  ExtrasSave& extras = Save().WritableExtras();
  extras.ScreenshotType = SaveThumbmail;
  const std::optional<Picture>& capture = parts_->screenshotRT;
  // A list opened with another thumbnail mode has no capture; then only the type is recorded.
  if (!capture) return;
  Picture thumbnail(final_width, final_height);
  // Centres the capture and cuts off what sticks out: at 534 wide for a thumbnail of 400, the
  // offset is -67, so 67 columns go on either side.
  thumbnail.Blit(*capture, -(capture->Width() - final_width) / 2, -(capture->Height() - final_height) / 2);
  const std::string png = thumbnail.EncodePngRgb();
  extras.ScreenshotData.emplace(png.begin(), png.end());
}

void SaveLoadListManager::CheckSaveResult() {
  // Lowered first, because CloseSaveLoadList refuses to close while it is up.
  is_saving_ = false;
  if (DataSaver::CheckGameDataModified() || DataSaver::CheckSystemDataModified()) {
    // The system file may have been written though the slot was not, and a damaged file in the slot may have been
    // set aside: the message must say neither that nothing changed nor that the slot kept what it held.
    const bool options_kept = !DataSaver::CheckSystemDataModified();
    // Whether the slot's file was set aside and whether the system file was written give four
    // texts. If only the slot failed and nothing was set aside, the key is SAVE_FAILED_SLOT_KEPT.
    const char* key = DataSaver::SlotSetAsideByLastSave
                          ? (options_kept ? "SAVE_FAILED_SLOT_SET_ASIDE_OPTIONS_KEPT" : "SAVE_FAILED_SLOT_SET_ASIDE")
                      : options_kept ? "SAVE_FAILED_SLOT_KEPT"
                                     : "SAVE_FAILED";
    // A text made for the platform comes first; the common one stands in where there is none.
    const auto text = LocalizeWithPlatformSupport("UI", "common", key);
    Messages().AddMessage(MessageType::Normal, text.value_or(Common(key)), 2);
    // The list stays open for another try, so this slot is read again to show what it holds now.
    if (saving_slot_ != NONE) filling_ = StartRoutine(*this, RefillSlot(saving_slot_));
    return;
  }
  // Read before the close, which in the story state returns to the title and may change the
  // answer.
  const bool on_story = Ui().CurrentState() == UIManager::STATE_STORY;
  CloseSaveLoadList();
  if (!on_story) Messages().AddMessage(MessageType::Normal, Common("SAVE_OK"));
}

void SaveLoadListManager::ConfirmLoad(int slot) {
  if (!DataSaver::Check(slot)) return;
  auto* screen = static_cast<StateLoadGameData*>(Ui().GetState(UIManager::STATE_LOADGAMEDATA));
  // The slot is read before anything closes, so a failure leaves the list open under the notice.
  if (screen && screen->ReadSlot(slot)) {
    // Comes before the change of state, since closing looks at the current state to reset the
    // start screen's load button.
    CloseSaveLoadList();
    Ui().ChangeState(UIManager::STATE_LOADGAMEDATA);
  } else {
    Messages().AddMessage(MessageType::Normal, Common("LOAD_SAVEDATA_FAILED"), 2);
  }
}

void SaveLoadListManager::CloseSaveLoadList() {
  if (is_saving_ || !parts_->h) return;
  ReleaseScreenshotRT();
  // Stopped before the slots are released, or the routine could fill and show them again.
  filling_.Stop();
  // Kept before the mode is cleared: the auto-save was filled only if this was a load list, and is
  // skipped below otherwise.
  const bool was_loading = list_item_mode_ == SaveLoadListItemMode::Load;
  list_item_mode_ = SaveLoadListItemMode::None;
  status_ = Status::Closed;
  parts_->held->Clear();
  parts_->h->Remove();
  parts_->go_background_->SetActive(false);
  if (Utility::UseGeneralPlatformControls()) ShowBackButton(false);
  for (const auto& item : parts_->slli_all_slots_) {
    if (item->Slot() == AUTO_SAVE_SLOT && !was_loading) continue;
    item->Release();
    item->Show(false);
  }
  // Comes after the slots and the capture are released, so that this list no longer holds on to
  // what it showed.
  Bundles().UnloadUnusedAssets();
  // Forgets the position as well as the frame, so the next list does not start from an old slot.
  UpdateOptions(false, NONE);
  if (Ui().CurrentState() == UIManager::STATE_START) Ui().GetState<StateStart>().ResetLoadButton();
  if (Ui().CurrentState() == UIManager::STATE_STORY) Game().ReturnToTitle();
}
