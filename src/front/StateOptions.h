// The options: volumes, text skipping, difficulty, controls, language and the screen, edited on a copy that is heard
// and seen at once and that reaches the player's options only through OK.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/platform/Display.h"
#include "save/records/OptionsSave.h"
#include "shell/StateBase.h"

namespace engine {
class Button;
class Font;
class Image;
class Sprite;
class Text;
}  // namespace engine

class ButtonBookmarkAnimation;
class HeldDirections;
class PadHandler;
struct HeldStep;

// One row of the screen: its "Option" object, whose parent is the whole row, and its name.
class Option {
 public:
  // Keeps a reference to the node and takes over the name; the node itself stays the scene's.
  Option(engine::Node& t, std::string name) : t_(&t), name_(std::move(name)) {}
  engine::Node& T() const { return *t_; }
  const std::string& Name() const { return name_; }

 private:
  engine::Ref<engine::Node> t_;
  std::string name_;
};

class StateOptions : public StateBase {
 public:
  static constexpr int ID = STATE_OPTIONS;
  static constexpr int MAX_VOLUME = 10;
  // Ends in a slash so that a row's path can be added directly, as in AREA + "Difficulty/Option".
  static constexpr std::string_view AREA = "CanvasChild/ScrollView/OptionsArea/";

  explicit StateOptions(std::string canvas_name);
  // Defined in the source file, where PadHandler and HeldDirections are complete types, as the
  // unique_ptr members need for their deletion.
  ~StateOptions() override;

  // Has to run before EnterState, which uses the references bound here without looking them up
  // again.
  void Init() override;
  void EnterState() override;
  float LeaveState() override;
  // Moves an edited joystick mode back to the keyboard, then redraws the controls, their pictures
  // and the rows.
  void OnPadLost() override;
  void LeftState() override;
  void Hide(bool hide, Effect effect, bool use_overlay = true) override;
  void Update() override;

  // Takes 0 from the mute button and 1 upwards from the blocks, counted from the first.
  void OnMusicVolume(int volume);
  void OnEffectsVolume(int volume);
  void OnFontSize(EFontSize size);
  void OnFontSizeXS() { OnFontSize(EFontSize::FONT_SIZE_XS); }
  void OnFontSizeS() { OnFontSize(EFontSize::FONT_SIZE_S); }
  void OnFontSizeM() { OnFontSize(EFontSize::FONT_SIZE_M); }
  void OnFontSizeL() { OnFontSize(EFontSize::FONT_SIZE_L); }
  void OnFontSizeXL() { OnFontSize(EFontSize::FONT_SIZE_XL); }
  void OnReadingSpeed(EReadingSpeed speed);
  void OnReadingSpeedSlowest() { OnReadingSpeed(EReadingSpeed::READING_SPEED_SLOWEST); }
  void OnReadingSpeedSlower() { OnReadingSpeed(EReadingSpeed::READING_SPEED_SLOWER); }
  void OnReadingSpeedNormal() { OnReadingSpeed(EReadingSpeed::READING_SPEED_NORMAL); }
  void OnReadingSpeedFaster() { OnReadingSpeed(EReadingSpeed::READING_SPEED_FASTER); }
  void OnReadingSpeedFastest() { OnReadingSpeed(EReadingSpeed::READING_SPEED_FASTEST); }
  void OnSkipTextsOff();
  void OnSkipTextsOn();
  void OnDifficultyEasy();
  void OnDifficultyVeryHard();
  void OnOperateModeKeyboard();
  void OnOperateModeJoystick();
  void OnPrevLanguage() { StepLanguage(-1); }
  void OnNextLanguage() { StepLanguage(+1); }
  void OnWindowed();
  void OnFullScreen();
  void OnPrevResolution();
  void OnNextResolution();
  void OnResetToDefaults();
  void OniCloudUpload();
  void OniCloudDownload();
  void OnAdjustScreen();
  // Stores the edited options and leaves; the language follows in LeftState.
  void OnOk();
  void OnBack();
  // Asks for confirmation first; ConfirmCancel, run from the message, does the undoing and leaves.
  void OnCancel();
  void OnPointerEnter();

  // Pad navigation.
  void OnButtonLeft(bool boop);
  void OnButtonRight(bool boop);
  void OnButtonDown();
  void OnButtonUp();
  void OnButtonConfirm();
  void OnButtonCancel();
  void OnButtonApplySettings();
  void OnButtonPressedTL1();
  void OnButtonPressedTR1();

  // Whether the edited options differ from the stored ones or the screen's size from the one at entry.
  bool IsOptionsChanged() const { return OptionsModified(); }
  // EnterState passes false because it calls Refresh itself straight afterwards.
  void UpdateSelectedFrame(bool refresh);
  void Refresh();

  // For tests and the gallery.
  const OptionsSave& EditedOptions() const { return temp_options_; }
  const std::vector<Option>& AvailableOptions() const { return available_options_; }
  std::string SelectedRow() const;
  const std::vector<engine::Resolution>& AvailableResolutions() const { return available_resolutions_; }
  engine::Resolution EditedResolution() const { return temp_resolution_; }
  bool EditedFullScreen() const { return temp_resolution_full_screen_; }

 private:
  bool OptionsModified() const;
  // An entry of the static table in Init. The views point at string literals, so nothing is copied
  // until an Option is made from them.
  struct Row {
    std::string_view name;
    std::string_view path;
  };
  // One clickable choice within a row. The button and the label can be empty, so test them before
  // use.
  struct Choice {
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
  };
  // One volume row, where blocks[i] stands for volume i + 1. The buttons aren't kept;
  // SetButtonsEnable reaches them through each image's node.
  struct Volume {
    engine::Ref<engine::Image> mute;
    std::vector<engine::Ref<engine::Image>> blocks;
  };

  template <class Value>
  void SetValue(Value& edited, Value value);
  void StepLanguage(int by);
  void ReloadLanguages();
  void ReloadResolutions();
  void SetResolution(engine::Resolution resolution, bool full_screen);
  // Does nothing without a resolution row or without an edit, so a cancel doesn't touch the window
  // needlessly.
  void RestoreScreen();
  void ConfirmResetToDefaults();
  void ConfirmAdjustScreen();
  void ConfirmCancel();
  void ReturnToPreviousState();
  // Does nothing for a name that isn't listed.
  void AvailableOptionRemove(std::string_view name);
  bool IsRowShown(std::string_view name) const;
  void SetButtonsEnable(bool on);
  // The row buttons, the two bars and the resolution steps, for the controls in use.
  void ShowControls();
  // A negative aspect asks for the screen's present one.
  void InitUIFitting(float aspect);
  void RefreshTexts();
  void RefreshTip();
  void RefreshRows();
  void RefreshLanguageLabels();
  void PlaceFrame();
  void InitializeMinimalFont();
  void UnloadMinimalFonts();
  void UnloadUIGeneralBundles();
  // Narrower first, then lower.
  static bool ResolutionComparison(const engine::Resolution& a, const engine::Resolution& b);
  // Gives the text a font of the edited language; LeftState takes every one of them away again.
  void Style(engine::Text& text, engine::Font* font, std::optional<float> size);
  engine::Font* MinimalFont(std::string_view font_key_setting) const;
  std::optional<float> FontNumber(std::string_view key) const;
  void SetControlPictures();
  void OnDirection(const HeldStep& step);
  bool IsShoulderBlocked() const;
  LanguageTag EditedTag() const;
  std::string EditedText(std::string_view sheet, std::string_view key) const;
  Choice FindChoice(std::string_view path) const;
  Volume FindVolume(std::string_view row, void (StateOptions::*operation)(int));
  void ShowVolume(const Volume& volume, int value) const;

  // Pushed by EnterState and removed by LeaveState, so the pad reaches this screen only between
  // the two. It works with the address of held_.
  std::unique_ptr<PadHandler> h_;
  std::unique_ptr<HeldDirections> held_;
  // The working copy, replaced on each entry. OnOk copies from it, and LeftState still reads the
  // language from it, so it has to keep its value until the state has been left.
  OptionsSave temp_options_;
  std::vector<LanguageTagEx> available_languages_;
  int current_language_index_ = 0;
  int temp_language_index_ = 0;
  int last_language_index_ = -1;
  // When this is empty after the reload, EnterState drops the RESOLUTIONS row and skips noting the
  // sizes below.
  std::vector<engine::Resolution> available_resolutions_;
  // The size offered at entry, which edits are told apart from; the screen as it really was then, which Cancel puts
  // back; and whether an edit has changed the screen since.
  engine::Resolution current_resolution_;
  bool current_resolution_full_screen_ = false;
  engine::Resolution screen_at_entry_;
  bool screen_at_entry_full_screen_ = false;
  bool resolution_edited_ = false;
  // The size being edited. OptionsModified compares it, together with the full-screen flag, with
  // the size offered at entry.
  engine::Resolution temp_resolution_;
  bool temp_resolution_full_screen_ = false;
  int temp_resolution_index_ = 0;
  // The state to go back to, or -1 if none is recorded. A return from the screen adjustment leaves
  // it unchanged.
  int previous_state_ = -1;
  // Holds just the rows still shown, in screen order, and selected_option_index_ counts within it.
  // A removal therefore shifts the rows behind it: without OPERATEMODE, LANGUAGES moves from index
  // 5 to 4. Look rows up by name instead of by a fixed number.
  std::vector<Option> available_options_;
  int selected_option_index_ = 0;
  int last_selected_option_index_ = -1;
  // Raised by OnOk and read by LeftState, which puts off the language change until the fade is
  // over.
  bool needSetCurrentLanguage = false;
  engine::StringMap<engine::Ref<engine::Font>> minimal_fonts_;
  std::string minimal_fonts_asset_bundle_name_;
  // The entries don't own their texts and may be empty by the time the state is left, so LeftState
  // tests each one.
  std::vector<engine::Ref<engine::Text>> styled_texts_;

  engine::Ref<engine::Text> txt_tip_;
  engine::Ref<engine::Text> txt_heading_;
  // The two button bars, for general and for console controls. A PC switches between them in
  // ShowControls, while other platforms stay with the one chosen in Init.
  engine::Ref<engine::Node> gpc_root_;
  engine::Ref<engine::Node> cpc_root_;
  // This and the members down to img_cancel_ are bound on a PC or with general controls and stay
  // empty elsewhere.
  engine::Ref<engine::Node> btn_back_;
  engine::Ref<engine::Node> btn_ok_;
  engine::Ref<engine::Node> btn_cancel_;
  engine::Ref<ButtonBookmarkAnimation> bba_back_;
  engine::Ref<ButtonBookmarkAnimation> bba_ok_;
  engine::Ref<engine::Image> img_back_;
  engine::Ref<engine::Image> img_ok_;
  engine::Ref<engine::Image> img_cancel_;
  // Bound on a PC or with console controls, and empty otherwise; the text is bound together with
  // the icon.
  engine::Ref<engine::Image> img_ok_icon_;
  engine::Ref<engine::Image> img_ok_text_;
  engine::Ref<engine::Node> rt_selected_frame_;
  engine::Ref<engine::Sprite> options_block_empty_;
  engine::Ref<engine::Sprite> options_block_filled_;
  engine::Ref<engine::Sprite> options_button_dark_;
  engine::Ref<engine::Sprite> options_button_light_;
  // Filled by FindVolume, which also connects the row's buttons to OnMusicVolume.
  Volume music_;
  Volume effects_;
  Choice skip_off_, skip_on_, easy_, very_hard_, keyboard_, joystick_;
  Choice prev_language_, next_language_, windowed_, full_screen_, prev_resolution_, next_resolution_;
  Choice upload_, download_, adjust_, reset_;
  // The same texts as the labels of prev_resolution_ and next_resolution_, set on entry to the
  // pad's shoulder names. They take turns with the two pictures below: with general controls the
  // pictures show, otherwise the texts do.
  engine::Ref<engine::Text> txt_prev_resolution_;
  engine::Ref<engine::Text> txt_next_resolution_;
  engine::Ref<engine::Image> img_prev_resolution_;
  engine::Ref<engine::Image> img_next_resolution_;
  engine::Ref<engine::Text> txt_current_resolution_;
  engine::Ref<engine::Text> txt_current_language_;
  engine::Ref<engine::Text> txt_new_language_native_;
  engine::Ref<engine::Text> txt_new_language_;
  // Filled in the order of ROW_TITLES, which has eight headings for the ten rows, so an index here
  // is no index into available_options_.
  std::vector<engine::Ref<engine::Text>> titles_;
};
