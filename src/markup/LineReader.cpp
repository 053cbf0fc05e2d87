/*
 * One pass over a line builds two texts side by side: the rich text to show, and a plain UTF-16
 * text in which positions are measured. Colour tags go into the first alone, so colouring never
 * moves a pause, event or link. Tail marks are cut first, then head marks, and the scanner sees
 * what is left. Spans still open at the end are closed, and only then are the recorded offsets
 * turned into text element indexes, which needs the whole counted text.
 */
#include "markup/LineReader.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "engine/core/Strings.h"
#include "framework/StringInfoUtility.h"
#include "markup/EventTags.h"
#include "services/utility/ColorTags.h"
#include "services/utility/Numbers.h"

using namespace engine;

namespace {

constexpr int ICON_SIZE = 34;
constexpr std::string_view ICON_PLACEHOLDER = "\uFFFC";
// Black is for text over a lit picture, and there is a picture only during a performance.
constexpr int BLACK_EMPHASIS = 6;

struct TailMark {
  std::string_view mark;
  bool automatic;
};
// Each mark is tried once, in this order, so the order decides which combinations come off.
// "x[aff][ff]" loses both and ends automatic, because the last mark taken sets autoff_.
constexpr TailMark TAIL_MARKS[] = {{"[sff]", false}, {"[ff]", false}, {"[aff]", true}};

// A size or speed of zero would hide the line or never finish it.
float PositiveFactor(std::string_view text) {
  // Text that does not read becomes 0 and so falls back to 1, as do "-2" and an infinite value;
  // "1.5" stays 1.5.
  const float factor = ParseFloat(text).value_or(0);
  return std::isfinite(factor) && factor > 0 ? factor : 1;
}

// The colour tag keeps the colour of the surrounding text off the picture.
std::string Quad(int size, float x, float y, float width, float height) {
  using Utility::ToString;
  return fmt::format("<color=#0000FF00><quad size={0} x={1} y={2} width={3} height={4} /></color>", size, ToString(x),
                     ToString(y), ToString(width), ToString(height));
}

std::string LinkColorTag() {
  const Color color = HyperlinkColor();
  // Channels run from 0 to 1 and are rounded, not cut off: 0.5 gives 127.5, then 128, written as
  // 80. The two-digit format keeps small values such as 05 from shortening the tag.
  const auto byte = [](float channel) { return std::lround(channel * 255); };
  return fmt::format("<color=#{:02X}{:02X}{:02X}>", byte(color.r), byte(color.g), byte(color.b));
}

}  // namespace

ContentDisplay LineReader::Read(std::string_view line) {
  // The tail goes before the head, so a line that is nothing but "[ff]" marks itself and not the
  // line before.
  TakeTailMarks(line);
  for (auto tag = LeadingTag(line); tag && ApplyHeadMark(*tag); tag = LeadingTag(line)) {
    line.remove_prefix(tag->source.size());
  }

  MarkupScanner scanner(line);
  for (;;) {
    std::string text;
    // The last call returns no tag but still hands over the remaining text, so the text is shown
    // before the loop is left.
    const auto tag = scanner.Next(text);
    Show(text);
    if (!tag) break;
    ReadTag(*tag);
  }
  while (closed_links_ < line_.documents_items_.size()) EndLink();
  while (open_colors_ > 0) EndColor();

  // Must run once, and after the open links are closed, since closing them records offsets too. A
  // second run would take element indexes for offsets.
  TurnOffsetsIntoElements();
  line_.content_ = std::make_shared<ProcessedRichText>(std::move(shown_));
  return std::move(line_);
}

void LineReader::TakeTailMarks(std::string_view& line) {
  for (const auto& [mark, automatic] : TAIL_MARKS) {
    if (!line.ends_with(mark)) continue;
    line.remove_suffix(mark.size());
    line_.ff_ = true;
    line_.autoff_ = automatic;
  }
}

bool LineReader::ApplyHeadMark(const MarkupTag& tag) {
  if (tag.word == "sff" || tag.word == "ff") {
    // Only noted here, because a reader knows a single line; CheckPreFF sets ff_ on the line
    // before.
    line_.prev_ff_ = true;
  } else if (tag.word == "shadow_off") {
    line_.shadow_on_ = ContentDisplay::SHADOW_OFF;
  } else if (tag.word == "shadow_on") {
    line_.shadow_on_ = ContentDisplay::SHADOW_ON;
  } else if (tag.word == "font") {
    line_.font_ = tag.parameters;
  } else if (tag.word == "size") {
    line_.size_ = PositiveFactor(tag.parameters);
  } else if (tag.word == "speed") {
    line_.speed_ = PositiveFactor(tag.parameters);
    line_.speed_tag_available_ = true;
  } else {
    // The first tag that is no head mark ends the head and is left in the line for the scanner.
    return false;
  }
  return true;
}

void LineReader::ReadTag(const MarkupTag& tag) {
  switch (tag.kind) {
    case TagKind::Hint:
      // The opening and closing hint tags test the same option, so without red hints neither
      // leaves a trace in the shown text.
      if (options_.show_red_hints) BeginColor(Utility::cr_replace);
      return;
    case TagKind::HintEnd:
      if (options_.show_red_hints) EndColor();
      return;
    case TagKind::Orange: return BeginColor(Utility::co_replace);
    case TagKind::OrangeEnd: return EndColor();
    case TagKind::Emphasis: return BeginEmphasis(tag);
    case TagKind::EmphasisEnd: return EndEmphasis();
    case TagKind::Link: return BeginLink(tag);
    case TagKind::LinkEnd: return EndLink();
    case TagKind::Icon: return ReadIcon(tag);
    case TagKind::Image: return ReadImage(tag);
    case TagKind::Pause: return line_.pause_positions_.push_back(Here());
    case TagKind::Event: return ReadEvent(tag);
    // Past the head of a line a style is not shown, yet its characters count towards later positions.
    case TagKind::LineStyle: return Count(tag.source);
    default: return Show(tag.source);
  }
}

void LineReader::ReadEvent(const MarkupTag& tag) {
  line_.letter_event_positions_.push_back(Here());
  // The builder cannot be null: the scanner calls a tag an event only if this same lookup found
  // one. Positions and events are pushed together, so equal indexes belong together.
  line_.letter_event_params_.push_back(FindEventBuilder(tag.source)(tag.SplitParameters()));
}

void LineReader::ReadIcon(const MarkupTag& tag) {
  const DataManager* story = DataManager::Instance();
  const IconData* icon = story ? story->GetIconData(tag.parameters) : nullptr;
  if (!icon) return Show(std::string(tag.parameters) + "]");
  shown_.append(Quad(ICON_SIZE, icon->X, icon->Y, icon->Width, icon->Height));
  // The quad is shown, but one placeholder character is counted, so an icon takes up exactly one
  // text element.
  Count(ICON_PLACEHOLDER);
}

void LineReader::ReadImage(const MarkupTag& tag) {
  const TagParameters parameters = tag.SplitParameters();
  KeyedParameters keyed = Utility::ParseLetterTagOtherParameters(parameters, 1, true);
  // Width over height, kept finite: a picture without a height would divide by zero and is drawn square, and a
  // negative size counts as none.
  const int width = std::max(0, Utility::ParseInt(keyed["width"]));
  // "width=300;height=200" gives a ratio of 1.5. A height of 0 gives a ratio of 1 and a quad of
  // size 0.
  const int height = std::max(0, Utility::ParseInt(keyed["height"]));
  line_.img_ = parameters.front();
  line_.img_ratio_ = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
  // Not counted, unlike an icon: positions after the picture are the same as if it were not there.
  shown_.append(Quad(height, 0, 0, 1, 1));
}

void LineReader::BeginEmphasis(const MarkupTag& tag) {
  const int index = Utility::ParseInt(tag.parameters);
  const bool colored = options_.show_other_colors && (index != BLACK_EMPHASIS || options_.is_mode_display);
  // An index outside the table takes its first colour. Index 6 is coloured only during a
  // performance.
  if (colored) BeginColor(Utility::EmReplace[index >= 0 && index < std::ssize(Utility::EmReplace) ? index : 0]);
  // Uncoloured emphases are recorded too, so that their closing tag finds an entry and writes no
  // closing colour.
  open_emphases_.push_back(colored);
}

void LineReader::EndEmphasis() {
  if (open_emphases_.empty()) return;
  if (open_emphases_.front()) EndColor();
  open_emphases_.pop_front();
}

void LineReader::BeginLink(const MarkupTag& tag) {
  // Both ends start at the current position, and EndLink moves the second one. Links are closed in
  // the order they were opened.
  line_.documents_items_.push_back({std::string(tag.parameters), Here(), Here()});
  if (options_.show_other_colors) BeginColor(LinkColorTag());
}

void LineReader::EndLink() {
  if (closed_links_ == line_.documents_items_.size()) return;
  line_.documents_items_[closed_links_++].AfterElement = Here();
  if (options_.show_other_colors) EndColor();
}

void LineReader::BeginColor(std::string_view tag) {
  shown_.append(tag);
  ++open_colors_;
}

void LineReader::EndColor() {
  // Keeps a stray closing tag from unbalancing the rich text.
  if (open_colors_ == 0) return;
  shown_.append("</color>");
  --open_colors_;
}

void LineReader::Show(std::string_view text) {
  shown_.append(text);
  Count(text);
}

void LineReader::Count(std::string_view text) { counted_.append(ToUtf16(text)); }

void LineReader::TurnOffsetsIntoElements() {
  const std::vector<int>& starts = VantorPlatform::StringInfoUtility::ParseCombiningCharactersNoGC(counted_);
  const auto convert = [&](int& offset) {
    // Counts the elements that start before the offset. For "e", a combining accent and "a" the
    // starts are 0 and 2: offset 2 becomes 1, and the end, offset 3, becomes 2. An offset inside
    // an element moves on to the next one.
    offset = static_cast<int>(std::ranges::lower_bound(starts, offset) - starts.begin());
  };
  std::ranges::for_each(line_.pause_positions_, convert);
  std::ranges::for_each(line_.letter_event_positions_, convert);
  for (ContentSelectable& link : line_.documents_items_) {
    convert(link.StartElement);
    convert(link.AfterElement);
  }
}
