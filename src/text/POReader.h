// Reads the subset of the gettext PO format that string tables are written in.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "text/StringTable.h"

struct POError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class POReader {
 public:
  // From message id followed by context to the translated text. Throws POError, naming the line, for a missing quote
  // or a duplicate key. A duplicate that is followed by a context line is dropped instead.
  static StringTable Load(std::string_view text);
  // The unescaped text between the first and the last quote of a line. Throws POError.
  static std::string GetValue(std::string_view line);
  static std::string Unescape(std::string_view unescapedCString);
};
