/*
 * Scanning walks from bracket to bracket and asks LeadingTag whether a known tag starts there;
 * whatever is not one stays in the text around it. A tag is known if its opening is in the table
 * or has an event builder, so a new event needs no entry here. Tags are views into the scanned
 * text, which must outlive them and stay unchanged. The scanner only moves forward, and its
 * callers decide what becomes of each tag.
 */
#include "markup/MarkupScanner.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/Const.h"
#include "markup/EventTags.h"

namespace {

// A tag is listed as it opens: with its colon if it takes parameters, else whole.
constexpr std::pair<std::string_view, TagKind> TAGS[] = {
    {"[endb]", TagKind::BoardMark},
    {"[c:", TagKind::BoardMark},
    {"[c]", TagKind::BoardMark},
    {"[/c]", TagKind::BoardMark},
    {"[global]", TagKind::Section},
    {"[/global]", TagKind::SectionEnd},
    {"[local]", TagKind::Section},
    {"[/local]", TagKind::SectionEnd},
    {"[showinaction]", TagKind::Section},
    {"[/showinaction]", TagKind::SectionEnd},
    {"[hideinaction]", TagKind::Section},
    {"[/hideinaction]", TagKind::SectionEnd},
    {"[condition:", TagKind::Section},
    {"[/condition]", TagKind::SectionEnd},
    {"[endingis:", TagKind::Section},
    {"[/endingis]", TagKind::SectionEnd},
    {"[endingisnot:", TagKind::Section},
    {"[/endingisnot]", TagKind::SectionEnd},
    {"[flagis:", TagKind::Section},
    {"[/flagis]", TagKind::SectionEnd},
    {"[flagisnot:", TagKind::Section},
    {"[/flagisnot]", TagKind::SectionEnd},
    {"[br]", TagKind::LineMark},
    {"[ac]", TagKind::LineMark},
    {"[ff]", TagKind::LineMark},
    {"[sff]", TagKind::LineMark},
    {"[aff]", TagKind::LineMark},
    {"[font:", TagKind::LineStyle},
    {"[size:", TagKind::LineStyle},
    {"[speed:", TagKind::LineStyle},
    {"[shadow_on]", TagKind::LineStyle},
    {"[shadow_off]", TagKind::LineStyle},
    {"[cr]", TagKind::Hint},
    {"[/cr]", TagKind::HintEnd},
    {"[co]", TagKind::Orange},
    {"[/co]", TagKind::OrangeEnd},
    {"[em:", TagKind::Emphasis},
    {"[/em]", TagKind::EmphasisEnd},
    {"[dic:", TagKind::Link},
    {"[/dic]", TagKind::LinkEnd},
    {"[icon:", TagKind::Icon},
    {"[img:", TagKind::Image},
    {"[p]", TagKind::Pause},
};

// The opening includes the character that ends the word, so "[c:" and "[c]" are told apart, and
// "[br:" is no tag because only "[br]" is listed.
std::optional<TagKind> KindOf(std::string_view opening) {
  for (const auto& [listed, kind] : TAGS) {
    if (listed == opening) return kind;
  }
  if (FindEventBuilder(opening)) return TagKind::Event;
  return std::nullopt;
}

}  // namespace

TagParameters MarkupTag::SplitParameters() const {
  return engine::Split(parameters, CONST::LETTER_CONTENT_PARAMETER_SEPARATOR);
}

std::optional<MarkupTag> LeadingTag(std::string_view text) {
  if (!text.starts_with('[')) return std::nullopt;
  // A second '[' also ends the word. In "[a[br]" the opening "[a[" is unknown, and the search goes
  // on to find "[br]".
  const size_t word_end = text.find_first_of(":][", 1);
  if (word_end == text.npos) return std::nullopt;
  const auto kind = KindOf(text.substr(0, word_end + 1));
  if (!kind) return std::nullopt;
  const size_t bracket = text.find(']', word_end);
  if (bracket == text.npos) return std::nullopt;

  // In "[mu:x;y]" the word ends at 3 and the bracket is at 7, so the parameters are the three
  // characters from 4. In "[br]" both are 3; without the minimum the length would be 3 - 4, which
  // wraps around and takes in the rest of the text.
  const size_t parameters = std::min(word_end + 1, bracket);
  return MarkupTag{*kind, text.substr(1, word_end - 1), text.substr(parameters, bracket - parameters),
                   text.substr(0, bracket + 1)};
}

std::optional<MarkupTag> MarkupScanner::Next(std::string& passed) {
  // The tail is measured from the end, so it stays right while the front is cut off. In "a[b]c[d"
  // it is 3 long, and the '[' with 2 characters left is not tried.
  for (size_t at = rest_.find('['); at != rest_.npos && rest_.size() - at > tail_size_; at = rest_.find('[', at + 1)) {
    if (const auto tag = LeadingTag(rest_.substr(at))) {
      passed.append(rest_.substr(0, at));
      rest_.remove_prefix(at + tag->source.size());
      return tag;
    }
  }
  // Leaves nothing behind, so a further call appends nothing and again answers none.
  passed.append(std::exchange(rest_, {}));
  return std::nullopt;
}

void MarkupScanner::SkipSection(const MarkupTag& opening) {
  const std::string closing = fmt::format("[/{}]", opening.word);
  // The first closing tag ends the section, so a section inside another of the same kind is not
  // matched up with its own end.
  const size_t at = rest_.find(closing);
  if (at == rest_.npos) engine::LogError("Markup: {} has no {}", opening.source, closing);
  rest_.remove_prefix(at == rest_.npos ? rest_.size() : at + closing.size());
}

KeyedParameters Utility::ParseLetterTagOtherParameters(const TagParameters& parameters, int start_index,
                                                       bool convert_keys_to_lowercase) {
  KeyedParameters keyed;
  for (size_t i = start_index; i < parameters.size(); ++i) {
    const std::string_view parameter = parameters[i];
    // Splits at the first separator; the value may contain more of them.
    const size_t separator = parameter.find(CONST::LETTER_CONTENT_PARAMETER_KEY_VALUE_SEPARATOR);
    if (separator == parameter.npos) {
      // An empty parameter, as a trailing ';' leaves, is passed over without a message.
      if (!parameter.empty()) engine::LogError("Markup: expected key=value, found \"{}\"", parameter);
      continue;
    }
    const std::string_view key = parameter.substr(0, separator);
    keyed[convert_keys_to_lowercase ? engine::ToLower(key) : std::string(key)] = parameter.substr(separator + 1);
  }
  return keyed;
}
