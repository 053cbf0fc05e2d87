/*
 * Runs the Yes or No question: the box and its two buttons unfold while their texts fade in, and
 * closing reverses both. The current answer is kept in the fields inherited from ChoiceBox, and
 * Paint turns it into pictures and text colours. Each Appear starts again with No armed.
 */
#include "dialog/messages/ConfirmBox.h"

#include "dialog/Message.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/SoundManager.h"
#include "shell/Game.h"
#include "text/Localize.h"

using namespace engine;

namespace {

constexpr float HEIGHT_CONFIRM = 252;
constexpr Color CONFIRM_SELECTED_TEXT = Color::FromBytes(40, 40, 40);

}  // namespace

ConfirmBox::ConfirmBox(Node& box, std::function<void()> on_answer)
    : ChoiceBox(box, std::move(on_answer)), text_(&box.Require<Text>("Text")) {
  // The order must match NO = 0 and YES = 1, because the same index picks the node, its label and
  // its picture.
  entries_ = {&box.Require("NO"), &box.Require("YES")};
}

Text& ConfirmBox::Label(int index) const { return entries_[index]->Require<Text>("Text"); }

float ConfirmBox::Appear(const Message& message) {
  box_->SetActive(true);
  // Has to come before Paint, which reads last_index_; otherwise a box last answered Yes would
  // reopen with Yes lit.
  ArmNoUnseen();
  Paint();
  Write(*text_, message.content_);
  Unfold(*box_, HEIGHT_CONFIRM);
  FadeTo(text_, 1);
  for (const int index : {NO, YES}) {
    Write(Label(index), Localize("UI", "common", index == YES ? "MESSAGE_YES" : "MESSAGE_NO"));
    Unfold(*entries_[index], HEIGHT_CONFIRM);
    FadeTo(Label(index), 1);
  }
  return SETTLED_AFTER;
}

float ConfirmBox::Disappear() {
  Fold(*box_);
  FadeTo(text_, 0);
  for (const int index : {NO, YES}) {
    Fold(*entries_[index]);
    FadeTo(Label(index), 0);
  }
  return SETTLED_AFTER;
}

void ConfirmBox::ArmNoUnseen() {
  selected_ = true;
  last_index_ = NO;
}

void ConfirmBox::Arm(int index) {
  // Silent when the entry is already the last one armed, as when Step goes towards Yes while Yes
  // is lit.
  if (index != last_index_) Sound().PlayButtonClick2();
  selected_ = true;
  last_index_ = index;
  Paint();
}

void ConfirmBox::Paint() {
  for (const int index : {NO, YES}) {
    // Goes by last_index_ and not selected_, so a button that the pointer has left still looks
    // armed.
    const bool armed = index == last_index_;
    const auto picture = armed ? "ui/message_confirm_selected" : "ui/message_confirm_not_selected";
    entries_[index]->Require<Image>().SetSprite(Resources::Load<Sprite>(picture));
    Label(index).SetColor(armed ? CONFIRM_SELECTED_TEXT : WHITE);
  }
}
