// The controls round the edge of a screen: bookmarks for mouse and touch, a bar of hints for the pad.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class ButtonBookmarkAnimation;

// Switches between a screen's two sets of controls, the children "General" and "Console" of `parent`. Call it on
// entering, since the player can change the scheme. Answers whether the general controls are the ones in use.
bool ShowControlGroup(const engine::Node& parent);
// The same for a screen whose two sets lie apart, where only a computer switches them on entering: elsewhere the
// scheme cannot change, and each set stays as the screen left it at its start.
void ShowControlGroupOnComputer(engine::Node& general, engine::Node& console);

// A button made from scenes/widgets/BookmarkLeft.xml or BookmarkRight.xml.
class Bookmark {
 public:
  Bookmark() = default;
  // `label` is a sprite such as "button_general_back".
  Bookmark(engine::Node& node, std::string label);

  // Puts it back at rest with its label in the current language. Call it on entering. Does nothing under pad controls.
  void Reset();
  void SetLabel(std::string label);
  // Slides it out, as after a click. Does nothing under pad controls.
  void StartAnimation();
  // How long the slide lasts.
  float Duration() const;
  void SetActive(bool active);
  bool IsActive() const;

  engine::Node& GetNode() const { return *node_; }
  engine::Image& GetLabel() const { return *image_; }

 private:
  engine::Ref<engine::Node> node_;
  engine::Ref<engine::Image> image_;
  engine::Ref<ButtonBookmarkAnimation> animation_;
  std::string label_;
};

// One hint of the pad bar, made from scenes/widgets/ConsoleTip.xml: the control's icon and what it does.
class ConsoleTip {
 public:
  ConsoleTip() = default;
  ConsoleTip(const engine::Node& root, std::string_view image_path);

  // `text_name` is a key of UI/console in any case; `button_name` one of the button mapping, such as "ABR".
  void SetContent(std::string_view text_name, std::string_view button_name);
  void SetColor(engine::Color color);
  void SetActive(bool active);
  void SetSeparatorActive(bool active);
  bool IsActive() const;

 private:
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::Text> text_;
  engine::Ref<engine::Node> go_separator_;
};
