/*
 * Lets pointer and pad choose between two difficulties, both through UpdateOptions, which moves
 * the frame, swaps the tints and rebuilds the description. Input counts only in STATE_SHOWN, which
 * a timer sets once the fade in is over. Confirming closes input, plays a short animation, and
 * then stores the difficulty and opens the first story. Sprites are loaded on each entry and
 * released with their bundle once the screen has been left.
 */
#include "front/StateDifficulty.h"

#include "engine/platform/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/Const.h"
#include "input/PadHandler.h"
#include "input/PointerMenu.h"
#include "markup/LetterParser.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "services/TweenManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/utility/Widgets.h"
#include "shell/Game.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"
#include "text/InlineIcons.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr Color OPTIONS_NOT_SELECTED_TEXT = Color::FromBytes(8, 25, 45, 255);
constexpr Color OPTIONS_NOT_SELECTED_BUTTON = Color::FromBytes(8, 8, 8, 255);
constexpr float NARROW_ASPECT = 1.6f;
// Where the description and its rule sit above the choices: on screens narrower than 16:10, and on the others.
constexpr float WARNING_Y_NARROW = 336;
constexpr float SEPARATOR_Y_NARROW = 410;
constexpr float WARNING_Y = 260;
// Both layouts keep the rule 74 units above the description: 410 - 336 and 334 - 260.
constexpr float SEPARATOR_Y = 334;
constexpr float DIM_TIME = 0.1f;
// The story begins while the frame is still growing.
constexpr float FINISH_DELAY = 0.5f;
// Indexed by NORMAL (0) and VERY_HARD (1), so the order must match them; NONE (-1) must never be
// used here.
constexpr const char* WARNING_KEYS[] = {"DIFFICULTY_WARNING_NORMAL", "DIFFICULTY_WARNING_VERYHARD"};

// Has no suspend condition, so the state's own methods have to reject presses during fades.
class ConsoleInputHandlerStateDifficulty : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateDifficulty(StateDifficulty& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::DPD, [&state] { state.OnButtonDown(); }},
                                {ConsoleInputAbstractButton::DPU, [&state] { state.OnButtonUp(); }},
                                {ConsoleInputAbstractButton::LSD, [&state] { state.OnLeftStickPressedDown(); }},
                                {ConsoleInputAbstractButton::LSU, [&state] { state.OnLeftStickPressedUp(); }},
                                {ConsoleInputAbstractButton::ABR, [&state] { state.OnButtonConfirm(); }},
                                {ConsoleInputAbstractButton::ABD, [&state] { state.OnButtonCancel(); }}}}) {}
};

void SetY(Node& node, float y) { node.SetAnchoredPosition({node.AnchoredPosition().x, y}); }

}  // namespace

StateDifficulty::StateDifficulty(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
StateDifficulty::~StateDifficulty() = default;

void StateDifficulty::Init() {
  StateBase::Init();
  SetLevelID("Difficulty");
  h_ = std::make_unique<ConsoleInputHandlerStateDifficulty>(*this);
  child_transform_ = &Find("CanvasChild");
  rt_selected_frame_ = &child_transform_->Require("Card/SelectedFrame");
  rt_anchor_ = &child_transform_->Require("DifficultiesAnchor");
  rt_normal_ = &rt_anchor_->Require("Normal");
  img_normal_ = &rt_normal_->Require<Image>("Image");
  rt_very_hard_ = &rt_anchor_->Require("VeryHard");
  img_very_hard_ = &rt_very_hard_->Require<Image>("Image");
  img_separator_ = &child_transform_->Require<Image>("Separator");
  txt_warning_ = &child_transform_->Require<Text>("Warning");
  lt_warning_ = &child_transform_->Require<LocalizedText>("Warning");
  btn_quit_ = &Find<Button>("Quit");
  Game().inline_icons->SetInlineMaterialForTextWithIcon(*txt_warning_);
  btn_quit_->GetNode().SetActive(Utility::IsMobile());
  // `armed` reports NONE while nothing is selected, even though the last index is still
  // remembered. `confirm` drops its index, because ConfirmDifficulty works on
  // options_last_selected_index_; a choice therefore has to be armed before it is confirmed.
  pointer_ = std::make_unique<PointerMenu>(PointerMenu::Entries{
      .count = [] { return 2; },
      .contains = [this](int index, Vec2 point) { return Choice(index).WorldRect().Contains(point); },
      .armed = [this] { return SelectedIndex(); },
      .arm = [this](int index, PointerMenu::ArmedBy) { UpdateOptions(true, index); },
      .disarm = [this](int index) { UpdateOptions(false, index); },
      .confirm = [this](int) { ConfirmDifficulty(); },
  });
  InitUIFitting();
  Hide(true, EFFECT_NONE);
}

void StateDifficulty::InitUIFitting() {
  // 4:3 (1.33) counts as narrow, 16:9 (1.78) does not, and exactly 1.6 takes the wide layout.
  const bool narrow = Utility::GetScreenAspect() < NARROW_ASPECT;
  SetY(txt_warning_->GetNode(), narrow ? WARNING_Y_NARROW : WARNING_Y);
  SetY(img_separator_->GetNode(), narrow ? SEPARATOR_Y_NARROW : SEPARATOR_Y);
  // A screen wider than the frame shows less of its height: the page shrinks with it, so its heading stays on screen.
  child_transform_->SetScale(std::min(1.0f, Utility::GetRefScreenH() / static_cast<float>(CONST::REF_SCREEN_H)));
}

void StateDifficulty::EnterState() {
  StateBase::EnterState();
  // A PC window can change size between visits, so the fit from Init may no longer hold.
  if (Utility::IsPC()) InitUIFitting();
  h_->Push();
  // Needed on every entry, since LeftState clears the sprites and unloads the bundle.
  img_separator_->SetSprite(Bundles().LoadAsset<Sprite>(BUNDLE, "separator"));
  img_normal_->SetSprite(Bundles().LoadAsset<Sprite>(BUNDLE, "normal"));
  img_normal_->SetColor(WHITE);
  img_very_hard_->SetSprite(Bundles().LoadAsset<Sprite>(BUNDLE, "very_hard"));
  img_very_hard_->SetColor(OPTIONS_NOT_SELECTED_TEXT);

  // A phone has no pointer resting anywhere, so nothing is chosen until it is touched.
  options_selected_ = !Utility::IsMobile();
  options_last_selected_index_ = Utility::IsMobile() ? NONE : NORMAL;
  pointer_->Open();
  if (!rt_normal_->WorldRect().Contains(Input::MousePosition())) pointer_->StartFollowing();

  difficulty_state_ = STATE_APPEARING;
  // ConfirmDifficulty reuses this timer. The two uses cannot overlap, because confirming requires
  // STATE_SHOWN, which is set only when this one fires.
  timer_.Start(FADE_TIME, [this] { difficulty_state_ = STATE_SHOWN; });
  // On a phone too, Normal's description and frame are shown although SelectedIndex() is NONE;
  // ShowWarning needs a real index.
  ShowWarning(NORMAL);
  rt_selected_frame_->SetActive(true);
  // Undoes the growth to SEPARATOR_MAX_HEIGHT left by an earlier confirm.
  Utility::SetImageHeight(rt_selected_frame_->Require<Image>(), SEPARATOR_DEFAULT_HEIGHT);
  // The same formula as in ShowChoice: with an anchor 300 high and a choice at -80, the frame goes
  // to 150 - 80 = 70.
  SetY(*rt_selected_frame_, rt_anchor_->Size().y / 2 + rt_normal_->AnchoredPosition().y);
  // A LETTER track that is already current plays on instead of starting over.
  if (Sound().CurMUName() != "LETTER") Sound().PlayMU("LETTER", false, 0, 0, true);
  Hide(false, EFFECT_FADE);
}

float StateDifficulty::LeaveState() {
  StateBase::LeaveState();
  h_->Remove();
  Hide(true, EFFECT_FADELONGER);
  return FADELONGER_TIME;
}

void StateDifficulty::LeftState() {
  StateBase::LeftState();
  // Neither pending callback may run once the screen is gone: one would mark it as shown, the
  // other would start the story.
  timer_.Cancel();
  // The images let go of their sprites before the bundle that holds them is unloaded. LeaveState
  // is too early for this, as its fade still draws them.
  img_separator_->SetSprite(nullptr);
  img_normal_->SetSprite(nullptr);
  img_very_hard_->SetSprite(nullptr);
  Bundles().UnloadAssetBundle(BUNDLE, true);
  Bundles().UnloadUnusedAssets();
}

void StateDifficulty::Update() {
  StateBase::Update();
  if (!IsActive()) return;
  // The other branch also runs after a confirm, in STATE_DISAPPEARING, so the pointer can no
  // longer change the choice while the frame grows.
  if (difficulty_state_ == STATE_SHOWN) {
    pointer_->Update();
    if (Input::KeyHeld(Key::Escape) && !IsFading()) OnQuit();
  } else {
    // Keeps the pointer's last position, so that a mouse resting still at the end of the fade counts as unmoved.
    pointer_->Open();
    if (!rt_normal_->WorldRect().Contains(Input::MousePosition())) pointer_->StartFollowing();
  }
}

void StateDifficulty::OnQuit() {
  // Ignores requests to quit both during the fade in and after a choice has been confirmed.
  if (difficulty_state_ != STATE_SHOWN) return;
  Ui().ChangeState(STATE_START);
}

void StateDifficulty::PadSelect(int index) {
  if (difficulty_state_ != STATE_SHOWN || IsFading()) return;
  UpdateOptions(true, index);
}

void StateDifficulty::OnButtonConfirm() {
  if (difficulty_state_ != STATE_SHOWN || IsFading()) return;
  // On a phone nothing is selected at first, so a confirm press does nothing until a choice is
  // armed.
  if (options_selected_ && options_last_selected_index_ >= 0) ConfirmDifficulty();
}

void StateDifficulty::OnButtonCancel() {
  if (difficulty_state_ != STATE_SHOWN || IsFading()) return;
  Ui().ChangeState(STATE_START);
}

// Any index but VERY_HARD, NONE included, falls back to Normal.
Node& StateDifficulty::Choice(int index) const { return index == VERY_HARD ? *rt_very_hard_ : *rt_normal_; }
Image& StateDifficulty::ChoiceImage(int index) const { return index == VERY_HARD ? *img_very_hard_ : *img_normal_; }

// Acts on changes only. Arming the current choice again does nothing; moving from Normal to Very
// hard plays the click and redraws. Disarming redraws nothing, so the last choice stays lit, and
// arming that same choice afterwards redraws it without a click. The index is stored even when
// disarming, which is how that last case is recognised.
void StateDifficulty::UpdateOptions(bool selected, int index) {
  if (selected == options_selected_) {
    if (index != options_last_selected_index_ && selected) {
      Sound().PlayButtonClick2();
      ShowChoice(index);
    }
  } else if (selected) {
    if (index != options_last_selected_index_) Sound().PlayButtonClick2();
    ShowChoice(index);
  }
  options_selected_ = selected;
  options_last_selected_index_ = index;
}

// Expects NORMAL or VERY_HARD, never NONE, as the index also picks the description and the other
// image.
void StateDifficulty::ShowChoice(int index) {
  SetY(*rt_selected_frame_, rt_anchor_->Size().y / 2 + Choice(index).AnchoredPosition().y);
  ChoiceImage(index).SetColor(WHITE);
  ShowWarning(index);
  // `1 - index` names the other choice only while there are exactly two, numbered 0 and 1.
  ChoiceImage(1 - index).SetColor(OPTIONS_NOT_SELECTED_TEXT);
}

void StateDifficulty::ShowWarning(int index) {
  // A missing translation gives an empty description instead of an error.
  const std::string source = LocalizeWithPlatformSupport("UI", "difficulty", WARNING_KEYS[index]).value_or("");
  const auto lines =
      Utility::ParseLetterContent(source, MarkupOptions{.show_red_hints = true, .show_other_colors = true});
  std::string text;
  for (const ContentDisplay& line : lines) {
    // Tests the text so far, not the line number: "a", "", "b" keeps its blank line, but blank
    // lines at the start add nothing.
    if (!text.empty()) text += '\n';
    text += line.content_->OriginalText();
  }
  txt_warning_->SetText(text);
  lt_warning_->Refresh();
  Game().inline_icons->RefreshInlineMaterialForTextWithIcon();
  // Comes last, because the layout depends on the final text.
  UpdateLayouts(Find());
}

void StateDifficulty::ConfirmDifficulty() {
  Sound().PlayButtonClick1();
  // Set at once, so that pad, pointer and quit are all refused until the timer fires and a second
  // confirm cannot restart it.
  difficulty_state_ = STATE_DISAPPEARING;
  Tweens().AddTweenSize(rt_selected_frame_, {rt_selected_frame_->Size().x, SEPARATOR_MAX_HEIGHT}, SCALEUP_DURATION);
  // The choice that was not taken fades to near black.
  const int other = options_last_selected_index_ == VERY_HARD ? NORMAL : VERY_HARD;
  Tweens().AddTweenColor(ChoiceImage(other), OPTIONS_NOT_SELECTED_BUTTON, {}, DIM_TIME);
  timer_.Start(FINISH_DELAY, [this] { FinishDifficulty(); });
}

void StateDifficulty::FinishDifficulty() {
  // Normal is stored as EDifficulty::EASY. The save is updated before the story is requested, so
  // the story starts under the new difficulty.
  Save().SetCurrentDifficulty(DifficultyOf(options_last_selected_index_));
  Ui().ReadStory(std::string(FIRST_STORY), {}, false);
  Ui().ChangeState(STATE_STORY);
}
