// Cuts the text widget's markup (<b>, <color=...>, <quad ... />) into tokens. Every character is in exactly one.
#pragma once

#include <string_view>

enum class PairedTag { NotPaired, B, I, Size, Color, Material };

struct RichTextToken {
  enum class Kind { Text, StartTag, EndTag, Quad };

  Kind kind = Kind::Text;
  std::u16string_view source{};
  PairedTag tag{};  // NotPaired for a well-formed tag of an unknown name.
  std::u16string_view property{};
};

// The token that a text, which must not be empty, begins with. An angle bracket that opens no tag is a text token.
RichTextToken FirstRichTextToken(std::u16string_view text);

std::u16string_view TagName(PairedTag tag);
