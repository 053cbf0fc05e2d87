// The box of a question that is answered Yes or No.
#pragma once

#include "dialog/messages/MessageBox.h"

class ConfirmBox : public ChoiceBox {
 public:
  static constexpr int NO = 0;
  static constexpr int YES = 1;

  ConfirmBox(engine::Node& box, std::function<void()> on_answer);

  float Appear(const Message& message) override;
  float Disappear() override;
  void Step(int by) override { Arm(by > 0 ? YES : NO); }
  // Makes No the answer and leaves the buttons looking as they do.
  void ArmNoUnseen();

 private:
  void Arm(int index) override;
  void Paint();
  engine::Text& Label(int index) const;

  engine::Ref<engine::Text> text_;
};
