// Writes a range of a rich text's elements as a rich text of its own, with its tags properly closed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "text/ProcessedRichText.h"

struct SubstringRequest {
  int start_element = 0;
  int element_count = 0;
  bool remove_color_tags = false;
  float last_element_alpha = 1;
  engine::Color text_default_color{};
  bool append_remaining_elements = false;  // Invisibly.
  bool wide_blanks = false;
};

// Runs every frame of a reveal, so its buffers come from the pools. Good for one Write.
class SubstringWriter {
 public:
  explicit SubstringWriter(const SubstringRequest& request);
  ~SubstringWriter();

  std::string Write(const std::vector<ProcessedSegment>& segments);

 private:
  enum class Phase { Before, Visible, Hidden, Done };

  void WriteQuad(const ProcessedSegment& quad);
  void WriteTag(const ProcessedSegment& tag);
  void WriteElement(const ProcessedSegment& segment, size_t index);
  void WriteLastElement(const ProcessedSegment& segment, std::u16string_view element);
  void PassBeforeRange();
  void CloseOpenTags();
  void ReopenTags();
  void BeginHidden();

  SubstringRequest request_;
  std::unique_ptr<std::u16string> out_;
  std::unique_ptr<std::vector<const ProcessedSegment*>> open_tags_;
  Phase phase_;
  int passed_ = 0;
};
