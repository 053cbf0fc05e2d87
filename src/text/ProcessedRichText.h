// A rich text counted in what the player sees, so that it can be wrapped and revealed piece by piece.
// An element is a character with its combining marks, or an inline picture (a quad). Texts go in and out as UTF-8;
// character indices count UTF-16 units, as the text widget's layout does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "text/RichTextTokens.h"

namespace engine {
class Text;
}
namespace VantorPlatform::Localization {
class LanguageTag;
}

enum class ProcessedSegmentType { PlainText, StartTag, EndTag, ColoredText, Special };

struct ProcessedSegment {
  bool IsText() const {
    return SegmentType == ProcessedSegmentType::PlainText || SegmentType == ProcessedSegmentType::ColoredText;
  }
  std::u16string_view Element(size_t index) const;

  ProcessedSegmentType SegmentType{};
  PairedTag Tag{};
  std::u16string Content{};
  std::vector<int> Indices{};    // Where each element starts in Content.
  std::vector<bool> WrapHere{};  // For each text element: whether a line break follows it.
  engine::Color Color{};
};

class ProcessedRichText {
 public:
  explicit ProcessedRichText(std::string original_text = {});

  const std::string& OriginalText() const { return original_text_; }
  const std::vector<ProcessedSegment>& ProcessedText() const { return segments_; }
  int ProcessedLengthInElements() const { return static_cast<int>(elements_.size()); }
  // A tag's characters belong to the element after it; those of an unknown tag read 0.
  const std::vector<int>& CharacterIndexToElementIndex() const { return character_to_element_; }

  // A quad reads as U+FFFC.
  std::optional<std::string> GetElementAt(int element_index) const;
  // The segment, and the element's place within it.
  std::optional<std::pair<int, int>> ConvertIndexToIndices(int element_index) const;
  // The element's last character or, with `aggressive`, its first. -1 past the end.
  int GetCharIndexAt(int element_index, bool aggressive) const;
  int GetElementIndexOfFirstNonWhitespaceCharacter() const;
  // The element that holds character `idx` of any rich text. Logs and answers -1 past the end.
  static int CalcCharacterIndexToElementIndex(std::string_view original_text, int idx);

  // The first elements without their colours.
  std::string GetSubstringForTextWrappingSystem(int element_count) const;
  // The first elements, followed by the rest made invisible so that the layout stays put.
  std::string GetSubstringForTextEffectOneByOne(int element_count, bool remove_color_tags) const;
  // The same, with the last visible element partly transparent.
  std::string GetSubstringForTextEffectFade(int element_count, float last_element_alpha,
                                            engine::Color text_default_color) const;
  std::string GetSubstringInternal(int start_element, int element_count, bool remove_color_tags,
                                   float last_element_alpha, std::optional<engine::Color> text_default_color,
                                   bool append_remaining_elements) const;

  // Chooses the line-breaking rules of all texts.
  static void ReloadWrapEngine(const VantorPlatform::Localization::LanguageTag& current_language);
  // Breaks the lines for the widget's width and shows the result in it. Breaks of an earlier wrap are dropped.
  void WrapForText(engine::Text& text);
  // Moves the widget's own breaks to where Chinese and Japanese allow them. Earlier marks are dropped.
  void WrapUsingCjkvForText(engine::Text& text);
  // The result of the last WrapForText; the original text before that.
  const std::string& WrappedText() const { return cached_wrapped_text_ ? *cached_wrapped_text_ : original_text_; }
  // False for a quad or an index out of range.
  bool SetWrapInformation(int element_index, bool wrap_here);
  void ClearWrapInformation();

 private:
  void AddSegment(ProcessedSegment segment);
  std::u16string_view ElementText(int element_index) const;
  std::string ElementsFrom(int start_element) const;
  int AllowedBreak(int line_start, int widget_break) const;

  std::string original_text_;
  std::vector<ProcessedSegment> segments_;
  std::vector<std::pair<int, int>> elements_;
  std::vector<int> character_to_element_;
  std::optional<std::string> cached_wrapped_text_;
};
