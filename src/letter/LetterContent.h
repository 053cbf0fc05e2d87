// What a side of a letter says: its content lines, the endings it has reached, and the lines to show for one of them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/Catalogues.h"
#include "markup/ContentDisplay.h"

// The endings that a side has reached, each with the oldest arrangement that reached it, in the level's order.
struct EndingHistory {
  // Always starts with the default ending, which has no arrangement of its own.
  static EndingHistory Of(const std::string& level_id, int side);

  // The index of that ending, or 0 when the side has not reached it.
  int IndexOf(const std::string& ending_id) const;
  // The default ending for an index out of range.
  std::string At(int index) const;

  std::map<std::string, std::vector<std::string>> history_;
  std::vector<std::string> history_indexing_;
};

class LetterContent {
 public:
  struct Options {
    bool is_mode_display = false;  // Performed, not laid out whole.
    bool show_red_hints = true;
  };

  // The content ids of a side, as the level stores them.
  static std::vector<std::string> LoadContentIds(const std::string& level_id, int side);
  // The letter's opening followed by the sentences as the player arranged them for that ending.
  static std::vector<std::string> ReplaceLetterContent(const std::vector<std::string>& ids, const std::string& level_id,
                                                       int side, const EndingHistory& history, int index);
  // Red hints are always on, except on the hardest difficulty, where the level's own setting holds.
  static bool ShowRedHints(const std::string& level_id);

  // The music of a side with an ending; and the reserved names of the markup turned into tracks.
  static std::string GetDefaultBgm(const std::string& level_id, int side, const std::string& ending_id);
  static std::string GetRealBgmFromReservedNames(const std::string& mu, const std::string& level_id, int side,
                                                 const std::string& ending_id);

  // Fills the lines from these content ids, then adds the signature of `name_code`.
  void Load(const std::vector<std::string>& ids, const std::string& level_id, const std::string& name_code,
            const std::string& ending_id, Options options);
  void Clear();
  // Lines made elsewhere, such as an ending's.
  void Set(std::vector<DialogContent> content_lines, std::vector<ContentDisplay> display_lines);

  // Every content line, speech included.
  const std::vector<DialogContent>& ContentLines() const { return letter_dcs_; }
  // The lines shown, the signature last.
  const std::vector<ContentDisplay>& DisplayLines() const { return cd_lines_; }
  bool IsDialogLine(int content_index) const;
  // The run of speech lines from there on.
  std::vector<std::string> DialogRunAt(int content_index) const;
  // The music that the letter opens with, resolved; empty when its first line names none.
  std::string InitialMusic(const std::string& level_id, int side, const std::string& ending_id) const;

 private:
  // "LETTER_SIGN_0002_DH": one writer's own sign-off in one letter, where a translation gives it.
  static std::string SignOffKey(const std::string& level_id, const std::string& name_code);
  std::string Signature(const std::string& level_id, const std::string& name_code, const std::string& ending_id,
                        bool is_mode_display) const;

  std::vector<DialogContent> letter_dcs_;
  std::vector<ContentDisplay> cd_lines_;
};
