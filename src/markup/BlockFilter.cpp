#include "markup/BlockFilter.h"

#include "engine/core/Strings.h"
#include "framework/Const.h"
#include "markup/Sections.h"
#include "services/utility/ColorTags.h"

namespace {

// What stands for a tag in a block.
std::string_view Replacement(const MarkupTag& tag, std::string_view hint_tag) {
  switch (tag.kind) {
    case TagKind::LineMark: return "\n";
    case TagKind::Hint: return hint_tag;
    // Without an opening hint tag, a closing one would stand alone, so both vanish together.
    case TagKind::HintEnd: return hint_tag.empty() ? "" : Utility::cr_replace_end;
    case TagKind::Orange: return Utility::co_replace;
    case TagKind::OrangeEnd: return Utility::co_replace_end;
    case TagKind::Icon:
    case TagKind::Image: return tag.source;  // A block draws no pictures.
    default: return {};
  }
}

}  // namespace

std::string FilterSymbolsForBlock(std::string_view content, std::string_view hint_tag) {
  std::string one_line(content);
  // Raw line breaks go before scanning, so a line feed in the result comes from a line mark.
  std::erase_if(one_line, [](char c) { return c == '\r' || c == '\n'; });

  std::string filtered;
  MarkupScanner scanner(one_line);
  // The scanner appends the plain text before each tag to `filtered` itself; the loop adds what
  // replaces the tag.
  while (const auto tag = scanner.Next(filtered)) {
    // What either reading mode would show stays.
    if (tag->kind == TagKind::Section && !SectionStays(*tag, tag->word == "showinaction")) scanner.SkipSection(*tag);
    filtered.append(Replacement(*tag, hint_tag));
  }
  return std::string(engine::Trim(filtered, CONST::LETTER_CONTENT_NEWLINE));
}
