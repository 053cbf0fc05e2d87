/*
 * Letter text becomes display lines in three steps: sections are resolved over the whole text, the
 * result is cut into pieces, and each piece goes through a LineReader of its own. Sections go
 * first because one may span several lines, and a dropped one takes its breaks with it. A leading
 * mark that concerns the line before is only noted on its own line; CheckPreFF hands it back once
 * the lines stand together.
 */
#include "markup/LetterParser.h"

#include <charconv>

#include "data/StoryIds.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/Const.h"
#include "framework/GameConfig.h"
#include "markup/LineReader.h"
#include "markup/Sections.h"
#include "save/SaveData.h"
#include "text/Localize.h"
#include "text/TextSettings.h"

using namespace engine;

namespace {

// Where type is large for the screen, lines are too tall already to be broken further.
bool SoftBreaksSplit() {
  return !GameConfig::Instance().PSV_UI_TEST && TextSettings::FontSize() != TextSettings::LARGEST_FONT_SIZE;
}

std::vector<std::string> SplitAtBreakTags(std::string text) {
  // Line feeds in the source go before the scan, because [ac] puts in its own afterwards and those
  // must stay. "a[br]b[ac]c" gives two lines: "a", and "b" with "c" beneath it.
  std::erase(text, '\n');
  const bool soft_breaks_split = SoftBreaksSplit();
  std::vector<std::string> lines(1);
  MarkupScanner scanner(text);
  while (const auto tag = scanner.Next(lines.back())) {
    if (tag->word == "br" || (tag->word == "sff" && soft_breaks_split)) {
      lines.emplace_back();
    } else {
      // An [sff] that does not split is copied whole, so that LineReader can still take it as a
      // mark at the head or tail.
      lines.back().append(tag->word == "ac" ? "\n" : tag->source);
    }
  }
  return lines;
}

std::vector<std::string> SplitAtLineFeeds(const std::string& text) {
  const auto pieces = Split(text, '\n');
  return {pieces.begin(), pieces.end()};
}

}  // namespace

namespace Utility {

std::vector<ContentDisplay> ParseLetterContent(std::string_view content, MarkupOptions options,
                                               std::string_view content_id) {
  const std::string text = ResolveSections(content, options.is_mode_display);
  std::vector<ContentDisplay> lines;
  for (const std::string& piece : options.use_advanced_mode ? SplitAtBreakTags(text) : SplitAtLineFeeds(text)) {
    ContentDisplay& line = lines.emplace_back(LineReader(options).Read(piece));
    line.content_id_ = content_id;
    line.is_ending_ = IsEndingSentence(content_id);
  }
  lines.back().advance_ = 1;
  return lines;
}

void CheckPreFF(std::vector<ContentDisplay>& cds) {
  // Starts at the second line, since the first has none before it to mark.
  for (size_t i = 1; i < cds.size(); ++i) {
    if (cds[i].prev_ff_) cds[i - 1].ff_ = true;
  }
}

std::string HideText(std::string_view richtext) {
  const ProcessedRichText processed{std::string(richtext)};
  std::u16string plain;
  for (const ProcessedSegment& segment : processed.ProcessedText()) {
    if (segment.IsText()) plain.append(segment.Content);
  }
  return ToUtf8(plain);
}

bool IsEndingSentence(std::string_view content_id) {
  const size_t underscore = content_id.find('_');
  if (underscore == content_id.npos) return false;
  const std::string_view sentence = content_id.substr(underscore + 1);
  // "0003_L1" gives false and "0003_L2" true. Without a side letter a second underscore decides:
  // "0003_1" is false, "0003_1_2" true.
  const bool on_a_side = sentence.find_first_of("LRM") == 0;
  return on_a_side ? sentence.substr(1) != "1" : Contains(sentence, "_");
}

bool IsActionCutFeatureGloballyEnabled() { return LiveSave().GetHighestRank(level::THIRD, 0) == ending::BEST_RANK; }

// Never with an exponent, which a quad tag could not hold.
std::string ToString(float f) {
  // Enough for any finite float in fixed notation: 39 digits before the point for the largest,
  // fewer than 50 characters for the smallest.
  char digits[64];
  return {digits, std::to_chars(std::begin(digits), std::end(digits), f, std::chars_format::fixed).ptr};
}

}  // namespace Utility

Color HyperlinkColor() {
  const std::string setting = Localize("BASICDATA", "config", "HYPERLINK_COLOR");
  const auto parts = Split(setting, CONST::LETTER_CONTENT_PARAMETER_VECTOR_VALUES_SEPARATOR);
  std::vector<int> bytes;
  for (const std::string_view part : parts) {
    if (const auto byte = ParseInt(part); byte && *byte >= 0 && *byte <= UINT8_MAX) bytes.push_back(*byte);
  }
  // Both counts matter: four parts of which one does not read would still leave three bytes.
  if (parts.size() == 3 && bytes.size() == 3) return Color::FromBytes(bytes[0], bytes[1], bytes[2]);
  LogError("HYPERLINK_COLOR: expected red,green,blue from 0 to 255, found \"{}\"", setting);
  return WHITE;
}
