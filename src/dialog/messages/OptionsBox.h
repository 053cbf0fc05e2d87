// The box of a choice in the story: a column of rows, one of which is picked.
#pragma once

#include "dialog/messages/MessageBox.h"

class OptionsBox : public ChoiceBox {
 public:
  OptionsBox(engine::Node& box, std::function<void()> on_answer);

  float Appear(const Message& message) override;
  float Disappear() override;
  void Step(int by) override;

 private:
  void Arm(int index) override;
  void Disarm() override;
  void Highlight(int index);
  void ShowRows(size_t count);
  engine::Text& Label(int index) const;

  std::vector<engine::Ref<engine::Node>> rows_;
  engine::Ref<engine::Node> frame_;
};
