/*
 * Shows one unlocked person at a time, with three pictures from an asset bundle beside a scrolling
 * column of rows. EnterState builds the list of persons, picks one and calls
 * RefreshProfileContents, which requests the pictures and fills the rows. Update then puts
 * finished pictures in place and reveals the row text a frame later. The current code, likeness
 * and framing size are shared state, so they must be set before the refresh methods run.
 * ShowCharacter refuses to move on while a picture is pending. LeaveState gives up pending
 * pictures, and LeftState destroys the rows and unloads the bundle.
 */
#include "extras/StateProfileContents.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "extras/profiles/ProfileContentsItem.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "services/TweenManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/utility/Widgets.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/LocalizationUtil.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr char ITEM_TEMPLATE[] = "ui/extras/ProfileContentsItem";
constexpr char SEPARATOR_TEMPLATE[] = "ui/extras/ProfileContentsSeparatorItem";
// The code of the person who is shown without a shadow and without the voice button.
constexpr char GOD[] = "ci";
// Sets both the fade-out tween and the timer behind it, so the new framing is applied just as the
// picture has vanished.
constexpr float AVATAR_OUT_TIME = 0.16f;
constexpr float BACKGROUND_FADE = 0.1f;
constexpr float OVERLAY_FADE = 0.2f;
constexpr float AVATAR_FADE = 0.5f;
constexpr float SUBTITLE_FADE = 1;
// Units per second at full stick, or 36 units in a frame of 1/60 s.
constexpr float SCROLL_SPEED = 2160;
constexpr float CONTENT_WIDTH = 1020;
// Multiplied by the fitting factor when that is negative: at -0.5 the column loses 110 and is 910
// wide.
constexpr float NARROW_WIDTH_LOSS = 220;
// Works in the same way on the overlay's scale: a factor of -0.5 gives 0.875.
constexpr float NARROW_OVERLAY_LOSS = 0.25f;
// From this aspect on the picture stands at x -330, below it at -220. A 3:2 screen (1.5) is
// therefore narrow here but not yet square.
constexpr float NARROW_ASPECT = 1.6f;
constexpr float AREA_MARGIN = 20;
constexpr float PAPER_MARGIN = 80;
// The name plate hangs from this point of the picture, under the framed likeness; the buttons to step between the
// persons flank it.
constexpr Vec2 NAME_PLATE_HOOK{0.27f, 0.707f};
constexpr float NAME_PLATE_DROP = 44;
constexpr float STEP_BUTTON_SPREAD = 200;
// On square screens the picture meets the paper, so the plate and its buttons draw in to keep clear of it.
constexpr float SQUARE_STEP_BUTTON_SPREAD = 180;
constexpr float NAME_PLATE_WIDTH = 300, SQUARE_NAME_PLATE_WIDTH = 280, SQUARE_NAME_PLATE_SHIFT = -12;
// A voice's line hangs under the name plate, over the desk and above the buttons on it, as wide as the picture's side.
constexpr float SUBTITLE_DROP = 150;
constexpr float SUBTITLE_WIDTH = 620, SQUARE_SUBTITLE_WIDTH = 440;
// On screens this square the picture's buttons draw in from the left edge.
constexpr float SQUARE_ASPECT = 1.4f;
struct PictureButtons {
  float avatar, voice, zoom;
};
constexpr PictureButtons SQUARE_BUTTONS{-630, -525, -420};
constexpr PictureButtons WIDE_BUTTONS{-710, -605, -500};

// The anchored height and the size of the avatar. Both framings keep the proportion of 1:2, so
// changing between them does not distort the picture.
struct Framing {
  float y;
  Vec2 size;
};
// By avatar size: the whole figure, or the head and shoulders.
constexpr Framing FRAMINGS[] = {{-529, {1024, 2048}}, {-3, {540, 1080}}};

// The persons whose overlay has no full-colour version.
constexpr std::string_view NO_FULL_OVERLAY[] = {"alicia", "dh", "ying", "yang", "ci", "st"};
// The overlays drawn anew for the Chinese release.
constexpr std::string_view CHINESE_OVERLAYS[] = {
    "profiles_overlay_alicia",      "profiles_overlay_alicia2b", "profiles_overlay_alicia2c", "profiles_overlay_carlos",
    "profiles_overlay_carlos_full", "profiles_overlay_jby",      "profiles_overlay_jby_full", "profiles_overlay_jz",
    "profiles_overlay_jz_full",     "profiles_overlay_jz2",      "profiles_overlay_jz2_full", "profiles_overlay_lw",
    "profiles_overlay_lw_full",     "profiles_overlay_pi",       "profiles_overlay_pi_full",  "profiles_overlay_st",
    "profiles_overlay_yang",        "profiles_overlay_zjm",      "profiles_overlay_zjm_full"};

// Tints the picture of a person whose image is not yet available, so the shape shows without its
// details.
constexpr Color SILHOUETTE{0, 0, 0, 1};
constexpr Color PLAIN{1, 1, 1, 1};

// Compares whole strings, so an overlay name must carry its variant and "_full" suffixes before it
// is looked up.
template <class List>
bool Lists(const List& list, std::string_view item) {
  return std::ranges::find(list, item) != std::end(list);
}

class ConsoleInputHandlerStateProfileContents : public PadHandler {
 public:
  // The lambdas keep a reference to the state, which therefore has to outlive this handler.
  explicit ConsoleInputHandlerStateProfileContents(StateProfileContents& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABL, [&state] { state.OnButtonAvatarSize(); }},
                                {ConsoleInputAbstractButton::ABR, [&state] { state.OnButtonConfirm(); }},
                                {ConsoleInputAbstractButton::ABD, [&state] { state.OnButtonCancel(); }},
                                {ConsoleInputAbstractButton::TL1, [&state] { state.OnButtonTriggerL1(); }},
                                {ConsoleInputAbstractButton::TR1, [&state] { state.OnButtonTriggerR1(); }}},
                    .axes = {{ConsoleInputAbstractAxis::RSY, [&state](float value) { state.OnRStickY(value); }}},
                    .directions = state.Held()}) {}
};

}  // namespace

// Defined here because the item and widget types that the header forward-declares are complete in
// this file.
StateProfileContents::~StateProfileContents() = default;

// Looks up the scene's widgets once; later entries reuse these references. The base class goes
// first, before the pad and the widgets are set up.
void StateProfileContents::Init() {
  ExtrasScreen::Init();
  UsePad<ConsoleInputHandlerStateProfileContents>(*this, &held_rules::Horizontal());
  background_ = &Find<RawImage>("CanvasChild/Background");
  avatar_ = &Find<RawImage>("CanvasChild/Avatar");
  avatar_shadow_ = &avatar_->GetNode().Require<Shadow>();
  avatar_shadow_->SetEnabled(true);
  overlay_ = &Find<RawImage>("CanvasChild/Overlay");
  area_ = &Find("CanvasChild/ProfileContentsArea");
  paper_ = &Find<Image>("CanvasChild/Paper");
  name_ = &Find<Text>("CanvasChild/Avatar/NamePlate/Name");
  contents_ = &area_->Require("Viewport/ProfileContents");
  // Rows are created under the same node that the right stick scrolls.
  anchor_ = contents_;
  subtitle_ = &Find<Text>("CanvasChild/SubtitleHelp");
  // The subtitle stays in the scene all the time and is hidden by its alpha until a voice plays.
  Utility::SetTextAlpha(*subtitle_, 0);
  avatar_button_ = &Find("General/Avatar");
  voice_button_ = &Find("General/Voice");
  zoom_button_ = &Find("General/Zoom");
  previous_ = &Find("General/Previous");
  next_ = &Find("General/Next");
  back_ = AddBookmark("Back", "button_general_back");
  zoom_avatar_hint_ = AddHint("ZoomAvatar", "zoom_avatar", "ABL");
  help_voice_hint_ = AddHint("HelpVoice", "help_voice", "ABR");
  switch_avatar_hint_ = AddHint("SwitchAvatar", "switch_avatar", "DPH");
  avatar_size_ = 0;
}

// The order matters: the person lists and the current code come first, then the likeness, since
// the pictures, rows and buttons are all chosen from them.
void StateProfileContents::EnterState() {
  ExtrasScreen::EnterState();
  InitUIFitting();
  Save().OpenProfiles();
  StoryData().RetestAchievements(AchievementCategory::Profile);
  // LeaveState clears the code, so an entry after it starts from the last person noted in the
  // save.
  if (name_code_.empty()) name_code_ = Save().GetProfilesLastNameCode();
  sorted_name_codes_.clear();
  unlocked_name_codes_.clear();
  const auto characters = StoryData().GetProfilesCharacters();
  // The order comes from GetPersonNameCodes, while the profile characters only filter it. Locked
  // persons go into the sorted list but not into the unlocked one, which name_code_index_ refers
  // to.
  for (const std::string& code : StoryData().GetPersonNameCodes()) {
    if (std::ranges::find(characters, code) == characters.end()) continue;
    sorted_name_codes_.push_back(code);
    if (Save().CheckPersonNameAvailable(code, false)) unlocked_name_codes_.push_back(code);
  }
  // A remembered person who is not in the unlocked list gives index 0, the first one known.
  const auto found = std::ranges::find(unlocked_name_codes_, name_code_);
  name_code_index_ = found == unlocked_name_codes_.end() ? 0 : static_cast<int>(found - unlocked_name_codes_.begin());
  // With nobody known the page stays empty, and Back still leads out.
  name_code_ = unlocked_name_codes_.empty() ? std::string() : unlocked_name_codes_[name_code_index_];
  // The second likeness is shown first as soon as it is unlocked.
  avatar_index_ = HasSecondAvatar() ? 1 : 0;
  RefreshProfileContents();
  avatar_->GetNode().SetScale(1);
  // UpdateAvatarRect picks the framing by this index, so it is reset to the whole figure before
  // that call.
  avatar_size_ = 0;
  UpdateAvatarRect();
  RefreshControls();
  LocalizedText::SafeRefresh(subtitle_->GetNode().Get<LocalizedText>());
}

float StateProfileContents::LeaveState() {
  const float time = ExtrasScreen::LeaveState();
  // A picture still on its way must not hold the screen: nobody is waiting for it any more.
  DropLoads();
  list_ablao_.clear();
  // Otherwise a size switch under way would start its fade-in after the screen has been left.
  h_avatar_fade_.Cancel();
  name_code_.clear();
  return time;
}

// The images let go of their textures before the bundle that supplied them is unloaded. Emptying
// both row lists makes the next entry build its rows anew, instead of reusing destroyed nodes.
void StateProfileContents::LeftState() {
  ExtrasScreen::LeftState();
  for (RawImage* image : {background_.Get(), avatar_.Get(), overlay_.Get()}) image->SetTexture(nullptr);
  for (auto& item : items_) item->GetNode().Destroy();
  for (auto& separator : separators_) separator->Destroy();
  items_.clear();
  separators_.clear();
  Bundles().UnloadAssetBundle(BUNDLE, true);
  Bundles().UnloadUnusedAssets();
}

// Derives the widths from the fitting factor, which matters only when negative. At -0.5 the column
// is 910 wide, the area 930 and the paper 990.
void StateProfileContents::InitUIFitting() {
  const float s = Utility::GetUIFittingScaleFactor();
  const float width = s < 0 ? CONTENT_WIDTH + NARROW_WIDTH_LOSS * s : CONTENT_WIDTH;
  contents_->SetWidth(width);
  // The paper and the area it frames are the column's frame, so they take its width and the picture stays in sight.
  area_->SetWidth(width + AREA_MARGIN);
  Utility::SetImageWidth(*paper_, width + PAPER_MARGIN);
  overlay_->GetNode().SetScale(s < 0 ? 1 + NARROW_OVERLAY_LOSS * s : 1);
  // The picture buttons are moved only with the general platform controls or on a PC; elsewhere
  // they stay where they are.
  if (!Utility::UseGeneralPlatformControls() && !Utility::IsPC()) return;
  const PictureButtons& at = Utility::GetScreenAspect() <= SQUARE_ASPECT ? SQUARE_BUTTONS : WIDE_BUTTONS;
  for (auto [button, x] :
       {std::pair{avatar_button_.Get(), at.avatar}, {voice_button_.Get(), at.voice}, {zoom_button_.Get(), at.zoom}}) {
    button->SetAnchoredPosition({x, button->AnchoredPosition().y});
  }
}

// Places the picture first, then whatever must follow it. On a wide screen with the whole figure,
// the hook lies at about (-565.5, -105.1), so the step buttons land at x -765.5 and -365.5, y
// -149.1, and the subtitle at y -299.1.
void StateProfileContents::UpdateAvatarRect() {
  Node& node = avatar_->GetNode();
  const Framing& framing = FRAMINGS[avatar_size_];
  node.SetAnchoredPosition({Utility::GetScreenAspect() >= NARROW_ASPECT ? -330.0f : -220.0f, framing.y});
  node.SetSize(framing.size);
  // The hook is a fraction of the picture; taking off one half makes it an offset from the centre,
  // which is then scaled by the size.
  const Vec2 plate = node.AnchoredPosition() + (NAME_PLATE_HOOK - Vec2{0.5f, 0.5f}) * framing.size;
  const bool square = Utility::GetScreenAspect() <= SQUARE_ASPECT;
  // The plate is a child of the avatar and moves along with it, so it needs just the sideways
  // shift. The step buttons and the subtitle lie outside the avatar and need the computed point.
  Node& name_plate = *name_->GetNode().Parent();
  const float shift = square ? SQUARE_NAME_PLATE_SHIFT : 0;
  name_plate.SetWidth(square ? SQUARE_NAME_PLATE_WIDTH : NAME_PLATE_WIDTH);
  name_plate.SetAnchoredPosition({shift, name_plate.AnchoredPosition().y});
  const float spread = square ? SQUARE_STEP_BUTTON_SPREAD : STEP_BUTTON_SPREAD;
  previous_->SetAnchoredPosition({plate.x + shift - spread, plate.y - NAME_PLATE_DROP});
  next_->SetAnchoredPosition({plate.x + shift + spread, plate.y - NAME_PLATE_DROP});
  Node& subtitle = subtitle_->GetNode();
  subtitle.SetWidth(square ? SQUARE_SUBTITLE_WIDTH : SUBTITLE_WIDTH);
  subtitle.SetAnchoredPosition({plate.x + shift, plate.y - NAME_PLATE_DROP - SUBTITLE_DROP});
}

// An empty code answers false without asking the save.
bool StateProfileContents::HasSecondAvatar() const {
  return !name_code_.empty() && Save().CheckProfilesAvatar2Unlocked(name_code_);
}

// Builds the asset name from the person, then the likeness, then "_full", then "_cn". For "jz"
// with the second likeness and an available image this gives "profiles_overlay_jz2_full", and in
// the Chinese release "profiles_overlay_jz2_full_cn".
std::string StateProfileContents::OverlayFor() const {
  std::string name = "profiles_overlay_" + name_code_;
  if (avatar_index_ == 1) {
    if (name_code_ == "jz") {
      name += "2";
    } else if (name_code_ == "alicia") {
      // The letter is tested first, so "2c" wins even when the ending that gives "2b" has been
      // reached too.
      name += Save().GetLetterRead(level::MAUD_PORTRAIT_CHANGES, 0)           ? "2c"
              : Save().GetRankState(level::LAMP_SIGNAL, 0, ending::BEST) == 1 ? "2b"
                                                                              : "2a";
    }
  }
  if (Save().CheckProfilesImageAvailable(name_code_) && !Lists(NO_FULL_OVERLAY, name_code_)) name += "_full";
  // Looks up the finished name, so it has to come last. "profiles_overlay_alicia2a" is not listed
  // and stays without the suffix.
  if (LocalizationUtil::IsLocalChina() && Lists(CHINESE_OVERLAYS, name)) name += "_cn";
  return name;
}

// Empties the image at once, so the former picture does not stand there while the new one is on
// its way. PlaceLoads fills it later.
void StateProfileContents::Load(RawImage& image, std::string name, float fade) {
  DropLoads(&image);
  image.SetTexture(nullptr);
  auto load = Bundles().LoadAssetAsync<Texture>(BUNDLE, name);
  // The operation is copied into this list before the original is moved into the pending entry.
  list_ablao_.push_back(load);
  pending_.push_back({&image, std::move(name), fade, std::move(load)});
}

// Without an image it drops every pending entry; with one, just the entries for that image.
void StateProfileContents::DropLoads(const RawImage* image) {
  // A newer picture for the same image supersedes one still on its way.
  std::erase_if(pending_, [image](const PendingLoad& load) { return !image || load.image.Get() == image; });
}

// When StateFlag() is 0 the pictures start transparent, and PlaceLoads fades them in once they
// arrive.
void StateProfileContents::LoadAvatarAndOverlay() {
  const bool face = Save().CheckProfilesImageAvailable(name_code_);
  Utility::SetRawImageColor(*avatar_, (face ? PLAIN : SILHOUETTE).WithAlpha(static_cast<float>(StateFlag())));
  overlay_->SetAlpha(static_cast<float>(StateFlag()));
  // With nobody known there is no asset name to ask for.
  if (name_code_.empty()) return;
  Load(*avatar_, "profiles_avatar_" + name_code_ + (avatar_index_ == 1 ? "2" : ""), AVATAR_FADE);
  overlay_name_ = OverlayFor();
  Load(*overlay_, overlay_name_, OVERLAY_FADE);
}

// Shows the current person in rows that are kept and reused. The lists grow when a person has more
// groups than there are rows, and surplus rows are hidden.
void StateProfileContents::RefreshProfileContents() {
  background_->SetAlpha(static_cast<float>(StateFlag()));
  background_->SetTexture(nullptr);
  if (!name_code_.empty())
    Load(*background_, "profiles_bg_" + StoryData().GetPersonProfileBg(name_code_), BACKGROUND_FADE);
  LoadAvatarAndOverlay();
  name_->GetNode().Parent()->SetActive(!name_code_.empty());
  if (!name_code_.empty()) name_->SetText(StoryData().GetPersonSignName(name_code_));
  profiles_groups_ = name_code_.empty() ? std::vector<std::string>{} : StoryData().GetProfilesGroups(name_code_);
  const Node& item = Resources::Load<SceneTemplate>(ITEM_TEMPLATE)->Root();
  const Node& separator = Resources::Load<SceneTemplate>(SEPARATOR_TEMPLATE)->Root();
  while (items_.size() < profiles_groups_.size()) {
    // A separator goes in before each row but the first, so separator k - 1 always stands above
    // row k. Going from three groups to five adds two of each.
    if (!items_.empty()) separators_.emplace_back(&anchor_->Instantiate(separator));
    items_.emplace_back(&anchor_->Instantiate(item).Require<ProfileContentsItem>());
  }
  for (size_t k = 0; k < items_.size(); ++k) {
    const bool used = k < profiles_groups_.size();
    items_[k]->GetNode().SetActive(used);
    if (k > 0) separators_[k - 1]->SetActive(used);
    if (!used) continue;
    items_[k]->SetItemId(Save().GetProfilesGroup(name_code_, profiles_groups_[k]));
    // The right-hand text stays invisible until Update has set the row a second time.
    Utility::SetTextAlpha(items_[k]->Right(), 0);
  }
  if (!name_code_.empty()) Save().MarkProfilesItemAsViewed(name_code_);
  // Counts the active updates to wait before the row text is set again and shown.
  needs_text_wrapping_ = 1;
}

// Stepping needs at least two unlocked persons, so the buttons for it disappear with fewer. The
// hints are refreshed only where the general controls are not in use.
void StateProfileContents::RefreshControls() {
  const bool several = unlocked_name_codes_.size() > 1;
  avatar_button_->SetActive(HasSecondAvatar());
  voice_button_->SetActive(!name_code_.empty() && name_code_ != GOD);
  previous_->SetActive(several);
  next_->SetActive(several);
  if (!Utility::UseGeneralPlatformControls()) RefreshControlsInformation();
}

void StateProfileContents::RefreshControlsInformation() {
  switch_avatar_hint_.SetActive(HasSecondAvatar());
  help_voice_hint_.SetActive(true);
  zoom_avatar_hint_.SetActive(true);
  // The first hint of the bar goes without a separator.
  zoom_avatar_hint_.SetSeparatorActive(false);
}

void StateProfileContents::Update() {
  ExtrasScreen::Update();
  if (!IsActive()) return;
  PlaceLoads();
  if (needs_text_wrapping_ > 0) {
    // Held directions are discarded during the wait for the text.
    Held()->Clear();
    if (--needs_text_wrapping_ == 0) {
      // Runs over the groups and not the rows, because there may be hidden rows left from a person
      // with more groups.
      for (size_t k = 0; k < profiles_groups_.size(); ++k) {
        items_[k]->SetItemId(Save().GetProfilesGroup(name_code_, profiles_groups_[k]));
        Utility::SetTextAlpha(items_[k]->Right(), 1);
      }
    }
  }
  if (rs_vertical_ != 0) {
    // The column's height is read right below, so the layout is brought up to date first.
    UpdateLayouts(*contents_);
    // Stays at zero when the column is shorter than the area, which keeps the clamp's bounds in
    // order and the column at the top. A column of 1500 in an area of 900 can move by 600.
    const float room = std::max(0.0f, contents_->Size().y - area_->Size().y);
    const float y =
        contents_->AnchoredPosition().y - std::clamp(rs_vertical_, -1.0f, 1.0f) * SCROLL_SPEED * Time::Delta();
    contents_->SetAnchoredPosition({contents_->AnchoredPosition().x, std::clamp(y, 0.0f, room)});
  }
}

// Puts finished pictures in place and keeps the unfinished entries. A finished load without an
// asset is removed too, so a failed picture cannot block stepping through the persons for good.
void StateProfileContents::PlaceLoads() {
  std::erase_if(pending_, [this](PendingLoad& load) {
    if (!load.load.IsDone()) return false;
    Texture* texture = load.load.GetAsset();
    if (texture) {
      load.image->SetTexture(texture);
      // The god is drawn as light and casts none.
      if (load.image == avatar_) {
        avatar_->SetEnabled(true);
        avatar_shadow_->SetEnabled(name_code_ != GOD);
      }
      if (StateFlag() == 0) Tweens().AddTweenAlpha(load.image, 1, load.fade);
    }
    return true;
  });
  std::erase_if(list_ablao_, [](const auto& load) { return load.IsDone(); });
}

bool StateProfileContents::ShowCharacter(int step) {
  if (IsFading() || IsLoading() || unlocked_name_codes_.empty()) return false;
  const int count = static_cast<int>(unlocked_name_codes_.size());
  // Adding the count keeps the index from going negative: from 0 back by one among four persons
  // gives (0 - 1 + 4) % 4 = 3.
  const int index = (name_code_index_ + step + count) % count;
  // With a single unlocked person the step leads back to the same one, which is answered by a
  // sound and no reload.
  if (unlocked_name_codes_[index] == name_code_) {
    Sound().PlayBoop();
    return false;
  }
  // A fade still running from the last person would go on changing the alpha that the refresh is
  // about to set.
  for (RawImage* image : {background_.Get(), avatar_.Get(), overlay_.Get()}) Tweens().RemoveTweens(image);
  name_code_index_ = index;
  name_code_ = unlocked_name_codes_[index];
  avatar_index_ = HasSecondAvatar() ? 1 : 0;
  // A new person's column starts at its top, wherever the last one was scrolled to.
  contents_->SetAnchoredPosition({0, 0});
  RefreshProfileContents();
  RefreshControls();
  Sound().PlayPaperSlide();
  return true;
}

// Tests the same conditions as ShowCharacter, so no click is heard for a step refused because of a
// fade or a pending picture.
void StateProfileContents::Previous() {
  if (IsFading() || IsLoading()) return;
  Sound().PlayButtonClick1();
  ShowPreviousCharacter();
}

void StateProfileContents::Next() {
  if (IsFading() || IsLoading()) return;
  Sound().PlayButtonClick1();
  ShowNextCharacter();
}

// Allowed while pictures are loading, since Load replaces the pending avatar and overlay. The
// background belongs to the person and stays.
void StateProfileContents::NextAvatar() {
  if (IsFading() || !HasSecondAvatar()) return;
  avatar_index_ = 1 - avatar_index_;
  Tweens().RemoveTweens(avatar_);
  avatar_->SetTexture(nullptr);
  overlay_->SetTexture(nullptr);
  LoadAvatarAndOverlay();
}

// Flips the size at once but leaves the rectangle alone until the fade-out ends. A second press
// during that time flips it back and restarts the timer, so one callback applies the size chosen
// last.
void StateProfileContents::SwitchAvatarSize() {
  h_avatar_fade_.Cancel();
  avatar_size_ = 1 - avatar_size_;
  Tweens().AddTweenAlpha(avatar_, 0, AVATAR_OUT_TIME, 0, Ease::EaseInCubic);
  h_avatar_fade_.Start(AVATAR_OUT_TIME, [this] { SwitchAvatarSizeCallback(); });
}

void StateProfileContents::SwitchAvatarSizeCallback() {
  UpdateAvatarRect();
  Tweens().AddTweenAlpha(avatar_, 1, AVATAR_FADE_TIME, 0, Ease::EaseOutCubic);
}

void StateProfileContents::PlayHelpVoice() {
  if (IsFading() || name_code_.empty()) return;
  std::vector<std::string> voices;
  for (const std::string& level : StoryData().GetPersonLevelIDs(name_code_)) {
    if (Save().GetLock(level)) continue;
    const std::string& voice = StoryData().GetHelpVoice(level, StoryData().GetPersonSide(level, name_code_));
    // Levels may share a voice; keeping each one once stops a shared voice from being drawn more
    // often.
    if (!voice.empty() && std::ranges::find(voices, voice) == voices.end()) voices.push_back(voice);
  }
  if (voices.empty()) return;
  const std::string& voice = voices[Random::Range(0, static_cast<int>(voices.size()))];
  const float length = Sound().PlayVoice(voice);
  // No subtitle appears when the sound manager reports no playing time.
  if (length <= 0) return;
  subtitle_->SetText(Localize("UI", "levels", "SUBTITLE_" + ToUpper(voice)));
  // Removes the fade left by an earlier voice, which would otherwise hide the new line too soon.
  // The new fade waits for the voice to end: after a voice of 3 s the line is gone at 4 s.
  Tweens().RemoveTweens(subtitle_);
  Utility::SetTextAlpha(*subtitle_, 1);
  Tweens().AddTweenAlpha(subtitle_, 0, SUBTITLE_FADE, length);
}

void StateProfileContents::OnDirection(HeldStep step) {
  // Both ways lead to the other likeness; holding does not flip it back and forth.
  if (!step.is_repeat) NextAvatar();
}

void StateProfileContents::OnButtonAvatarSize() {
  // SwitchAvatarSize does not test for a screen fade itself, so the test is made here.
  if (!IsFading()) SwitchAvatarSize();
}

void StateProfileContents::OnButtonConfirm() {
  if (!IsFading()) PlayHelpVoice();
}

// Goes back to whichever state the UI manager names as the previous one, not to a fixed screen.
void StateProfileContents::ReturnToPreviousState() { LeaveBy(back_, Ui().PreviousState()); }
