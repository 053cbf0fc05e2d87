// A JSON asset of the story, read so that every complaint says where the mistake is.
// All that can go wrong here throws StoryDataError.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Condition.h"
#include "data/StorySource.h"
#include "engine/core/Math.h"

class JsonAsset;

// An object is a plain list of members: the JSON library's own ordered object searches all its keys for each one that
// it adds, which is quadratic in the dialog table.
class JsonValue {
 public:
  // The name of this member in its object.
  const std::string& Key() const { return key_; }

  const std::string& Text() const;
  int Int() const;
  int IntBetween(int least, int most) const;
  std::span<const JsonValue> Items() const;
  std::span<const JsonValue> Members() const;  // in file order
  std::vector<std::string> Texts() const;

  const JsonValue& operator[](std::string_view key) const;
  const JsonValue* Find(std::string_view key) const;
  void Require(std::string_view key) const { (*this)[key]; }
  // Empty when the object lacks the key.
  std::string OptionalText(std::string_view key) const;
  std::span<const JsonValue> OptionalMembers(std::string_view key) const;

  // Values written inside a string; several are separated by commas.
  int IntInText() const { return IntsInText(1)[0]; }
  float FloatInText() const { return FloatsInText(1)[0]; }
  std::vector<int> IntsInText(size_t count) const;
  std::vector<float> FloatsInText(size_t count) const;
  engine::Color ColorInText(size_t channels) const;
  // Mistakes in a condition are only logged.
  Condition ParseConditionStringData() const;

  [[noreturn]] void Expected(std::string_view what) const;

 private:
  friend class JsonAsset;
  friend class JsonBuilder;

  enum class Kind { Other, Integer, String, Array, Object };

  std::string Place() const;
  bool PathTo(const JsonValue& target, std::string& path) const;

  const JsonAsset* asset_ = nullptr;
  Kind kind_ = Kind::Other;
  int number_ = 0;
  std::string key_;
  std::string text_;
  std::vector<JsonValue> children_;
};

class JsonAsset {
 public:
  JsonAsset(const StorySource& source, std::string_view bundle, std::string_view name);
  JsonAsset(const JsonAsset&) = delete;
  JsonAsset& operator=(const JsonAsset&) = delete;

  const JsonValue& Root() const { return root_; }
  // The asset's name and bundle, for messages.
  const std::string& Title() const { return title_; }

 private:
  std::string title_;
  JsonValue root_;
};
