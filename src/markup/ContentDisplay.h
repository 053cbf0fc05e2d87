// One line of a parsed text: what it shows, where its reveal pauses, its events and links, and its style.
// Positions count text elements, as ProcessedRichText does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "text/LetterEvents.h"
#include "text/ProcessedRichText.h"
#include "text/TextEffectManager.h"

namespace engine {
class Image;
}

// A keyword link.
struct ContentSelectable {
  std::string Target;  // The documents item that it opens.
  int StartElement = 0;
  int AfterElement = 0;

  bool operator==(const ContentSelectable&) const = default;
};

struct ContentDisplay {
  static constexpr int SHADOW_UNCHANGED = -1;
  static constexpr int SHADOW_OFF = 0;
  static constexpr int SHADOW_ON = 1;

  // The music that the line starts before its first element; empty for none.
  std::string GetInitialMusic() const;
  // This line's text and events, for TextEffectManager. The caller adds its callbacks.
  Reveal ToReveal() const;

  std::string content_id_;
  bool is_ending_ = false;
  std::shared_ptr<ProcessedRichText> content_;
  std::vector<int> pause_positions_;
  std::vector<int> letter_event_positions_;
  std::vector<LetterEventPtr> letter_event_params_;
  std::vector<ContentSelectable> documents_items_;
  bool ff_ = false;       // The reveal runs on into the next line...
  bool autoff_ = false;   // ...without waiting for the player.
  bool prev_ff_ = false;  // The line before is to run on into this one; see Utility::CheckPreFF.
  int shadow_on_ = SHADOW_UNCHANGED;
  int advance_ = 0;  // 1 on the last line of a text.
  std::string font_;
  float size_ = 1;
  float speed_ = 1;
  bool speed_tag_available_ = false;
  std::string img_;      // Empty for none.
  float img_ratio_ = 1;  // Width over height.
};

// A keyword link as the pad walks it. It has one area and one underline for each row that it is wrapped over.
struct HyperlinkInLetterForConsole {
  std::string Target;
  const ContentDisplay* SourceCd = nullptr;
  std::vector<float> AreaHeights;
  std::vector<engine::Ref<engine::Image>> Underlines;
};
