// Fills the Text beside it from the string tables whenever it appears or the language changes.
//   <Caption key="UI.OPTIONS.LANGUAGE"/>
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

class Caption : public engine::Component {
 public:
  void Load(const engine::Attributes& attributes) override;
  void OnEnabled() override;
  void OnDisabled() override;

  void SetKey(std::string_view file, std::string_view sheet, std::string_view key);

  // Refills the captions on show; the others are filled when they appear.
  static void RefreshAll();

 private:
  void Refresh();

  std::string file_;
  std::string sheet_;
  std::string key_;
};
