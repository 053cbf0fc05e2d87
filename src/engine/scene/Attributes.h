// The attributes of one element of a scene file, as a component reads them.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetLink.h"
#include "engine/core/Strings.h"
#include "engine/scene/Node.h"

namespace engine {

struct SceneElement;

// Each Read leaves its target alone when the attribute is absent and answers whether it was there. A malformed value,
// or an attribute that nobody reads, is a FatalError with the file and line.
class Attributes {
 public:
  // Run once the whole document is built, when paths can be followed.
  using Deferred = std::vector<std::function<void()>>;

  Attributes(const SceneElement& element, Node& node, const StringMap<Color>& palette, Deferred& deferred);

  bool Has(std::string_view name) const;
  // Every attribute not read yet, for components that take names of their own.
  std::vector<std::string> Unread() const;

  bool Read(std::string_view name, std::string& value) const;
  bool Read(std::string_view name, bool& value) const;
  bool Read(std::string_view name, int& value) const;
  bool Read(std::string_view name, float& value) const;
  // Numbers between commas; a single number stands for all of them.
  bool Read(std::string_view name, Vec2& value) const;
  bool Read(std::string_view name, Vec4& value) const;
  // "#rrggbb", "#rrggbbaa" or a palette name, then perhaps "/" and an alpha: "ink/0.5".
  bool Read(std::string_view name, Color& value) const;

  template <class T>
  bool Read(std::string_view name, AssetLink<T>& link) const {
    std::string address;
    if (!Read(name, address)) return false;
    link = AssetLink<T>::At(std::move(address));
    return true;
  }

  // A path from this node to a node, or to a component of one. Filled in before OnCreated.
  template <class T>
  bool Read(std::string_view name, Ref<T>& reference) const {
    return ReadPath(name, [&reference](Node& target) {
      if constexpr (std::is_same_v<T, Node>) {
        reference = &target;
      } else {
        reference = target.Get<T>();
      }
      return reference != nullptr;
    });
  }

  // One of a list of words: Read("type", type_, {{"simple", Type::Simple}, {"sliced", Type::Sliced}}).
  template <class T>
  bool Read(std::string_view name, T& value,
            std::initializer_list<std::pair<std::string_view, std::type_identity_t<T>>> choices) const {
    std::string word;
    if (!Read(name, word)) return false;
    std::string expected = "one of";
    for (const auto& [choice, meaning] : choices) {
      if (choice == word) {
        value = meaning;
        return true;
      }
      expected.append(" ").append(choice);
    }
    Fail(name, expected);
  }

  template <class T>
  T Get(std::string_view name, T fallback) const {
    Read(name, fallback);
    return fallback;
  }

  [[noreturn]] void Fail(std::string_view name, std::string_view expected) const;

 private:
  const std::string* Take(std::string_view name) const;
  bool ReadNumbers(std::string_view name, float* values, size_t count) const;
  bool ReadPath(std::string_view name, std::function<bool(Node&)> assign) const;

  const SceneElement& element_;
  Node& node_;
  const StringMap<Color>& palette_;
  Deferred& deferred_;
  mutable std::vector<bool> read_;
};

}  // namespace engine
