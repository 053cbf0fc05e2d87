// A scene file as plain values, each element knowing where it came from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SceneElement {
  struct Attribute {
    std::string name;
    std::string value;
  };

  // Throws a FatalError if the text is not well-formed XML.
  static SceneElement Parse(std::string_view file, std::string_view xml);

  const std::string* Find(std::string_view name) const;
  void Set(std::string_view name, std::string value);
  // Removes the attribute and answers its value.
  std::string Take(std::string_view name, std::string_view fallback = {});
  // Replaces "{name}" in every value here and below.
  void Substitute(std::string_view name, std::string_view value);
  // Throws a FatalError that starts with the place.
  [[noreturn]] void Fail(std::string_view problem) const;

  std::string type;
  std::string place;  // "file:line"
  std::vector<Attribute> attributes;
  std::vector<SceneElement> children;
};

// The document as the loader builds it, with no <Use>, <Repeat> or style left. For tools that check scenes.
SceneElement ExpandScene(SceneElement document);

}  // namespace engine
