// The options' rows: what each change does to the edited copy, the language and resolution lists, and the redraw.
#include "dialog/MessageManager.h"
#include "engine/core/Strings.h"
#include "engine/font/Font.h"
#include "engine/platform/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "front/StateOptions.h"
#include "front/StateVideoPlayback.h"
#include "input/RewiredConsoleInputManager.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "services/utility/Names.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/utility/Widgets.h"
#include "shell/Game.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"
#include "text/FontTable.h"
#include "text/LocalizationUtil.h"
#include "text/Localize.h"
#include "text/TextSettings.h"

using namespace engine;

namespace {

// This name also serves as the loaded mark: InitializeMinimalFont compares the stored name with it
// to tell whether the fonts are in place.
constexpr std::string_view MINIMAL_FONTS_BUNDLE = "fonts-minimal.bundle";
// The fonts that MinimalFont can find. A font key named by the localized FONT table but absent
// from this list gives no font, and the text then keeps the one it has.
constexpr std::string_view MINIMAL_FONT_KEYS[] = {
    "NOTO_SANS_CJK_CN_REGULAR_MINIMAL",
    "NOTO_SANS_CJK_CN_MEDIUM_MINIMAL",
    "NOTO_SANS_CJK_TC_REGULAR_MINIMAL",
    "NOTO_SANS_CJK_TC_MEDIUM_MINIMAL",
    "HEISEIMARU_MINIMAL",
    "GENEILATEGO_MINIMAL",
    "ALEGREYASANSSC_MEDIUM_MINIMAL",
    "ALEGREYASERIF_BOLD_MINIMAL",
    "EXO2_MEDIUM_MINIMAL",
};
constexpr Vec2 FRAME_OFFSET{-3, 0};
constexpr Color USER_LANGUAGE_COLOR = Color::FromBytes(255, 221, 0);
// Volumes are edited as whole steps and handed to the sound as a fraction of this number, so 0
// gives 0 and MAX_VOLUME gives 1.
constexpr float VOLUME_STEPS = StateOptions::MAX_VOLUME;

// The first language is the one the name is written in, the second is the one being named. The
// second one's tag string is the lookup key.
std::string LanguageName(const LanguageTag& in, const LanguageTag& named) {
  return Localize(in, "BASICDATA", "language_variant", named.ToTagString());
}

}  // namespace

// The common path of the plain two-way and list rows: nothing during a fade, otherwise click,
// write, redraw. The reference must point into temp_options_, because Refresh draws from that copy
// and compares it to decide whether there are changes to apply.
template <class Value>
void StateOptions::SetValue(Value& edited, Value value) {
  if (IsFading()) return;
  Sound().PlayButtonClick2();
  edited = value;
  Refresh();
}

// Takes the new level itself, not a step, and does not clamp it, so the caller must stay within 0
// and MAX_VOLUME. It does not go through SetValue because the sound has to follow the edit at
// once.
void StateOptions::OnMusicVolume(int volume) {
  if (IsFading()) return;
  // This is a temporary level, heard before anything is applied. ConfirmAdjustScreen takes it back
  // with ResetTempVolumes when the edits are dropped.
  Sound().SetTempMusicVolumes(static_cast<float>(volume) / VOLUME_STEPS);
  Sound().PlayButtonClick1();
  temp_options_.MusicVolume = volume;
  Refresh();
}

void StateOptions::OnEffectsVolume(int volume) {
  if (IsFading()) return;
  Sound().SetTempEffectsVolumes(static_cast<float>(volume) / VOLUME_STEPS);
  Sound().PlayButtonClick1();
  temp_options_.EffectVolume = volume;
  Refresh();
}

void StateOptions::OnSkipTextsOff() { SetValue(temp_options_.SkipTexts, ESkipTexts::OFF); }
void StateOptions::OnSkipTextsOn() { SetValue(temp_options_.SkipTexts, ESkipTexts::ON); }
void StateOptions::OnDifficultyEasy() { SetValue(temp_options_.Difficulty, EDifficulty::EASY); }
void StateOptions::OnDifficultyVeryHard() { SetValue(temp_options_.Difficulty, EDifficulty::VERY_HARD); }
void StateOptions::OnOperateModeKeyboard() { SetValue(temp_options_.OperateMode, EOperateMode::KEYBOARD); }
void StateOptions::OnFontSize(EFontSize size) { SetValue(temp_options_.FontSize, size); }
void StateOptions::OnReadingSpeed(EReadingSpeed speed) { SetValue(temp_options_.ReadingSpeed, speed); }

// Unlike the keyboard choice, this one can be turned down. Without a named controller the edited
// mode stays as it was, a message says why in the language being tried, and no redraw is needed
// because nothing changed.
void StateOptions::OnOperateModeJoystick() {
  if (IsFading()) return;
  Sound().PlayButtonClick2();
  if (RewiredConsoleInputManager::GetControllerName().empty()) {
    Message message;
    message.content_ = EditedText("common", "NO_JOYSTICK_CONNECTED");
    message.new_language_ = EditedTag();
    Messages().AddMessage(std::move(message));
    return;
  }
  temp_options_.OperateMode = EOperateMode::JOYSTICK;
  Refresh();
}

// Moves through the flat language list in either direction and wraps at both ends. The language
// goes into the edited copy, and Refresh then sees the new index and rewrites the texts.
void StateOptions::StepLanguage(int by) {
  if (IsFading() || available_languages_.empty()) return;
  Sound().PlayButtonClick2();
  const int count = static_cast<int>(available_languages_.size());
  // Adding count keeps a step back from going negative: with 9 languages, index 0 and a step of -1
  // give (0 - 1 + 9) % 9 = 8. This holds for steps no larger than the list.
  temp_language_index_ = (temp_language_index_ + by + count) % count;
  temp_options_.Language = available_languages_[temp_language_index_];
  Refresh();
}

// Flattens the languages and their entries into one list, so that a single index can step through
// all of them, and starts the edit on the applied language.
void StateOptions::ReloadLanguages() {
  available_languages_.clear();
  const LanguageTagEx applied = Save().GetCurrentLanguage();
  for (const auto& [language, entries] : LocalizationUtil::AvailableLanguages()) {
    for (const LanguageTagEx& entry : entries) {
      // The size is read before the push, so it is the index this entry is about to get. If no
      // entry equals the applied language, the index keeps its earlier value.
      if (entry.Equals(applied)) current_language_index_ = static_cast<int>(available_languages_.size());
      available_languages_.push_back(entry);
    }
  }
  temp_language_index_ = current_language_index_;
  // No real index equals -1, so the next Refresh is bound to run RefreshTexts.
  last_language_index_ = -1;
}

// The edited language may hold no tag. A default LanguageTag then takes its place, so that lookups
// still have a language to ask for.
LanguageTag StateOptions::EditedTag() const { return temp_options_.Language.language_tag_.value_or(LanguageTag{}); }

std::string StateOptions::EditedText(std::string_view sheet, std::string_view key) const {
  return Localize(EditedTag(), "UI", sheet, key);
}

// Resolutions.

bool StateOptions::ResolutionComparison(const Resolution& a, const Resolution& b) {
  // Width decides first and height breaks ties, so 1280x720 comes before 1280x800, and both before
  // 1920x1080. Equal sizes compare false both ways, as the sort requires.
  return a.width != b.width ? a.width < b.width : a.height < b.height;
}

// Builds the ascending list of sizes and points the edit at the one that suits the current screen.
// The order matters to the other handlers: the last entry is taken as the full screen's size, and
// the steps move by index.
void StateOptions::ReloadResolutions() {
  available_resolutions_.clear();
  // The list stays empty where the size cannot be changed, and the resolution handlers test for
  // that before they index it.
  if (!Utility::IsResolutionAdjustable()) return;
  for (const Resolution& resolution : Display::Resolutions()) {
    // Equal entries are kept once; otherwise a step along the list could land on the same size
    // again.
    if (std::ranges::find(available_resolutions_, resolution) == available_resolutions_.end()) {
      available_resolutions_.push_back(resolution);
    }
  }
  if (available_resolutions_.empty()) return;
  std::ranges::sort(available_resolutions_, ResolutionComparison);
  const Resolution screen = Display::CurrentResolution();
  // Finds the first size that covers the screen both ways. With 1280x720, 1920x1080 and 2560x1440,
  // a screen of 1600x900 gives index 1.
  const auto fits = std::ranges::find_if(available_resolutions_, [&](const Resolution& r) {
    return r.width >= screen.width && r.height >= screen.height;
  });
  // A screen larger than all the listed sizes finds no fit and takes the last one, which keeps the
  // index valid.
  temp_resolution_index_ = fits == available_resolutions_.end()
                               ? static_cast<int>(available_resolutions_.size()) - 1
                               : static_cast<int>(fits - available_resolutions_.begin());
  temp_resolution_ = available_resolutions_[temp_resolution_index_];
  temp_resolution_full_screen_ = Display::IsFullScreen();
}

// Changes the display at once, while the row is still being edited, and notes in
// resolution_edited_ that it did. The new shape of the screen then has to reach the shared scale
// factor, this screen and the video screen, which are all fitted to the aspect.
void StateOptions::SetResolution(Resolution resolution, bool full_screen) {
  Display::SetMode(resolution, full_screen);
  resolution_edited_ = true;
  // The casts keep the fraction: 1920 / 1080 is about 1.78, while whole numbers would give 1.
  const float aspect = static_cast<float>(resolution.width) / static_cast<float>(resolution.height);
  Utility::RecalculateUIFittingScaleFactor(aspect);
  InitUIFitting(aspect);
  Ui().GetState<StateVideoPlayback>().InitUIFitting(aspect);
}

void StateOptions::OnWindowed() {
  if (IsFading() || available_resolutions_.empty()) return;
  Sound().PlayButtonClick2();
  temp_resolution_full_screen_ = false;
  const int last = static_cast<int>(available_resolutions_.size()) - 1;
  // A window gives up the largest size: with 3 sizes, index 2 becomes 1 and a smaller index stays.
  // With a single size there is nothing below it, so index 0 is kept.
  if (temp_resolution_index_ == last && last >= 1) temp_resolution_index_ = last - 1;
  temp_resolution_ = available_resolutions_[temp_resolution_index_];
  SetResolution(temp_resolution_, false);
  Refresh();
}

void StateOptions::OnFullScreen() {
  if (IsFading() || available_resolutions_.empty()) return;
  Sound().PlayButtonClick2();
  temp_resolution_full_screen_ = true;
  // The list is sorted, so its last entry is the largest size, which full screen starts from.
  temp_resolution_index_ = static_cast<int>(available_resolutions_.size()) - 1;
  temp_resolution_ = available_resolutions_[temp_resolution_index_];
  SetResolution(temp_resolution_, true);
  Refresh();
}

void StateOptions::OnPrevResolution() {
  if (IsFading() || available_resolutions_.empty()) return;
  // Stops at the smallest size with a boop and leaves the display alone, rather than wrapping as
  // the languages do.
  if (temp_resolution_index_ - 1 < 0) {
    temp_resolution_index_ = 0;
    return Sound().PlayBoop();
  }
  Sound().PlayButtonClick2();
  temp_resolution_ = available_resolutions_[--temp_resolution_index_];
  SetResolution(temp_resolution_, temp_resolution_full_screen_);
  Refresh();
}

void StateOptions::OnNextResolution() {
  if (IsFading() || available_resolutions_.empty()) return;
  const int count = static_cast<int>(available_resolutions_.size());
  // A window never takes the largest size, which is the full screen's.
  const int largest = temp_resolution_full_screen_ || count < 2 ? count - 1 : count - 2;
  // With 4 sizes a window stops at index 2 and the full screen at 3. Writing the limit back also
  // brings an index beyond it into range.
  if (temp_resolution_index_ + 1 > largest) {
    temp_resolution_index_ = largest;
    return Sound().PlayBoop();
  }
  Sound().PlayButtonClick2();
  temp_resolution_ = available_resolutions_[++temp_resolution_index_];
  SetResolution(temp_resolution_, temp_resolution_full_screen_);
  Refresh();
}

// The rest of the rows.

void StateOptions::OnResetToDefaults() {
  if (IsFading()) return;
  Sound().PlayButtonClick2();
  ConfirmResetToDefaults();
}

// Loads the defaults into the edited copy without saving them. The language index, the display
// mode and the audible volumes are held outside that copy, so they are brought into line one by
// one before the redraw.
void StateOptions::ConfirmResetToDefaults() {
  temp_options_ = Save().GetDefaultOptionsClone();
  for (int i = 0; i < static_cast<int>(available_languages_.size()); ++i) {
    // The copy carries the language but not its place in the list. The index has to follow, as
    // StepLanguage counts from it and Refresh compares it.
    if (available_languages_[i].Equals(temp_options_.Language)) temp_language_index_ = i;
  }
  if (IsRowShown("RESOLUTIONS")) {
    temp_resolution_full_screen_ = true;
    temp_resolution_index_ = static_cast<int>(available_resolutions_.size()) - 1;
    temp_resolution_ = available_resolutions_[temp_resolution_index_];
    // Skips the mode change when the display already is as the defaults want it, which also leaves
    // resolution_edited_ untouched.
    if (temp_resolution_ != Display::CurrentResolution() || !Display::IsFullScreen())
      SetResolution(temp_resolution_, true);
  }
  // The levels are set directly, since going through OnMusicVolume and OnEffectsVolume would add a
  // click and a redraw for both.
  Sound().SetTempMusicVolumes(static_cast<float>(OptionAccess::GetDefaultMusicVolume()) / VOLUME_STEPS);
  Sound().SetTempEffectsVolumes(static_cast<float>(OptionAccess::GetDefaultEffectVolume()) / VOLUME_STEPS);
  Refresh();
}

void StateOptions::OniCloudUpload() {
  if (!IsFading()) Sound().PlayButtonClick2();
}

void StateOptions::OniCloudDownload() {
  if (!IsFading()) Sound().PlayButtonClick2();
}

// Leaving for the adjustment screen drops pending edits, so the player is asked first when there
// are some. Without edits it goes straight on.
void StateOptions::OnAdjustScreen() {
  if (IsFading() || !Utility::IsScreenAdjustable()) return;
  if (!IsOptionsChanged()) return ConfirmAdjustScreen();
  Messages().AddConfirmMessage(Localize("UI", "options", "ADJUST_SCREEN_CONFIRM"), [this] { ConfirmAdjustScreen(); });
}

void StateOptions::ConfirmAdjustScreen() {
  if (IsOptionsChanged()) {
    // Volume and display edits have already taken effect, unlike the other rows, so both are taken
    // back before the state changes.
    Sound().ResetTempVolumes();
    RestoreScreen();
  }
  Ui().ChangeState(STATE_ADJUSTSCREEN);
}

// Finds the hovered row by testing the mouse against the rectangle of each row's parent node,
// stopping at the first that contains it. The redraw is skipped when that row is already selected.
void StateOptions::OnPointerEnter() {
  if (!Utility::UseGeneralPlatformControls()) return;
  const Vec2 mouse = Input::MousePosition();
  for (int i = 0; i < static_cast<int>(available_options_.size()); ++i) {
    const Node* row = available_options_[i].T().Parent();
    if (!row || !row->WorldRect().Contains(mouse)) continue;
    if (i != selected_option_index_) {
      selected_option_index_ = i;
      Refresh();
    }
    return;
  }
}

// Drawing.

void StateOptions::UpdateSelectedFrame(bool refresh) {
  const int count = static_cast<int>(available_options_.size());
  // Does nothing when the selection has not moved since the last placement, or points outside the
  // rows.
  if (selected_option_index_ == last_selected_option_index_ || selected_option_index_ < 0 ||
      selected_option_index_ >= count) {
    return;
  }
  PlaceFrame();
  last_selected_option_index_ = selected_option_index_;
  if (refresh) Refresh();
}

// Redraws the screen from the edited copy, and is what a handler calls after changing it. The tip
// and the rows are redone on each call, while the texts, with their fonts and bundles, wait for a
// change of language. A volume step therefore stays cheap.
void StateOptions::Refresh() {
  const bool modified = IsOptionsChanged();
  if (Utility::UseGeneralPlatformControls() && btn_back_) {
    // Back gives way to OK and Cancel as soon as something differs, and returns when the edit is
    // undone by hand.
    btn_back_->SetActive(!modified);
    btn_ok_->SetActive(modified);
    btn_cancel_->SetActive(modified);
  } else if (img_ok_icon_) {
    img_ok_icon_->GetNode().SetActive(modified);
    img_ok_text_->GetNode().SetActive(modified);
  }
  if (temp_language_index_ != last_language_index_) RefreshTexts();
  RefreshTip();
  RefreshRows();
}

void StateOptions::RefreshTip() {
  const std::string key = "CONSOLE_MODIFICATION_TIP_" + SelectedRow();
  // While another language is being tried the tip reads in that language; otherwise it uses the
  // lookup with platform support, and a missing text leaves the tip blank.
  const bool other_language = !temp_options_.Language.Equals(Save().GetCurrentLanguage());
  txt_tip_->SetText(other_language ? Localize(EditedTag(), "UI", "options", key)
                                   : LocalizeWithPlatformSupport("UI", "options", key).value_or(""));
}

// Loads the fonts once and returns early until UnloadMinimalFonts clears the stored name. A key
// without a file name is stored as null, which MinimalFont passes on as no font.
void StateOptions::InitializeMinimalFont() {
  if (minimal_fonts_asset_bundle_name_ == MINIMAL_FONTS_BUNDLE) return;
  minimal_fonts_.clear();
  for (const std::string_view key : MINIMAL_FONT_KEYS) {
    const auto file = Utility::GetMinimalFontFileName(key);
    minimal_fonts_[std::string(key)] = file ? Bundles().LoadAsset<Font>(MINIMAL_FONTS_BUNDLE, *file) : nullptr;
  }
  minimal_fonts_asset_bundle_name_ = MINIMAL_FONTS_BUNDLE;
}

void StateOptions::UnloadMinimalFonts() {
  // The references to the fonts go before the bundle they came from. Clearing the name at the end
  // lets the next InitializeMinimalFont load them again.
  minimal_fonts_.clear();
  if (minimal_fonts_asset_bundle_name_.empty()) return;
  Bundles().UnloadAssetBundle(minimal_fonts_asset_bundle_name_, true);
  Bundles().UnloadUnusedAssets();
  minimal_fonts_asset_bundle_name_.clear();
}

// Looks up in two steps: the setting gives a font key in the edited language, and that key gives
// the loaded font. Null from either step tells Style to leave the text's font alone.
Font* StateOptions::MinimalFont(std::string_view font_key_setting) const {
  const auto key = TryLocalize(EditedTag(), "FONT", "options", font_key_setting);
  if (!key) return nullptr;
  const auto found = minimal_fonts_.find(*key);
  return found == minimal_fonts_.end() ? nullptr : found->second.Get();
}

std::optional<float> StateOptions::FontNumber(std::string_view key) const {
  const auto text = TryLocalize(EditedTag(), "FONT", "options", key);
  return text ? ParseFloat(*text) : std::nullopt;
}

// Font and size are independent: a missing one leaves that side of the text as it is. Texts given
// a font are noted in styled_texts_. The size is scaled, so 30 with a coefficient of 1.2 becomes
// 36.
void StateOptions::Style(Text& text, Font* font, std::optional<float> size) {
  if (font) {
    Utility::SetTextFont(text, font);
    styled_texts_.emplace_back(&text);
  }
  if (size) Utility::SetTextFontSize(text, TextSettings::GetFontSizeCoefficient() * *size);
}

// Rewrites the texts in the language being tried, before it is applied. The fonts are loaded first
// because MinimalFont finds nothing without them, and the language index is recorded last to mark
// the work as done.
void StateOptions::RefreshTexts() {
  // Matched to titles_ by position, so the two must keep the same order and titles_ may not be
  // longer. These are text keys, not row names: the row LANGUAGES has the title key LANGUAGE.
  static constexpr std::string_view TITLE_KEYS[] = {"MUSIC_VOLUME", "EFFECT_VOLUME", "SKIP_TEXTS",  "DIFFICULTY",
                                                    "OPERATEMODE",  "LANGUAGE",      "RESOLUTIONS", "ICLOUD"};
  InitializeMinimalFont();
  // The heading keeps its own type, but reads in the language being tried too.
  txt_heading_->SetText(EditedText("options", "HEADING"));
  Font* title_font = MinimalFont("OPTIONS_GENERAL_TITLE_FONT");
  const auto title_size = FontNumber("OPTIONS_GENERAL_TITLE_SIZE_PROPORTIONAL");
  Font* button_font = MinimalFont("OPTIONS_BUTTON_FONT");
  const auto button_size = FontNumber("OPTIONS_BUTTON_SIZE_PROPORTIONAL");
  for (size_t i = 0; i < titles_.size(); ++i) {
    titles_[i]->SetText(EditedText("options", TITLE_KEYS[i]));
    Style(*titles_[i], title_font, title_size);
  }
  for (Text* text : {txt_current_resolution_.Get(), txt_prev_resolution_.Get(), txt_next_resolution_.Get()}) {
    if (text) Style(*text, button_font, button_size);
  }
  Style(*txt_tip_, MinimalFont("OPTIONS_TIP_FONT"), FontNumber("OPTIONS_TIP_SIZE"));
  const std::pair<const Choice*, std::string_view> labels[] = {
      {&skip_off_, "SKIP_TEXTS_OFF"},       {&skip_on_, "SKIP_TEXTS_ON"},
      {&easy_, "DIFFICULTY_EASY"},          {&very_hard_, "DIFFICULTY_VERY_HARD"},
      {&keyboard_, "OPERATEMODE_KEYBOARD"}, {&joystick_, "OPERATEMODE_JOYSTICK"},
      {&windowed_, "RESOLUTIONS_WINDOWED"}, {&full_screen_, "RESOLUTIONS_FULL_SCREEN"},
      {&upload_, "ICLOUD_UPLOAD"},          {&download_, "ICLOUD_DOWNLOAD"},
      {&adjust_, "ADJUST_SCREEN"},          {&reset_, "RESET_TO_DEFAULTS"},
  };
  for (const auto& [choice, key] : labels) {
    // A choice may have no label, and is then passed over.
    if (!choice->label) continue;
    choice->label->SetText(EditedText("options", key));
    Style(*choice->label, button_font, button_size);
  }
  RefreshLanguageLabels();
  // Only the language being tried keeps its pictures of the controls loaded.
  UnloadUIGeneralBundles();
  SetControlPictures();
  last_language_index_ = temp_language_index_;
}

// Shows one of three cases. A user-defined language shows its own name in its own colour, a
// language being tried shows two names, and the applied language shows one name in white. The
// visibility set first must agree with the texts written at the end.
void StateOptions::RefreshLanguageLabels() {
  const LanguageTag applied = Save().GetCurrentLanguage().language_tag_.value_or(LanguageTag{});
  const LanguageTag edited = EditedTag();
  const bool user_defined = temp_options_.Language.user_defined_.has_value();
  const bool differs = !temp_options_.Language.Equals(Save().GetCurrentLanguage());
  txt_current_language_->GetNode().SetActive(user_defined || !differs);
  txt_new_language_native_->GetNode().SetActive(!user_defined && differs);
  txt_new_language_->GetNode().SetActive(!user_defined && differs);
  const auto current_size = FontNumber("OPTIONS_CURRENT_LANGUAGE_SIZE_PROPORTIONAL");
  Style(*txt_current_language_, MinimalFont("OPTIONS_CURRENT_LANGUAGE_FONT"), current_size);
  Style(*txt_new_language_native_, MinimalFont("OPTIONS_NEW_LANGUAGE_NATIVE_FONT"),
        FontNumber("OPTIONS_NEW_LANGUAGE_NATIVE_SIZE"));
  // The name in the applied language takes that language's font and size, from the game's table rather than the
  // minimal set.
  if (const auto key = TryLocalize(applied, "FONT", "options", "OPTIONS_NEW_LANGUAGE_FONT")) {
    if (Font* font = Game().fonts ? Game().fonts->Find(*key) : nullptr) Utility::SetTextFont(*txt_new_language_, font);
  }
  if (const auto size = TryLocalize(applied, "FONT", "options", "OPTIONS_NEW_LANGUAGE_SIZE")) {
    if (const auto number = ParseFloat(*size)) Utility::SetTextFontSize(*txt_new_language_, *number);
  }
  if (user_defined) {
    txt_current_language_->SetText(*temp_options_.Language.user_defined_);
    txt_current_language_->SetColor(USER_LANGUAGE_COLOR);
  } else if (differs) {
    // With English applied and Japanese being tried, the first text names Japanese in Japanese and
    // the second names it in English.
    txt_new_language_native_->SetText(LanguageName(edited, edited));
    txt_new_language_->SetText(LanguageName(applied, edited));
  } else {
    txt_current_language_->SetText(LanguageName(applied, applied));
    txt_current_language_->SetColor(WHITE);
  }
}

void StateOptions::ShowVolume(const Volume& volume, int value) const {
  // The mute button lights up at 0. Blocks count from 1, so a value of 3 fills the blocks at
  // indexes 0 to 2 and empties the rest.
  volume.mute->SetSprite(value == 0 ? options_button_light_.Get() : options_button_dark_.Get());
  for (int i = 1; i <= static_cast<int>(volume.blocks.size()); ++i) {
    volume.blocks[i - 1]->SetSprite(i <= value ? options_block_filled_.Get() : options_block_empty_.Get());
  }
}

void StateOptions::RefreshRows() {
  // The first argument is the choice in force, which gets the light button; the other gets the
  // dark one.
  const auto show = [this](const Choice& light, const Choice& dark) {
    light.image->SetSprite(options_button_light_.Get());
    dark.image->SetSprite(options_button_dark_.Get());
  };
  ShowVolume(music_, temp_options_.MusicVolume);
  ShowVolume(effects_, temp_options_.EffectVolume);
  temp_options_.SkipTexts == ESkipTexts::OFF ? show(skip_off_, skip_on_) : show(skip_on_, skip_off_);
  temp_options_.Difficulty == EDifficulty::EASY ? show(easy_, very_hard_) : show(very_hard_, easy_);
  temp_options_.OperateMode == EOperateMode::KEYBOARD ? show(keyboard_, joystick_) : show(joystick_, keyboard_);
  if (IsRowShown("RESOLUTIONS")) {
    temp_resolution_full_screen_ ? show(full_screen_, windowed_) : show(windowed_, full_screen_);
    std::string text = EditedText("options", "RESOLUTIONS_RESOLUTION");
    // The localized text holds the two marks, so a translation can put width and height in
    // whatever order it needs.
    text = ReplaceAll(text, "[[[width]]]", std::to_string(temp_resolution_.width));
    text = ReplaceAll(text, "[[[height]]]", std::to_string(temp_resolution_.height));
    txt_current_resolution_->SetText(text);
  }
  if (!Utility::UseGeneralPlatformControls()) PlaceFrame();
}

// The grid anchors its rows in its own way, so the frame goes by where the row is drawn.
void StateOptions::PlaceFrame() {
  if (selected_option_index_ < 0 || selected_option_index_ >= static_cast<int>(available_options_.size())) return;
  const Node* row = available_options_[selected_option_index_].T().Parent();
  Node& area = *rt_selected_frame_->Parent();
  // Layouts are brought up to date first, since the row's rectangle is read right after and would
  // otherwise be the one from before the change.
  UpdateLayouts(area);
  const Vec2 target = area.WorldToLocal(row->WorldRect().Center()) + FRAME_OFFSET;
  const Vec2 now = area.WorldToLocal(rt_selected_frame_->WorldRect().Center());
  // Moves the frame by the distance between the two centres, both in the parent's space, so its
  // own anchor and pivot do not matter. From a centre of (90, 0) to a target of (100, -40) it
  // shifts by (10, -40).
  rt_selected_frame_->SetAnchoredPosition(rt_selected_frame_->AnchoredPosition() + target - now);
}
