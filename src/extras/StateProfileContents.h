// One person's profile: their picture, a column of what is known about them, their voice, and the way to the others.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Timer.h"
#include "extras/ExtrasScreen.h"
#include "services/AssetBundleLoadOperation.h"

namespace engine {
class Shadow;
class RawImage;
class Text;
class Texture;
}  // namespace engine
class ProfileContentsItem;

class StateProfileContents : public ExtrasScreen {
 public:
  static constexpr int ID = STATE_PROFILE_CONTENTS;
  // The fade-in after a change of size; a freshly loaded avatar uses the shorter AVATAR_FADE.
  static constexpr float AVATAR_FADE_TIME = 1.6f;
  // Holds the background, avatar and overlay pictures; it is unloaded in LeftState.
  static constexpr char BUNDLE[] = "ui-profiles-contents.bundle";

  using ExtrasScreen::ExtrasScreen;
  ~StateProfileContents() override;

  void Init() override;
  void EnterState() override;
  float LeaveState() override;
  void LeftState() override;
  void Update() override;

  void NextAvatar();
  void PlayHelpVoice();
  void SwitchAvatarSize();
  void Previous();
  void Next();
  void ReturnToPreviousState();

  void OnButtonAvatarSize();
  void OnButtonConfirm();
  void OnButtonCancel() { ReturnToPreviousState(); }
  // The shoulder buttons step directly, without the click that Previous and Next play.
  void OnButtonTriggerL1() { ShowPreviousCharacter(); }
  void OnButtonTriggerR1() { ShowNextCharacter(); }
  // Just stores the value; Update scrolls by it frame after frame until the stick reports 0.
  void OnRStickY(float value) { rs_vertical_ = value; }

  const std::string& NameCode() const { return name_code_; }
  const std::vector<std::string>& UnlockedNameCodes() const { return unlocked_name_codes_; }
  int AvatarIndex() const { return avatar_index_; }
  int AvatarSize() const { return avatar_size_; }
  // True until PlaceLoads has dealt with each requested picture or the loads are dropped; stepping
  // to another person waits for it.
  bool IsLoading() const { return !pending_.empty(); }
  // The pictures asked for last, by image.
  const std::string& OverlayName() const { return overlay_name_; }
  const std::vector<engine::Ref<ProfileContentsItem>>& Items() const { return items_; }

 protected:
  // Its column narrows by itself on narrow screens.
  bool ShrinksWhenNarrow() const override { return false; }

 private:
  // A picture on its way: the image to receive it and the seconds its fade-in takes.
  struct PendingLoad {
    engine::Ref<engine::RawImage> image;
    std::string name;
    float fade;
    AssetBundles::AssetBundleLoadAssetOperation<engine::Texture> load;
  };

  void OnDirection(HeldStep step) override;
  bool ShowPreviousCharacter() { return ShowCharacter(-1); }
  bool ShowNextCharacter() { return ShowCharacter(+1); }
  // Returns true only when another person is now shown. The index wraps at both ends.
  bool ShowCharacter(int step);
  void SwitchAvatarSizeCallback();
  void InitUIFitting();
  void UpdateAvatarRect();
  void RefreshProfileContents();
  void LoadAvatarAndOverlay();
  void Load(engine::RawImage& image, std::string name, float fade);
  // Null stands for every image.
  void DropLoads(const engine::RawImage* image = nullptr);
  void PlaceLoads();
  void RefreshControls();
  void RefreshControlsInformation();
  bool HasSecondAvatar() const;
  std::string OverlayFor() const;

  // After EnterState this is the entry of unlocked_name_codes_ at name_code_index_, or empty when
  // nobody is unlocked. Whoever changes one must change the other.
  std::string name_code_;
  // Includes the persons still locked, in the same order as the unlocked ones.
  std::vector<std::string> sorted_name_codes_;
  std::vector<std::string> unlocked_name_codes_;
  int name_code_index_ = 0;
  // 0 for the first likeness, 1 for the second; recomputed whenever another person is shown.
  int avatar_index_ = 0;
  // Index into FRAMINGS, so it must stay 0 or 1. It is kept when stepping to another person.
  int avatar_size_ = 0;
  std::vector<std::string> profiles_groups_;
  float rs_vertical_ = 0;
  std::string overlay_name_;
  // Runs while the avatar fades out, then applies the new framing.
  engine::Timer h_avatar_fade_;
  std::vector<PendingLoad> pending_;

  engine::Ref<engine::RawImage> background_;
  engine::Ref<engine::RawImage> avatar_;
  engine::Ref<engine::RawImage> overlay_;
  engine::Ref<engine::Node> area_;
  engine::Ref<engine::Node> contents_;
  // The same node as contents_.
  engine::Ref<engine::Node> anchor_;
  engine::Ref<engine::Text> subtitle_;
  // May be longer than profiles_groups_; the surplus rows are inactive.
  std::vector<engine::Ref<ProfileContentsItem>> items_;
  // One fewer than the rows, as the first row has none.
  std::vector<engine::Ref<engine::Node>> separators_;
  engine::Ref<engine::Node> avatar_button_;
  engine::Ref<engine::Node> voice_button_;
  engine::Ref<engine::Node> zoom_button_;
  engine::Ref<engine::Image> paper_;
  // The paper and its lines, each with where the scene sets it before a wide screen draws them in.
  engine::Ref<engine::Text> name_;
  engine::Ref<engine::Shadow> avatar_shadow_;
  engine::Ref<engine::Node> previous_;
  engine::Ref<engine::Node> next_;
  ConsoleTip help_voice_hint_;
  ConsoleTip switch_avatar_hint_;
  ConsoleTip zoom_avatar_hint_;
};
