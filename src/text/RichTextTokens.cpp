/*
 * Recognises the token at the head of a text by trying a quad, an end tag and a start tag in turn.
 * Each reader gets its own copy of the Cursor, so after a failed attempt the next one starts at
 * the beginning again. What no reader accepts becomes plain text. The views in a token point into
 * the caller's text, which must outlive them.
 */
#include "text/RichTextTokens.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <optional>

namespace {

using Kind = RichTextToken::Kind;

// By PairedTag.
constexpr std::u16string_view TAG_NAMES[] = {u"", u"b", u"i", u"size", u"color", u"material"};
constexpr size_t FEWEST_COLOR_DIGITS = 6;
constexpr size_t MOST_COLOR_DIGITS = 8;

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }
bool IsLetter(char16_t c) { return Lower(c) >= u'a' && Lower(c) <= u'z'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHexDigit(char16_t c) { return IsDigit(c) || (Lower(c) >= u'a' && Lower(c) <= u'f'); }
bool IsNumberPart(char16_t c) { return IsDigit(c) || c == u'.'; }
bool IsWordPart(char16_t c) { return c == u'_' || u_isalnum(c); }
bool IsPlain(char16_t c) { return c != u'<' && c != u'>'; }

class Cursor {
 public:
  explicit Cursor(std::u16string_view text) : text_(text) {}

  bool Take(std::u16string_view literal) {
    if (!text_.substr(at_).starts_with(literal)) return false;
    at_ += literal.size();
    return true;
  }

  std::u16string_view TakeWhile(bool (*belongs)(char16_t)) {
    const size_t start = at_;
    while (at_ < text_.size() && belongs(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }

  std::u16string_view Taken() const { return text_.substr(0, at_); }

 private:
  std::u16string_view text_;
  size_t at_ = 0;
};

// Case is folded in the name only, so the table must stay in lower case: "COLOR" finds "color".
// The empty entry at 0 matches no tag, as both readers refuse an empty name.
PairedTag TagNamed(std::u16string_view name) {
  for (size_t tag = 0; tag < std::size(TAG_NAMES); ++tag) {
    if (std::ranges::equal(name, TAG_NAMES[tag], {}, Lower)) return static_cast<PairedTag>(tag);
  }
  return PairedTag::NotPaired;
}

std::optional<RichTextToken> ReadQuad(Cursor cursor) {
  if (!cursor.Take(u"<quad")) return std::nullopt;
  // The end is tried first, because an attribute also begins with a blank.
  while (!cursor.Take(u" />")) {
    const bool attribute = cursor.Take(u" ") && !cursor.TakeWhile(IsLetter).empty() && cursor.Take(u"=") &&
                           !cursor.TakeWhile(IsNumberPart).empty();
    if (!attribute) return std::nullopt;
  }
  return RichTextToken{Kind::Quad, cursor.Taken()};
}

std::optional<RichTextToken> ReadEndTag(Cursor cursor) {
  if (!cursor.Take(u"</")) return std::nullopt;
  const auto name = cursor.TakeWhile(IsLetter);
  if (name.empty() || !cursor.Take(u">")) return std::nullopt;
  return RichTextToken{Kind::EndTag, cursor.Taken(), TagNamed(name)};
}

// After "#", 6 to 8 hex digits are needed, so "#ff00" fails. Another value ends at the first
// character that is no word part: "1.5" stops after "1", and the caller then misses its closing
// bracket.
bool TakeProperty(Cursor& cursor) {
  if (!cursor.Take(u"#")) return !cursor.TakeWhile(IsWordPart).empty();
  const size_t digits = cursor.TakeWhile(IsHexDigit).size();
  return digits >= FEWEST_COLOR_DIGITS && digits <= MOST_COLOR_DIGITS;
}

std::optional<RichTextToken> ReadStartTag(Cursor cursor) {
  if (!cursor.Take(u"<")) return std::nullopt;
  const auto name = cursor.TakeWhile(IsLetter);
  std::u16string_view property;
  if (cursor.Take(u"=")) {
    const size_t start = cursor.Taken().size();
    if (!TakeProperty(cursor)) return std::nullopt;
    property = cursor.Taken().substr(start);
  }
  if (name.empty() || !cursor.Take(u">")) return std::nullopt;
  return RichTextToken{Kind::StartTag, cursor.Taken(), TagNamed(name), property};
}

}  // namespace

RichTextToken FirstRichTextToken(std::u16string_view text) {
  Cursor cursor(text);
  if (IsPlain(text.front())) return {Kind::Text, cursor.TakeWhile(IsPlain)};
  for (const auto read : {ReadQuad, ReadEndTag, ReadStartTag}) {
    if (const auto token = read(cursor)) return *token;
  }
  // One bracket only, so that the next call can still find a tag right behind it.
  return {Kind::Text, text.substr(0, 1)};
}

std::u16string_view TagName(PairedTag tag) { return TAG_NAMES[static_cast<size_t>(tag)]; }
