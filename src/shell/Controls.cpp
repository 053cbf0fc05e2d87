/*
 * Switches, fills and colours the controls of a screen for the scheme that is in use. The scheme
 * is asked for at each call that depends on it and not stored, so a change shows only when the
 * screen calls again. Bookmark keeps the name of its label for that purpose, while ConsoleTip
 * handles an icon, its text and perhaps a separator as one.
 */
#include "shell/Controls.h"

#include "engine/core/Strings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/utility/Platform.h"
#include "services/widgets/ButtonBookmarkAnimation.h"
#include "shell/SharedPictures.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr float TIP_HEIGHT = 60;
constexpr float ENGLISH_EXTRA_WIDTH = 7;

}  // namespace

bool ShowControlGroup(const Node& parent) {
  const bool general = Utility::UseGeneralPlatformControls();
  // A parent may lack either group; the other is still switched, and the answer does not depend on
  // what was found.
  if (Node* group = parent.Find("General")) group->SetActive(general);
  if (Node* group = parent.Find("Console")) group->SetActive(!general);
  return general;
}

void ShowControlGroupOnComputer(Node& general, Node& console) {
  if (!Utility::IsPC()) return;
  const bool uses_general = Utility::UseGeneralPlatformControls();
  general.SetActive(uses_general);
  console.SetActive(!uses_general);
}

Bookmark::Bookmark(Node& node, std::string label)
    : node_(&node),
      image_(&node.Require<Image>("Ribbon/Image")),
      animation_(&node.Require<ButtonBookmarkAnimation>()),
      label_(std::move(label)) {}

void Bookmark::Reset() {
  if (!Utility::UseGeneralPlatformControls()) return;
  animation_->Init();
  // The parameter is a copy, so label_ can be handed to the method that overwrites it.
  SetLabel(label_);
}

void Bookmark::SetLabel(std::string label) {
  // The name is kept even under pad controls, where no sprite is loaded, so that a Reset after a
  // change of scheme shows the latest label.
  label_ = std::move(label);
  if (Utility::UseGeneralPlatformControls()) image_->SetSprite(SharedPictures::LoadButtonLabel(label_));
}

void Bookmark::StartAnimation() {
  if (Utility::UseGeneralPlatformControls()) animation_->StartAnimation();
}

// Does not look at the scheme: under pad controls it still gives the full time, though nothing
// slides.
float Bookmark::Duration() const { return animation_->Duration; }

void Bookmark::SetActive(bool active) { node_->SetActive(active); }
bool Bookmark::IsActive() const { return node_->IsActive(); }

// The three nodes are tied by name: "Bar/Back" goes with "Bar/BackText" and "Bar/BackSeparator".
// Only the separator is optional.
ConsoleTip::ConsoleTip(const Node& root, std::string_view image_path)
    : image_(&root.Require<Image>(image_path)),
      text_(&root.Require<Text>(std::string(image_path) + "Text")),
      go_separator_(root.Find(std::string(image_path) + "Separator")) {}

void ConsoleTip::SetContent(std::string_view text_name, std::string_view button_name) {
  image_->SetSprite(SharedPictures::LoadPadIcon(button_name));
  image_->GetNode().SetSize(image_->NativeSize());

  LocalizedText::SafeRefresh(text_->GetNode().Get<LocalizedText>());
  text_->SetText(Localize("UI", "console", ToUpper(text_name)));
  SaveData* save = DataSaver::data_instance_.get();
  // While there is no save data there is no language to ask for, and nothing is added.
  const float extra_width = save && save->IsCurrentLanguageENG() ? ENGLISH_EXTRA_WIDTH : 0;
  // Measured after SetText, since the width follows from the new words: an English text 93 wide
  // gets a box of 100 by 60.
  text_->GetNode().SetSize({text_->PreferredWidth() + extra_width, TIP_HEIGHT});
}

void ConsoleTip::SetColor(Color color) {
  image_->SetColor(color);
  text_->SetColor(color);
}

void ConsoleTip::SetActive(bool active) {
  image_->GetNode().SetActive(active);
  text_->GetNode().SetActive(active);
  // Switches the separator too, so a caller that wants the hint without it must call
  // SetSeparatorActive(false) after this, not before.
  SetSeparatorActive(active);
}

void ConsoleTip::SetSeparatorActive(bool active) {
  if (go_separator_) go_separator_->SetActive(active);
}

bool ConsoleTip::IsActive() const { return image_->GetNode().IsActive(); }
