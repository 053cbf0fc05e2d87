/*
 * Turns UTF-8 markup into plain UTF-16 text, with a form, a colour and a source position for each
 * unit that remains. Parse walks the source once and hands what stands between a `<` and the next
 * `>` to a TagReader, which either updates its nesting state, adds a picture or declines; when it
 * declines, the `<` goes in as an ordinary character. Units enter only through TagReader::Add,
 * which keeps the parallel vectors equally long.
 */
#include "engine/font/StyledText.h"

#include <algorithm>

#include "engine/core/Strings.h"

namespace engine {
namespace {

constexpr char16_t OBJECT_REPLACEMENT = 0xfffc;
constexpr float MAX_SIZE = 4096;

constexpr std::pair<std::string_view, std::string_view> COLOR_NAMES[] = {
    {"black", "000000"}, {"white", "ffffff"}, {"grey", "808080"},   {"red", "ff0000"},
    {"green", "008000"}, {"blue", "0000ff"},  {"yellow", "ffff00"}, {"orange", "ffa500"},
};

std::optional<Pixel> ParseColor(std::string_view text) {
  // A name is swapped for its digits, so "red" goes on as "ff0000" and both spellings are read
  // alike. Names match in lower case only, which Parse sees to by lowering the tag.
  for (const auto& [name, hex] : COLOR_NAMES) {
    if (text == name) text = hex;
  }
  const auto color = Color::FromHex(text);
  return color ? std::optional(Pixel::From(*color)) : std::nullopt;
}

// A missing, unreadable, zero or negative size gives 0, which stands for the size of the text;
// 5000 is cut to 4096.
float ParseSize(std::string_view text) {
  const float size = ParseFloat(text).value_or(0);
  return size > 0 ? std::min(size, MAX_SIZE) : 0;
}

// Each kind of tag nests on its own, so tags that overlap still end where they say.
class TagReader {
 public:
  TagReader(StyledText& text, Letterform base) : text_(text), base_(base) {}

  // `tag` is what stands between the brackets, in lower case. False when it is no tag of ours.
  bool Read(std::string_view tag, int source_index) {
    if (tag.starts_with("quad ") && tag.ends_with('/')) {
      AddQuad(tag, source_index);
      return true;
    }
    if (tag.starts_with('/')) return Close(tag.substr(1));
    const size_t equals = tag.find('=');
    return Open(tag.substr(0, equals), equals == tag.npos ? std::string_view() : tag.substr(equals + 1));
  }

  void Add(char16_t unit, int source_index) {
    text_.plain.push_back(unit);
    text_.forms.push_back({.size = sizes_.empty() ? 0 : sizes_.back(),
                           .bold = base_.bold || bold_depth_ > 0,
                           .italic = base_.italic || italic_depth_ > 0});
    text_.colors.push_back(colors_.empty() ? std::nullopt : colors_.back());
    text_.source_index.push_back(source_index);
  }

 private:
  bool Open(std::string_view name, std::string_view value) {
    if (name == "b") {
      ++bold_depth_;
    } else if (name == "i") {
      ++italic_depth_;
    } else if (name == "size") {
      // Pushed even when the value cannot be read, so that the closing tag pops this entry and not
      // that of an outer tag. The same holds for colours.
      sizes_.push_back(ParseSize(value));
    } else if (name == "color") {
      colors_.push_back(ParseColor(value));
    } else {
      return name == "material";
    }
    return true;
  }

  bool Close(std::string_view name) {
    if (name == "b") {
      // A stray closing tag is still taken out of the text, but the count stays at 0, so the next
      // opening tag works as usual.
      bold_depth_ = std::max(bold_depth_ - 1, 0);
    } else if (name == "i") {
      italic_depth_ = std::max(italic_depth_ - 1, 0);
    } else if (name == "size") {
      if (!sizes_.empty()) sizes_.pop_back();
    } else if (name == "color") {
      if (!colors_.empty()) colors_.pop_back();
    } else {
      return name == "material";
    }
    return true;
  }

  void AddQuad(std::string_view tag, int source_index) {
    const auto fields = Split(tag.substr(0, tag.size() - 1), ' ');
    const auto field = [&](std::string_view prefix) {
      const auto found = std::ranges::find_if(fields, [&](std::string_view f) { return f.starts_with(prefix); });
      return found == fields.end() ? std::string_view() : found->substr(prefix.size());
    };
    const Vec2 corner{ParseFloat(field("x=")).value_or(0), ParseFloat(field("y=")).value_or(0)};
    const Vec2 extent{ParseFloat(field("width=")).value_or(1), ParseFloat(field("height=")).value_or(1)};
    // The size of `plain` is the index that Add is about to fill, so this must come first.
    text_.quads.push_back({static_cast<int>(text_.plain.size()), Rect::FromSize(corner, extent)});
    Add(OBJECT_REPLACEMENT, source_index);
    text_.forms.back().quad = true;
    // Set after Add, which has already filled in the size of the enclosing tag; a quad's own size
    // wins.
    if (const float size = ParseSize(field("size=")); size > 0) text_.forms.back().size = size;
  }

  StyledText& text_;
  Letterform base_;
  int bold_depth_ = 0;
  int italic_depth_ = 0;
  std::vector<float> sizes_;
  std::vector<std::optional<Pixel>> colors_;
};

}  // namespace

void StyledText::Parse(std::string_view utf8, bool read_tags, Letterform base) {
  plain.clear();
  forms.clear();
  colors.clear();
  source_index.clear();
  quads.clear();

  const std::u16string units = ToUtf16(utf8);
  const std::u16string_view source = units;
  source_length = static_cast<int>(source.size());
  TagReader reader(*this, base);
  for (int at = 0; at < source_length; ++at) {
    if (read_tags && source[at] == u'<') {
      // The search also stops at a second `<`: in "a<b<i>c" the first bracket is ordinary text and
      // <i> is still a tag.
      const size_t end = source.find_first_of(u"<>", at + 1);
      const bool closed = end != source.npos && source[end] == u'>';
      if (closed && reader.Read(ToLower(ToUtf8(source.substr(at + 1, end - at - 1))), at)) {
        // The loop's increment then steps past the `>`. From "a<b>c" comes "ac", with source
        // indices 0 and 4.
        at = static_cast<int>(end);
        continue;
      }
    }
    reader.Add(source[at], at);
  }
}

}  // namespace engine
