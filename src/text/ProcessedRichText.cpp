/*
 * Splits marked-up text into segments and numbers what the reader sees, one element per text
 * cluster or quad. elements_ leads from an element to its segment and place, character_to_element_
 * from each UTF-16 unit of the source to an element. Substrings are written back from the segments
 * by SubstringWriter. Wrapping lets the widget lay the text out, moves its breaks to where the
 * shared WrapRules allow them, marks them in the segments and writes the text anew, so
 * ReloadWrapEngine has to run before it when the language changes.
 */
#include "text/ProcessedRichText.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/Text.h"
#include "framework/StringInfoUtility.h"
#include "services/ColorTheme.h"
#include "text/SubstringWriter.h"
#include "text/WrapRules.h"

using namespace engine;
using VantorPlatform::StringInfoUtility::ParseCombiningCharactersNoGC;

namespace {

using Kind = RichTextToken::Kind;

// Stands in for a whole quad tag, so that the wrap rules and the blank test see one character
// instead of markup.
constexpr std::u16string_view QUAD_CHARACTER = u"\uFFFC";

bool IsUnknownTag(const RichTextToken& token) {
  return (token.kind == Kind::StartTag || token.kind == Kind::EndTag) && token.tag == PairedTag::NotPaired;
}

// A named colour, or none at all, fades in as white. Digits are read as red, green and blue, then an alpha of two
// digits if there are eight, so "#ff8000f" is orange.
Color ColorOf(std::u16string_view property) {
  if (!property.starts_with(u'#')) return WHITE;
  const Pixel color = ColorTranslator::String2Color32(ToUtf8(property.substr(1)));
  return Color::FromBytes(color.r, color.g, color.b, color.a);
}

// `colors` holds the colour tags that are open.
ProcessedSegment SegmentOf(const RichTextToken& token, std::vector<Color>& colors) {
  ProcessedSegment segment{.Tag = token.tag, .Content = std::u16string(token.source)};
  switch (token.kind) {
    case Kind::Quad:
      segment.SegmentType = ProcessedSegmentType::Special;
      // One start makes the whole quad tag a single element. It gets no WrapHere entry, which is
      // why SetWrapInformation turns quads away.
      segment.Indices = {0};
      break;
    case Kind::StartTag:
      segment.SegmentType = ProcessedSegmentType::StartTag;
      // Each colour tag is pushed, even one that reads as white, so that its end tag removes the
      // right entry and the text after a nested colour returns to the outer one.
      if (token.tag == PairedTag::Color) colors.push_back(ColorOf(token.property));
      break;
    case Kind::EndTag:
      segment.SegmentType = ProcessedSegmentType::EndTag;
      if (token.tag == PairedTag::Color && !colors.empty()) colors.pop_back();
      break;
    case Kind::Text:
      segment.SegmentType = colors.empty() ? ProcessedSegmentType::PlainText : ProcessedSegmentType::ColoredText;
      if (!colors.empty()) segment.Color = colors.back();
      segment.Indices = ParseCombiningCharactersNoGC(token.source);
      // WrapHere runs parallel to Indices and has to keep the same size.
      segment.WrapHere.resize(segment.Indices.size());
      break;
  }
  return segment;
}

}  // namespace

std::u16string_view ProcessedSegment::Element(size_t index) const {
  // An element reaches to the next start or to the end: for a letter with a combining accent
  // followed by x, Indices is {0, 2} and the elements are 2 and 1 units long. The view points into
  // Content and lives no longer than it.
  const size_t end = index + 1 < Indices.size() ? Indices[index + 1] : Content.size();
  return std::u16string_view(Content).substr(Indices[index], end - Indices[index]);
}

ProcessedRichText::ProcessedRichText(std::string original_text) : original_text_(std::move(original_text)) {
  const std::u16string units = ToUtf16(original_text_);
  character_to_element_.reserve(units.size());
  std::vector<Color> colors;
  for (std::u16string_view rest = units; !rest.empty();) {
    const RichTextToken token = FirstRichTextToken(rest);
    rest.remove_prefix(token.source.size());
    if (IsUnknownTag(token)) {
      // An unknown tag leaves no segment and so vanishes from the output, but its units stay in
      // the map to keep later positions in step with the source.
      character_to_element_.insert(character_to_element_.end(), token.source.size(), 0);
    } else {
      AddSegment(SegmentOf(token, colors));
    }
  }
}

void ProcessedRichText::AddSegment(ProcessedSegment segment) {
  const auto map = [this](std::u16string_view characters) {
    // The units get the number of the element about to be added, so those of a tag count towards
    // the element after it. A known tag of three units, then "ab", then its end tag of four units
    // map to 0 0 0, 0, 1, 2 2 2 2.
    character_to_element_.insert(character_to_element_.end(), characters.size(), ProcessedLengthInElements());
  };
  if (segment.Indices.empty()) map(segment.Content);
  for (size_t i = 0; i < segment.Indices.size(); ++i) {
    map(segment.Element(i));
    // segments_.size() is the index this segment will have, so the push has to come after the
    // loop.
    elements_.emplace_back(segments_.size(), i);
  }
  segments_.push_back(std::move(segment));
}

std::optional<std::pair<int, int>> ProcessedRichText::ConvertIndexToIndices(int element_index) const {
  if (element_index < 0 || element_index >= ProcessedLengthInElements()) return std::nullopt;
  return elements_[element_index];
}

std::u16string_view ProcessedRichText::ElementText(int element_index) const {
  // The index is not checked here; callers keep it within the element count.
  const auto [segment, index] = elements_[element_index];
  return segments_[segment].IsText() ? segments_[segment].Element(index) : QUAD_CHARACTER;
}

std::optional<std::string> ProcessedRichText::GetElementAt(int element_index) const {
  if (!ConvertIndexToIndices(element_index)) return std::nullopt;
  return ToUtf8(ElementText(element_index));
}

// Aggressive gives the first unit that maps to the element, including tags ahead of it; otherwise
// it is the last unit before a higher number. With the map 0 0 0 0 1 2 2 2 2, element 0 gives 0 or
// 3, and element 1 gives 4 both ways. Element 2 does not exist and gives -1.
int ProcessedRichText::GetCharIndexAt(int element_index, bool aggressive) const {
  if (element_index >= ProcessedLengthInElements()) return -1;
  const int count = static_cast<int>(character_to_element_.size());
  for (int i = 0; i < count; ++i) {
    if (aggressive && character_to_element_[i] == element_index) return i;
    if (character_to_element_[i] > element_index) return i - 1;
  }
  return count - 1;
}

int ProcessedRichText::GetElementIndexOfFirstNonWhitespaceCharacter() const {
  int element = 0;
  while (element < ProcessedLengthInElements() && std::ranges::all_of(ElementText(element), u_isUWhiteSpace)) ++element;
  // If everything is blank this is the element count, one past the last valid index.
  return element;
}

int ProcessedRichText::CalcCharacterIndexToElementIndex(std::string_view original_text, int idx) {
  if (original_text.empty()) return 0;
  const std::u16string units = ToUtf16(original_text);
  int elements = 0;
  for (size_t start = 0; start < units.size();) {
    const RichTextToken token = FirstRichTextToken(std::u16string_view(units).substr(start));
    // An index inside a paired tag is passed over there and comes out negative at the text that
    // follows, where max turns it into that text's first element. Within a text, the last start
    // not beyond the offset decides: with starts 0, 2, 3, offset 1 is element 0 and offset 2 is
    // element 1.
    const int offset = idx - static_cast<int>(start);
    const bool reached = offset < std::ssize(token.source);
    if (token.kind == Kind::Text) {
      const std::vector<int>& starts = ParseCombiningCharactersNoGC(token.source);
      if (reached)
        return elements + static_cast<int>(std::ranges::upper_bound(starts, std::max(offset, 0)) - starts.begin()) - 1;
      elements += static_cast<int>(starts.size());
    } else if (token.tag == PairedTag::NotPaired) {
      if (reached) return elements;
      if (token.kind == Kind::Quad) ++elements;
    }
    start += token.source.size();
  }
  // Reached when the index lies at or past the end, or when only paired tags follow it.
  LogError("CalcCharacterIndexToElementIndex Failure: {}", original_text);
  return -1;
}

std::string ProcessedRichText::GetSubstringForTextWrappingSystem(int element_count) const {
  return GetSubstringInternal(0, element_count, true, 1, std::nullopt, false);
}

std::string ProcessedRichText::GetSubstringForTextEffectOneByOne(int element_count, bool remove_color_tags) const {
  return GetSubstringInternal(0, element_count, remove_color_tags, 1, std::nullopt, true);
}

std::string ProcessedRichText::GetSubstringForTextEffectFade(int element_count, float last_element_alpha,
                                                             Color text_default_color) const {
  return GetSubstringInternal(0, element_count, false, last_element_alpha, text_default_color, true);
}

std::string ProcessedRichText::GetSubstringInternal(int start_element, int element_count, bool remove_color_tags,
                                                    float last_element_alpha, std::optional<Color> text_default_color,
                                                    bool append_remaining_elements) const {
  // Without a default colour the alpha is passed as 1, whatever the caller gave. wide_blanks is
  // read from the current rules, so the same call may give another text after a change of
  // language.
  SubstringWriter writer({
      .start_element = start_element,
      .element_count = element_count,
      .remove_color_tags = remove_color_tags,
      .last_element_alpha = text_default_color ? last_element_alpha : 1,
      .text_default_color = text_default_color.value_or(WHITE),
      .append_remaining_elements = append_remaining_elements,
      .wide_blanks = WrapRules::Current().CorrectsBreaks(),
  });
  return writer.Write(segments_);
}

std::string ProcessedRichText::ElementsFrom(int start_element) const {
  return GetSubstringInternal(start_element, ProcessedLengthInElements() - start_element, false, 1, std::nullopt,
                              false);
}

bool ProcessedRichText::SetWrapInformation(int element_index, bool wrap_here) {
  const auto place = ConvertIndexToIndices(element_index);
  if (!place || !segments_[place->first].IsText()) return false;
  segments_[place->first].WrapHere[place->second] = wrap_here;
  return true;
}

void ProcessedRichText::ClearWrapInformation() {
  for (ProcessedSegment& segment : segments_) segment.WrapHere.assign(segment.WrapHere.size(), false);
}

void ProcessedRichText::ReloadWrapEngine(const LanguageTag& current_language) {
  // These rules serve all texts. Breaks already marked stay until the next wrap.
  WrapRules::Current() = WrapRules::ForLanguage(current_language);
}

// Breaks found for another width or language would stay in the text, so a wrap always starts afresh.
void ProcessedRichText::WrapForText(Text& text) {
  if (WrapRules::Current().CorrectsBreaks()) {
    WrapUsingCjkvForText(text);
  } else {
    ClearWrapInformation();
  }
  // Correcting the breaks leaves just the last remainder in the widget, so the whole text, now
  // with its marks, has to be set again.
  cached_wrapped_text_ = ElementsFrom(0);
  text.SetText(*cached_wrapped_text_);
}

// Moving one break changes all that follow, so the rest of the text is laid out again for every line.
void ProcessedRichText::WrapUsingCjkvForText(Text& text) {
  ClearWrapInformation();
  const int count = ProcessedLengthInElements();
  for (int line_start = 0; line_start < count;) {
    const std::string rest = ElementsFrom(line_start);
    text.SetText(rest);
    if (text.Lines().size() < 2) return;

    // The widget counts from the start of the remainder: with line_start 10 and a second line that
    // begins at its element 6, next_line is 16 and the widget's line ends at 15.
    const int next_line = line_start + CalcCharacterIndexToElementIndex(rest, text.Lines()[1].start);
    // Also catches the -1 of a failed conversion. Going on without progress would repeat the same
    // line for ever.
    if (next_line <= line_start || next_line >= count) return;
    int line_end = next_line - 1;
    // A line that ends in a line feed breaks there anyway, and a line of one element cannot be
    // shortened.
    if (line_end > line_start && ElementText(line_end) != u"\n") {
      line_end = AllowedBreak(line_start, line_end);
      SetWrapInformation(line_end, true);
    }
    if (next_line + 1 >= count) return;
    line_start = line_end + 1;
  }
}

// The last element that the line may end with; the widget's own choice if the rules would leave nothing of the line.
int ProcessedRichText::AllowedBreak(int line_start, int widget_break) const {
  const WrapRules& rules = WrapRules::Current();
  // If 15 must stay with 16 and 14 with 15, a break at 15 moves back to 13, and to 12 if 13 is an
  // opening mark. The caller makes sure that an element follows the widget's break, so last + 1
  // exists.
  int last = widget_break;
  while (last >= line_start && rules.KeepsTogether(ElementText(last), ElementText(last + 1))) --last;
  while (last >= line_start && rules.IsOpeningMark(ElementText(last))) --last;
  // A line cut down to its first element is refused as well. Either result lies past line_start,
  // so the caller's loop moves forward.
  return last > line_start ? last : widget_break;
}
