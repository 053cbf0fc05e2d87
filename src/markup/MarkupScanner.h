// Finds the bracket tags of letters, dialogs and blocks: "[word]" or "[word:parameters]".
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TagKind {
  BoardMark,   // [endb] [c] [/c] [c:...]: shown nowhere
  Section,     // [condition:...] [flagis:...] [local] ...
  SectionEnd,  // their closing tags
  LineMark,    // [br] [ac] [ff] [sff] [aff]
  LineStyle,   // [font:...] [size:...] [speed:...] [shadow_on] [shadow_off]
  Hint,        // [cr]
  HintEnd,
  Orange,  // [co]
  OrangeEnd,
  Emphasis,  // [em:n]
  EmphasisEnd,
  Link,  // [dic:id]
  LinkEnd,
  Icon,   // [icon:id]
  Image,  // [img:name;...]
  Pause,  // [p]
  Event,  // see EventTags.h
};

using TagParameters = std::vector<std::string_view>;
using KeyedParameters = std::map<std::string, std::string, std::less<>>;

// Its views point into the text that was scanned.
struct MarkupTag {
  // Split at ';', so there is always at least one.
  TagParameters SplitParameters() const;

  TagKind kind{};
  std::string_view word;        // "mu", "/dic"
  std::string_view parameters;  // What follows the colon.
  std::string_view source;      // From bracket to bracket.
};

// The tag that the text begins with. Unknown words, and tags that are never closed, are not tags but text.
std::optional<MarkupTag> LeadingTag(std::string_view text);

//   while (auto tag = scanner.Next(out)) { ... }
class MarkupScanner {
 public:
  explicit MarkupScanner(std::string_view text) : rest_(text), tail_size_(text.size() - (text.rfind(']') + 1)) {}

  // Appends the text up to the next tag to `passed` and answers that tag; none at the end.
  std::optional<MarkupTag> Next(std::string& passed);
  // Goes past the closing tag of a section, or to the end if it has none.
  void SkipSection(const MarkupTag& opening);

 private:
  std::string_view rest_;
  // What follows the last closing bracket holds no tag. Not searching it keeps a text of unclosed tags linear.
  size_t tail_size_;
};

namespace Utility {

// The "key=value" parameters from `start_index` on. A later one wins; one without '=' is logged and left out.
KeyedParameters ParseLetterTagOtherParameters(const TagParameters& parameters, int start_index,
                                              bool convert_keys_to_lowercase);

}  // namespace Utility
