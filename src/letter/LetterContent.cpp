/*
 * Turns one side of a letter into lines to show and music to play. Ids from LoadContentIds can
 * pass through ReplaceLetterContent, which puts the sentences of a reached ending after the
 * opening, and Load then looks each id up, parses its text and closes with the signature. Two
 * lists result: letter_dcs_ holds the contents found, speech included, and cd_lines_ the parsed
 * lines without speech. The indexes that IsDialogLine and DialogRunAt take count in the first
 * list, not the second.
 */
#include "letter/LetterContent.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "framework/Const.h"
#include "markup/EscapeReport.h"
#include "markup/LetterParser.h"
#include "save/SaveData.h"
#include "services/utility/ColorTags.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "text/Localize.h"

namespace {

constexpr std::string_view DIALOG_LINE = "default";
constexpr std::string_view SIGN_NAME_MARK = "[[[sign_name]]]";
constexpr std::string_view SIDE_MARKS[] = {"_L", "_R", "_M"};
// The writer whose name the letter keeps back.
constexpr std::string_view HIDDEN_SIGNER_LEVEL = "0039";
constexpr std::string_view HIDDEN_SIGNER = "pi";
constexpr std::string_view HIDDEN_SIGN_NAME = "???";
// In one ending this signature is written in black ink.
constexpr std::string_view BLACK_SIGNATURE_LEVEL = "0049";
constexpr std::string_view BLACK_SIGNATURE_ENDING = "S1";
constexpr int BLACK = 6;
// Which content of a level HackLetterContents starts from: the level's own ids, or the sentences of an ending.
constexpr int HACK_FROM_LEVEL_IDS = 2;
constexpr int HACK_FROM_SENTENCES = 1;

struct ReservedMusic {
  std::string_view name;
  int side;
  bool s_music;
};
constexpr ReservedMusic RESERVED_MUSIC[] = {
    {"lmusic", 0, false}, {"lmusics", 0, true}, {"rmusic", 1, false},
    {"rmusics", 1, true}, {"mmusic", 2, false}, {"mmusics", 2, true},
};

bool IsSideMarked(std::string_view id) {
  return std::ranges::any_of(SIDE_MARKS, [id](std::string_view mark) { return id.find(mark) != id.npos; });
}

// Counts the bytes of the first UTF-8 character, so that a tag can follow it without splitting it.
// Continuation bytes have the form 10xxxxxx: é is C3 A9, and A9 & C0 = 80, so its length is 2.
size_t FirstCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return length;
}

}  // namespace

EndingHistory EndingHistory::Of(const std::string& level_id, int side) {
  EndingHistory result;
  const std::string fallback = Utility::GetDefaultEndingId();
  // The default ending goes in before the save is read, so it is there even when no history is.
  result.history_[fallback] = {};
  result.history_indexing_.push_back(fallback);
  for (const SequencePtr& entry : LiveSave().GetHistories(level_id)) {
    if (!entry || !IsSide(side)) continue;
    const std::string& ending = entry->rank_id_[side];
    // The first entry for an ending wins; later ones, and entries with no ending on this side, are
    // passed over.
    if (ending.empty() || result.history_.contains(ending)) continue;
    result.history_[ending] = entry->se_sequence_[side];
    result.history_indexing_.push_back(ending);
  }
  const Table<int>& sort = Data().GetEndingsSort(level_id, side);
  // An ending missing from the table ranks 0, and the stable sort keeps equal ranks in the order
  // they were added. With A at 2, S1 at 1 and the default unlisted, the order is default, S1, A.
  const auto rank = [&sort](const std::string& id) {
    const int* value = FindIn(sort, id);
    return value ? *value : 0;
  };
  std::ranges::stable_sort(result.history_indexing_, {}, rank);
  return result;
}

// As 0 is also the index of the first ending, the answer alone does not tell whether this one was
// reached.
int EndingHistory::IndexOf(const std::string& ending_id) const {
  const auto found = std::ranges::find(history_indexing_, ending_id);
  return found == history_indexing_.end() ? 0 : static_cast<int>(found - history_indexing_.begin());
}

std::string EndingHistory::At(int index) const {
  if (index < 0 || index >= static_cast<int>(history_indexing_.size()) || history_indexing_[index].empty()) {
    return Utility::GetDefaultEndingId();
  }
  return history_indexing_[index];
}

std::vector<std::string> LetterContent::LoadContentIds(const std::string& level_id, int side) {
  std::vector<std::string> ids = Data().GetDialog(Data().GetDialogID(level_id, side));
  Utility::HackLetterContents(ids, HACK_FROM_LEVEL_IDS, level_id, side);
  return ids;
}

std::vector<std::string> LetterContent::ReplaceLetterContent(const std::vector<std::string>& ids,
                                                             const std::string& level_id, int side,
                                                             const EndingHistory& history, int index) {
  const std::string ending = history.At(index);
  const auto sentences = history.history_.find(ending);
  if (ending == Utility::GetDefaultEndingId() || sentences == history.history_.end()) return ids;

  std::vector<std::string> result;
  for (const std::string& id : ids) {
    // Drops everything from the first marked id on, marked or not, as the arranged sentences take
    // its place.
    if (IsSideMarked(id)) break;
    result.push_back(id);
  }
  // Sentence L3 of level 0002 becomes the id 0002_L3.
  for (const std::string& sentence : sentences->second) result.push_back(fmt::format("{}_{}", level_id, sentence));
  Utility::HackLetterContents(sentences->second, HACK_FROM_SENTENCES, level_id, side);
  return result;
}

bool LetterContent::ShowRedHints(const std::string& level_id) {
  if (LiveSave().GetCurrentDifficulty() < EDifficulty::VERY_HARD) return true;
  return LiveSave().GetHintEnabled(level_id);
}

// Music set for this very ending goes first. Otherwise the id's first letter decides: S1 asks for
// the S music, an empty id for the other.
std::string LetterContent::GetDefaultBgm(const std::string& level_id, int side, const std::string& ending_id) {
  if (const std::string* own = Data().GetEndingSpecificMusic(level_id, side, ending_id)) return *own;
  return Data().GetMusic(level_id, side, ending_id.starts_with('S'));
}

// A reserved name brings its own side: rmusics gives the S music of side 1 even when `side` is 0.
// Only "default" depends on the side and ending passed in. Other names, an empty one included,
// come back unchanged.
std::string LetterContent::GetRealBgmFromReservedNames(const std::string& mu, const std::string& level_id, int side,
                                                       const std::string& ending_id) {
  if (mu == "default") return GetDefaultBgm(level_id, side, ending_id);
  for (const ReservedMusic& reserved : RESERVED_MUSIC) {
    if (mu == reserved.name) return Data().GetMusic(level_id, reserved.side, reserved.s_music);
  }
  return mu;
}

void LetterContent::Clear() {
  letter_dcs_.clear();
  cd_lines_.clear();
}

// Adds no signature and sets no advance_, so the lines passed in must bring their own.
void LetterContent::Set(std::vector<DialogContent> content_lines, std::vector<ContentDisplay> display_lines) {
  letter_dcs_ = std::move(content_lines);
  cd_lines_ = std::move(display_lines);
}

void LetterContent::Load(const std::vector<std::string>& ids, const std::string& level_id, const std::string& name_code,
                         const std::string& ending_id, Options options) {
  Clear();
  const Table<DialogContent>& contents = Data().GetDialogContents();
  const MarkupOptions markup{.use_advanced_mode = true,
                             .show_red_hints = options.show_red_hints,
                             .show_other_colors = true,
                             .is_mode_display = options.is_mode_display};
  for (const std::string& id : ids) {
    const DialogContent* content = FindIn(contents, id);
    // A missing id enters neither list, so the content indexes after it are one lower than its
    // place in `ids` suggests.
    if (!content) {
      engine::LogError("The letter {} has no content {}", level_id, id);
      continue;
    }
    letter_dcs_.push_back(*content);
    // Speech stays in letter_dcs_ for DialogRunAt but gives no line to show.
    if (content->param_1_ == DIALOG_LINE) continue;
    const std::string text = Utility::HackLetterContent(content->GetDialogContentString(false), id);
    std::ranges::move(Utility::ParseLetterContent(text, markup, id), std::back_inserter(cd_lines_));
  }
  // Each letter text advances the reading by one content line; the signature by one more.
  if (!cd_lines_.empty()) cd_lines_.back().advance_ = 1;
  auto signature = Utility::ParseLetterContent(Signature(level_id, name_code, ending_id, options.is_mode_display),
                                               {.is_mode_display = options.is_mode_display}, "(letter signature)");
  // However many lines the signature parses into, it counts as one step: three lines get 0, 0 and
  // 1. This needs the parser to return at least one line.
  for (ContentDisplay& line : signature) line.advance_ = 0;
  signature.back().advance_ = 1;
  std::ranges::move(signature, std::back_inserter(cd_lines_));
  Utility::CheckPreFF(cd_lines_);
}

std::string LetterContent::SignOffKey(const std::string& level_id, const std::string& name_code) {
  std::string key = fmt::format("LETTER_SIGN_{}_{}", level_id, name_code);
  // std::toupper is undefined for negative values other than EOF, which a plain char may hold, so
  // the bytes go in as unsigned char.
  std::ranges::transform(key, key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return key;
}

std::string LetterContent::Signature(const std::string& level_id, const std::string& name_code,
                                     const std::string& ending_id, bool is_mode_display) const {
  // A translation may close each writer's letter in words that fit the writer and whom they write to (a formal
  // report and a note to a sister sign off differently in most languages); English needs only the one "Yours,".
  std::string text =
      TryLocalize("UI", "letter", SignOffKey(level_id, name_code)).value_or(Localize("UI", "letter", "LETTER_SIGN"));
  const std::string name = level_id == HIDDEN_SIGNER_LEVEL && name_code == HIDDEN_SIGNER
                               ? std::string(HIDDEN_SIGN_NAME)
                               : Data().GetPersonSignName(name_code);
  // Replaces the first mark only; a translation without the mark shows no name.
  if (const size_t mark = text.find(SIGN_NAME_MARK); mark != text.npos) text.replace(mark, SIGN_NAME_MARK.size(), name);
  const bool black = is_mode_display && level_id == BLACK_SIGNATURE_LEVEL &&
                     Data().GetPersonSide(level_id, name_code) == 0 && ending_id == BLACK_SIGNATURE_ENDING;
  if (black && !text.empty()) {
    // The name is in place by now, so the color covers it too. The tag opens after the first
    // character, not before it: "Yours" becomes Y, the tag, "ours" and the end tag.
    text.insert(FirstCharacterLength(text), Utility::EmReplace[BLACK]);
    text += Utility::EmReplaceEnd;
  }
  return text;
}

// An index out of range answers false, which also stops DialogRunAt at the end of the list.
bool LetterContent::IsDialogLine(int content_index) const {
  return content_index >= 0 && content_index < static_cast<int>(letter_dcs_.size()) &&
         letter_dcs_[content_index].param_1_ == DIALOG_LINE;
}

// With speech at 3 and 4 and letter text at 5, index 3 gives two ids, index 4 one and index 5
// none.
std::vector<std::string> LetterContent::DialogRunAt(int content_index) const {
  std::vector<std::string> run;
  for (int i = content_index; IsDialogLine(i); ++i) run.push_back(letter_dcs_[i].dc_id_);
  return run;
}

// Looks at the first line shown, so speech that comes before it has no say.
std::string LetterContent::InitialMusic(const std::string& level_id, int side, const std::string& ending_id) const {
  if (cd_lines_.empty()) return {};
  return GetRealBgmFromReservedNames(cd_lines_.front().GetInitialMusic(), level_id, side, ending_id);
}
