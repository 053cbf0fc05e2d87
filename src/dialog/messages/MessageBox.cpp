/*
 * Provides the growing, shrinking and fading that the concrete boxes combine, and ties a choice's
 * entries to a PointerMenu. Each tween started here is kept in tweens_ until Hide ends them
 * together. Nothing here waits; Appear and Disappear return the time to allow.
 */
#include "dialog/messages/MessageBox.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "services/TweenManager.h"
#include "shell/Game.h"
#include "text/LocalizedText.h"

using namespace engine;

MessageBox::MessageBox(Node& box) : box_(&box) { box.SetActive(false); }

void MessageBox::Hide() {
  for (TweenHandle& tween : tweens_) EndTween(tween);
  tweens_.clear();
  box_->SetActive(false);
}

void MessageBox::Write(Text& label, std::string_view text) {
  LocalizedText::SafeRefresh(label.GetNode().Get<LocalizedText>(), true);
  label.SetText(text);
  // Leaves the label invisible, so Appear has to follow with a FadeTo up to 1.
  label.SetAlpha(0);
}

void MessageBox::Unfold(Node& node, float height) {
  node.SetHeight(0);
  tweens_.push_back(Tweens().AddTweenSize(node, {node.SizeDelta().x, height}, FADE_DURATION));
}

void MessageBox::Fold(Node& node, float delay) {
  tweens_.push_back(Tweens().AddTweenSize(node, {node.SizeDelta().x, 0}, FADE_DURATION, delay));
}

void MessageBox::FadeTo(TweenTarget target, float alpha, float duration, float delay) {
  tweens_.push_back(Tweens().AddTweenAlpha(target, alpha, duration, delay));
}

// The callbacks capture this and look at entries_ only when called, so a derived class may fill or
// replace the entries later, but the box must stay at its address. Confirming passes no index on;
// the choice is what Armed and EntryIndex report.
ChoiceBox::ChoiceBox(Node& box, std::function<void()> on_answer)
    : MessageBox(box),
      menu_({
          .count = [this] { return static_cast<int>(entries_.size()); },
          .contains = [this](int index, Vec2 point) { return entries_[index]->WorldRect().Contains(point); },
          .armed = [this] { return Armed().value_or(PointerMenu::NONE); },
          .arm = [this](int index, PointerMenu::ArmedBy) { Arm(index); },
          .disarm = [this](int) { Disarm(); },
          .confirm = [on_answer = std::move(on_answer)](int) { on_answer(); },
      }) {}
