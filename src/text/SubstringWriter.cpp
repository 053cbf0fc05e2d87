/*
 * Walks the segments once and copies a range of their elements, going from phase to phase. Before
 * only counts elements and remembers the tags left open, Visible copies, Hidden copies under an
 * invisible colour, and Done stops the walk. passed_ counts the elements gone by and decides when
 * the phase changes. open_tags_ points into the segments given to Write, so that tags can be
 * closed at one boundary and opened again at the next.
 */
#include "text/SubstringWriter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/GenericPool.h"
#include "services/ColorTheme.h"

namespace {

using BuilderPool = VantorPlatform::ContainerPool<std::u16string>;
using TagPool = VantorPlatform::ListPool<const ProcessedSegment*>;

constexpr std::u16string_view hidden_tag_start = u"<color=#00000000>";
constexpr std::u16string_view hidden_tag_end = u"</color>";
constexpr std::u16string_view FOUR_PER_EM_SPACE = u"\u2005";

}  // namespace

SubstringWriter::SubstringWriter(const SubstringRequest& request)
    : request_(request),
      out_(BuilderPool::Get()),
      open_tags_(TagPool::Get()),
      phase_(request.start_element <= 0 ? Phase::Visible : Phase::Before) {}

SubstringWriter::~SubstringWriter() {
  BuilderPool::Release(std::move(out_));
  TagPool::Release(std::move(open_tags_));
}

std::string SubstringWriter::Write(const std::vector<ProcessedSegment>& segments) {
  // An empty range shows nothing, so the hidden colour is opened here for the whole output and
  // closed after the loop.
  const bool all_hidden = request_.element_count <= 0;
  if (all_hidden) {
    if (!request_.append_remaining_elements) return {};
    out_->append(hidden_tag_start);
    if (phase_ == Phase::Visible) phase_ = Phase::Hidden;
  }

  for (const ProcessedSegment& segment : segments) {
    if (segment.IsText()) {
      for (size_t i = 0; i < segment.Indices.size() && phase_ != Phase::Done; ++i) WriteElement(segment, i);
    } else if (segment.SegmentType == ProcessedSegmentType::Special) {
      WriteQuad(segment);
    } else {
      WriteTag(segment);
    }
    if (phase_ == Phase::Done) break;
  }

  if (all_hidden || phase_ == Phase::Hidden) out_->append(hidden_tag_end);
  return engine::ToUtf8(*out_);
}

void SubstringWriter::WriteQuad(const ProcessedSegment& quad) {
  if (phase_ == Phase::Before) return PassBeforeRange();
  if (phase_ == Phase::Hidden) {
    out_->append(hidden_tag_start).append(quad.Content).append(hidden_tag_end);
  } else {
    out_->append(quad.Content);
  }
  ++passed_;
}

void SubstringWriter::WriteTag(const ProcessedSegment& tag) {
  // A colour inside the hidden part would show it again.
  if (tag.Tag == PairedTag::Color && (request_.remove_color_tags || phase_ == Phase::Hidden)) return;

  if (tag.SegmentType == ProcessedSegmentType::StartTag) {
    open_tags_->push_back(&tag);
  } else {
    // The search runs from the innermost open tag outwards, so of two nested size tags the inner
    // one is closed. base() lies one past the tag found, hence the prev.
    const auto opened = std::ranges::find(open_tags_->rbegin(), open_tags_->rend(), tag.Tag, &ProcessedSegment::Tag);
    if (opened == open_tags_->rend()) {
      engine::LogError("End tag without start tag detected.");
    } else {
      open_tags_->erase(std::prev(opened.base()));
    }
  }
  if (phase_ != Phase::Before) out_->append(tag.Content);
}

void SubstringWriter::WriteElement(const ProcessedSegment& segment, size_t index) {
  if (phase_ == Phase::Before) return PassBeforeRange();

  std::u16string_view element = segment.Element(index);
  if (request_.wide_blanks && element == u" ") element = FOUR_PER_EM_SPACE;
  ++passed_;

  // With start 3 and count 2, the fourth and fifth text elements are written: at the fifth, 5 - 3
  // reaches the count.
  const bool ends_range = phase_ == Phase::Visible && passed_ - request_.start_element >= request_.element_count;
  if (ends_range) {
    WriteLastElement(segment, element);
    CloseOpenTags();
    phase_ = Phase::Done;
    if (!request_.append_remaining_elements) return;
  } else {
    out_->append(element);
  }
  // The break goes between the closing tags and the hidden colour. When no remainder follows, the
  // return above leaves it out.
  if (segment.WrapHere[index]) out_->push_back(u'\n');
  if (ends_range) BeginHidden();
}

void SubstringWriter::WriteLastElement(const ProcessedSegment& segment, std::u16string_view element) {
  // Written as a negation so that a NaN also gives a plain element.
  if (!(request_.last_element_alpha < 1)) {
    out_->append(element);
    return;
  }
  engine::Color color =
      segment.SegmentType == ProcessedSegmentType::ColoredText ? segment.Color : request_.text_default_color;
  color.a *= request_.last_element_alpha;
  out_->append(u"<color=#").append(engine::ToUtf16(ColorTranslator::Color2String(color))).append(u">");
  out_->append(element).append(u"</color>");
}

void SubstringWriter::PassBeforeRange() {
  if (++passed_ < request_.start_element) return;
  ReopenTags();
  phase_ = request_.element_count <= 0 ? Phase::Hidden : Phase::Visible;
}

void SubstringWriter::CloseOpenTags() {
  for (auto tag = open_tags_->rbegin(); tag != open_tags_->rend(); ++tag) {
    out_->append(u"</").append(TagName((*tag)->Tag)).append(u">");
  }
}

void SubstringWriter::ReopenTags() {
  for (const ProcessedSegment* tag : *open_tags_) out_->append(tag->Content);
}

// Colours are forgotten first, as one reopened inside the hidden colour would show the text;
// WriteTag drops their end tags later. With one element of "<b>abc</b>" visible, the whole result
// is "<b>a</b><color=#00000000><b>bc</b></color>".
void SubstringWriter::BeginHidden() {
  std::erase_if(*open_tags_, [](const ProcessedSegment* tag) { return tag->Tag == PairedTag::Color; });
  out_->append(hidden_tag_start);
  ReopenTags();
  phase_ = Phase::Hidden;
}
