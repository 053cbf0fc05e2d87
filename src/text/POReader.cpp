/*
 * Reads a PO text line by line into a StringTable. A collector holds the id, context and
 * translation of the current entry until a later line or the end of the text shows that it is
 * complete, then files it under id plus context. Lines that start with neither a known keyword nor
 * a quote are skipped. Errors arise without a position, and Load adds the line number.
 */
#include "text/POReader.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>

namespace {

std::optional<char> EscapedCharacter(char letter) {
  switch (letter) {
    case '"': return '"';
    case '\\': return '\\';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return std::nullopt;
  }
}

// Cuts the first line off `text`. A line ends at CR LF, LF or CR.
std::string_view TakeLine(std::string_view& text) {
  const auto end = std::ranges::find_if(text, [](char c) { return c == '\r' || c == '\n'; });
  const std::string_view line(text.begin(), end);
  text.remove_prefix(line.size());
  // Testing CR before LF takes CR LF as one line end; the other way round, the LF would count as
  // an extra line and shift the numbers in errors.
  if (text.starts_with('\r')) text.remove_prefix(1);
  if (text.starts_with('\n')) text.remove_prefix(1);
  return line;
}

void AppendUnescaped(std::string_view escaped, std::string& value) {
  for (std::string_view rest = escaped;;) {
    const size_t backslash = rest.find('\\');
    value.append(rest.substr(0, backslash));
    // By now the text before the backslash is appended, so a lone backslash at the very end is
    // dropped.
    if (backslash == rest.npos || backslash + 1 == rest.size()) return;
    if (const auto character = EscapedCharacter(rest[backslash + 1])) {
      value.push_back(*character);
    } else {
      value.append(rest.substr(backslash, 2));
    }
    // Skipping both characters keeps an escaped backslash from starting another escape: two
    // backslashes and an n give one backslash and an n, not a line feed.
    rest.remove_prefix(backslash + 2);
  }
}

// Appends the unescaped text between the first and the last quote of a line.
void AppendValue(std::string_view line, std::string& value) {
  const size_t first = line.find('"');
  const size_t last = line.rfind('"');
  // Equal positions mean a single quote or none at all, as both searches then return npos.
  if (first == last) throw POError("expected a text between two double quotes");
  AppendUnescaped(line.substr(first + 1, last - first - 1), value);
}

// Gathers lines into entries. An entry is known to be over only when the next one begins.
class EntryCollector {
 public:
  explicit EntryCollector(size_t expected_entries) { entries_.Reserve(expected_entries); }

  void ReadLine(std::string_view line) {
    // The space in the prefix matters: a msgid_plural line does not match and is skipped.
    if (line.starts_with("msgid ")) {
      AddUniqueEntry();
      Begin(id_, line);
    } else if (line.starts_with("msgctxt ")) {
      if (IsComplete()) AddEntry(Key());
      Begin(context_, line);
    } else if (line.starts_with("msgstr ")) {
      Begin(text_, line);
    } else if (line.starts_with('"')) {
      if (!continued_->present) continued_->text.clear();
      // Continuation lines are joined without a separator: "ab" followed by "cd" gives "abcd".
      AppendValue(line, continued_->text);
      continued_->present = true;
    }
  }

  StringTable Finish() {
    AddUniqueEntry();
    return std::move(entries_);
  }

 private:
  // Its buffer is kept from entry to entry: most of a large file's reading time went to allocating them.
  struct Field {
    std::string text;
    bool present = false;
  };

  void Begin(Field& field, std::string_view line) {
    field.text.clear();
    AppendValue(line, field.text);
    field.present = true;
    continued_ = &field;
  }

  bool IsComplete() const { return text_.present && (id_.present || context_.present); }

  // Id "OK" with context "menu" gives "OKmenu", whichever came first in the file. The reference is
  // to a shared buffer that the next call overwrites.
  const std::string& Key() {
    key_.clear();
    if (id_.present) key_.append(id_.text);
    if (context_.present) key_.append(context_.text);
    return key_;
  }

  // When the key is taken the earlier text stays.
  bool AddEntry(const std::string& key) {
    const bool added = entries_.Add(key, text_.text);
    id_.present = context_.present = text_.present = false;
    return added;
  }

  void AddUniqueEntry() {
    if (!IsComplete()) return;
    // key_ still holds the rejected key here, since AddEntry does not touch it.
    if (!AddEntry(Key())) throw POError(fmt::format("the key \"{}\" is defined twice", key_));
  }

  StringTable entries_;
  Field id_;
  Field context_;
  Field text_;
  Field* continued_ = &id_;
  std::string key_;
};

}  // namespace

StringTable POReader::Load(std::string_view text) {
  constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());

  constexpr size_t USUAL_LINES_PER_ENTRY = 3;
  EntryCollector collector(std::ranges::count(text, '\n') / USUAL_LINES_PER_ENTRY);
  int line_number = 0;
  try {
    while (!text.empty()) {
      ++line_number;
      collector.ReadLine(TakeLine(text));
    }
    // Finishing inside the try block gives a duplicate in the last entry a line number too. For
    // other duplicates the number is that of the line which begins the next entry.
    return collector.Finish();
  } catch (const POError& error) {
    throw POError(fmt::format("line {}: {}", line_number, error.what()));
  }
}

std::string POReader::GetValue(std::string_view line) {
  std::string value;
  AppendValue(line, value);
  return value;
}

std::string POReader::Unescape(std::string_view unescapedCString) {
  std::string value;
  // Unescaping does not lengthen a text, so one reservation is enough.
  value.reserve(unescapedCString.size());
  AppendUnescaped(unescapedCString, value);
  return value;
}
