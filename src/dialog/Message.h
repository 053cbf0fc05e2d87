// One entry of the message queue.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "text/LanguageTag.h"

class LevelBlockLogicV5;

enum class MessageType {
  Normal,
  Confirm,
  Unlock,  // A notice that also reveals a letter on the map.
  Options,
  Blocking,  // Only a veil, which the map lifts itself.
};

struct Message {
  enum State { STATE_READY, STATE_APPEARING, STATE_SHOWN, STATE_DISAPPEARING };
  // The flag key is the one that the message was queued with.
  using ChoiceCallback = std::function<void(const std::string& flag_key, int index)>;

  MessageType type_ = MessageType::Normal;
  std::string content_;
  engine::Ref<LevelBlockLogicV5> lbl_;
  // When the box has closed; for a question, with the answer Yes.
  std::function<void()> callback_;
  int line_count_ = 1;
  // The text is in this language, whose fonts may not be the loaded ones.
  std::optional<LanguageTag> new_language_;
  std::function<void()> callback_no_;
  std::vector<std::string> options_contents_;
  std::string flag_key_;
  ChoiceCallback arg_callback_;
  State state_ = STATE_READY;
};
