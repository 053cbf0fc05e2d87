/*
 * Sections are settled by rewriting the text: board marks are taken out first, then one pass for
 * each kind of section either removes it with its contents or removes just its tags. Each pass
 * reads the result of the one before and copies the tags of other kinds unchanged for their own
 * pass. Conditions come from the region, the mode, the story data and the live save at the time of
 * the call, so the same text can resolve differently later.
 */
#include "markup/Sections.h"

#include "data/Condition.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "save/SaveData.h"
#include "services/utility/Story.h"
#include "text/LocalizationUtil.h"

namespace {

// Sections are resolved one kind at a time, so one that lies in a dropped section of an earlier kind is never judged.
constexpr std::string_view SECTION_ORDER[] = {"global",   "local",       "showinaction", "hideinaction", "condition",
                                              "endingis", "endingisnot", "flagis",       "flagisnot"};

// Without a story nothing can be judged, and the section is dropped.
bool ConditionHolds(const MarkupTag& opening) {
  const DataManager* story = DataManager::Instance();
  return story && Condition(opening.parameters).Judge(*story);
}

// "[word:value;key=...;...]"
class SaveTest {
 public:
  // The source and value are views into the scanned text, so a test must not outlive it; the keyed
  // parameters are copies.
  explicit SaveTest(const MarkupTag& opening) : source_(opening.source) {
    const TagParameters parameters = opening.SplitParameters();
    value_ = parameters.front();
    keyed_ = Utility::ParseLetterTagOtherParameters(parameters, 1, true);
  }

  std::optional<bool> EndingIs() const {
    const std::string* level = Require("level");
    if (!level) return std::nullopt;
    const auto suffix = keyed_.find("side");
    const int side = suffix == keyed_.end() ? 0 : Utility::SuffixToSide(suffix->second);
    const std::string selected = LiveSave().GetSelectedEndingId(*level, side, false);
    // While no ending is selected, the default one is compared instead.
    return (selected.empty() ? Utility::GetDefaultEndingId() : selected) == value_;
  }

  std::optional<bool> FlagIs() const {
    const std::string* key = Require("key");
    if (!key) return std::nullopt;
    // The word "null" in the tag asks for a flag with an empty value.
    return LiveSave().GetFlagValue(*key) == (value_ == "null" ? "" : value_);
  }

 private:
  const std::string* Require(std::string_view key) const {
    const auto found = keyed_.find(key);
    if (found != keyed_.end()) return &found->second;
    engine::LogError("Markup: {} needs \"{}=\"", source_, key);
    return nullptr;
  }

  std::string_view source_;
  std::string_view value_;
  KeyedParameters keyed_;
};

std::string WithoutBoardMarks(std::string_view text) {
  std::string kept;
  MarkupScanner scanner(text);
  while (const auto tag = scanner.Next(kept)) {
    if (tag->kind != TagKind::BoardMark) kept.append(tag->source);
  }
  return kept;
}

std::string ResolveKind(std::string_view text, std::string_view word, bool is_mode_display) {
  std::string kept;
  MarkupScanner scanner(text);
  while (const auto tag = scanner.Next(kept)) {
    // A kept section loses only its opening tag here; its contents are scanned on, and its closing
    // tag is left out below. "[local]a[/local]b" becomes "ab" if it stays and "b" if not.
    if (tag->word == word) {
      if (!SectionStays(*tag, is_mode_display)) scanner.SkipSection(*tag);
    } else if (tag->kind != TagKind::SectionEnd || tag->word.substr(1) != word) {
      kept.append(tag->source);
    }
  }
  return kept;
}

}  // namespace

bool SectionStays(const MarkupTag& opening, bool is_mode_display) {
  const std::string_view word = opening.word;
  if (word == "global") return !LocalizationUtil::IsLocalChina();
  if (word == "local") return LocalizationUtil::IsLocalChina();
  if (word == "showinaction") return is_mode_display;
  if (word == "hideinaction") return !is_mode_display;
  if (word == "condition") return ConditionHolds(opening);

  const SaveTest test(opening);
  const std::optional<bool> holds = word.starts_with("endingis") ? test.EndingIs() : test.FlagIs();
  // A missing key drops the section for both forms, rather than letting the "not" form pass. If
  // the flag matches, "flagisnot" compares true with true and goes; if it does not, false with
  // true, and it stays.
  return holds && *holds != word.ends_with("not");
}

std::string ResolveSections(std::string_view text, bool is_mode_display) {
  std::string resolved = WithoutBoardMarks(text);
  for (const std::string_view word : SECTION_ORDER) {
    // A quick test that saves a pass. A match in plain text, or of "endingis" within
    // "endingisnot", does no harm, since the pass compares whole words.
    if (resolved.find(word) != resolved.npos) resolved = ResolveKind(resolved, word, is_mode_display);
  }
  // Line feeds stay, because ParseLetterContent may split at them: "a\r\nb" becomes "a\nb".
  std::erase(resolved, '\r');
  return resolved;
}
