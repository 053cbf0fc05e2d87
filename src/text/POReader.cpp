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
  if (text.starts_with('\r')) text.remove_prefix(1);
  if (text.starts_with('\n')) text.remove_prefix(1);
  return line;
}

// Gathers lines into entries. An entry is known to be over only when the next one begins.
class EntryCollector {
 public:
  void ReadLine(std::string_view line) {
    if (line.starts_with("msgid ")) {
      AddUniqueEntry();
      Begin(id_, line);
    } else if (line.starts_with("msgctxt ")) {
      if (IsComplete()) AddEntry();
      Begin(context_, line);
    } else if (line.starts_with("msgstr ")) {
      Begin(text_, line);
    } else if (line.starts_with('"')) {
      *continued_ = std::move(*continued_).value_or("") + POReader::GetValue(line);
    }
  }

  POReader::Entries Finish() {
    AddUniqueEntry();
    return std::move(entries_);
  }

 private:
  using Field = std::optional<std::string>;

  void Begin(Field& field, std::string_view line) {
    field = POReader::GetValue(line);
    continued_ = &field;
  }

  bool IsComplete() const { return text_ && (id_ || context_); }

  // Answers the key if it was taken already, in which case the earlier text stays.
  const std::string* AddEntry() {
    const auto [entry, added] =
        entries_.try_emplace(std::move(id_).value_or("") + context_.value_or(""), std::move(*text_));
    id_ = context_ = text_ = std::nullopt;
    return added ? nullptr : &entry->first;
  }

  void AddUniqueEntry() {
    if (!IsComplete()) return;
    if (const std::string* taken = AddEntry()) throw POError(fmt::format("the key \"{}\" is defined twice", *taken));
  }

  POReader::Entries entries_;
  Field id_;
  Field context_;
  Field text_;
  Field* continued_ = &id_;
};

}  // namespace

POReader::Entries POReader::Load(std::string_view text) {
  constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());

  EntryCollector collector;
  int line_number = 0;
  try {
    while (!text.empty()) {
      ++line_number;
      collector.ReadLine(TakeLine(text));
    }
    return collector.Finish();
  } catch (const POError& error) {
    throw POError(fmt::format("line {}: {}", line_number, error.what()));
  }
}

std::string POReader::GetValue(std::string_view line) {
  const size_t first = line.find('"');
  const size_t last = line.rfind('"');
  if (first == last) throw POError("expected a text between two double quotes");
  return Unescape(line.substr(first + 1, last - first - 1));
}

std::string POReader::Unescape(std::string_view unescapedCString) {
  std::string_view rest = unescapedCString;
  std::string value;
  value.reserve(rest.size());
  for (;;) {
    const size_t backslash = rest.find('\\');
    value.append(rest.substr(0, backslash));
    if (backslash == rest.npos || backslash + 1 == rest.size()) return value;
    if (const auto escaped = EscapedCharacter(rest[backslash + 1])) {
      value.push_back(*escaped);
    } else {
      value.append(rest.substr(backslash, 2));
    }
    rest.remove_prefix(backslash + 2);
  }
}
