// The box of a plain notice, and of the notice of a new letter.
#pragma once

#include "dialog/messages/MessageBox.h"

class NoticeBox : public MessageBox {
 public:
  explicit NoticeBox(engine::Node& box);

  float Appear(const Message& message) override;
  float Disappear() override;

 private:
  engine::Ref<engine::Text> text_;
};
