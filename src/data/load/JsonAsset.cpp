/*
 * Reads a JSON text into a tree of JsonValue and hands out its parts with a check on their kind.
 * The JsonAsset constructor fetches the text and runs the parser, which calls JsonBuilder event by
 * event; the builder hangs each new value under the innermost open container. Readers then ask a
 * value for what they expect, and a mismatch ends in Expected, which throws with the value's
 * place. That place is searched for from the asset's root, so a value must not outlive its
 * JsonAsset.
 */
#include "data/load/JsonAsset.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

// Takes the parser's events and grows the tree.
class JsonBuilder final : public nlohmann::json::json_sax_t {
 public:
  JsonBuilder(const JsonAsset& asset, JsonValue& root) : asset_(asset), root_(root) {}

  bool null() override { return AddOther(); }
  bool boolean(bool) override { return AddOther(); }
  bool number_float(double, const std::string&) override { return AddOther(); }
  bool binary(binary_t&) override { return AddOther(); }
  bool number_integer(int64_t number) override { return AddInteger(number); }
  bool number_unsigned(uint64_t number) override { return AddInteger(number); }
  bool string(std::string& text) override {
    Add(Kind::String).text_ = text;
    return true;
  }
  bool key(std::string& key) override {
    // Held until the next Add, which gives it to the member's value.
    key_ = key;
    return true;
  }
  bool start_object(size_t) override { return Open(Kind::Object); }
  bool start_array(size_t) override { return Open(Kind::Array); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
    const std::string_view message = error.what();
    const std::string_view without_code = message.substr(message.find("] ") + 2);
    throw StoryDataError(fmt::format("{}: expected JSON, but met a {}", asset_.Title(), without_code));
  }

 private:
  using Kind = JsonValue::Kind;
  static constexpr size_t MAX_DEPTH = 32;

  JsonValue& Add(Kind kind) {
    JsonValue& value = open_.empty() ? root_ : open_.back()->children_.emplace_back();
    value.asset_ = &asset_;
    value.kind_ = kind;
    // Emptied as it is taken, or the first item of an array would inherit the array's own key.
    value.key_ = std::exchange(key_, {});
    return value;
  }
  bool AddOther() {
    Add(Kind::Other);
    return true;
  }
  bool AddInteger(std::integral auto number) {
    // 3000000000 does not fit an int and becomes Other, so that a later Int() throws instead of
    // returning a wrapped number.
    if (!std::in_range<int>(number)) return AddOther();
    Add(Kind::Integer).number_ = static_cast<int>(number);
    return true;
  }
  bool Open(Kind kind) {
    // The pointer stays good while it is on the stack: the parent gets no further child, and so
    // cannot move this one, until this one is closed.
    open_.push_back(&Add(kind));
    // 32 open containers pass and the 33rd throws, which also bounds the recursion of PathTo.
    if (open_.size() > MAX_DEPTH) open_.back()->Expected("less nesting");
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  const JsonAsset& asset_;
  JsonValue& root_;
  std::vector<JsonValue*> open_;
  std::string key_;
};

JsonAsset::JsonAsset(const StorySource& source, std::string_view bundle, std::string_view name)
    : title_(fmt::format("Story asset {} of {}", name, bundle)) {
  const std::optional<std::string> text = source(bundle, name);
  if (!text) throw StoryDataError(title_ + ": expected the asset, but it is missing");
  JsonBuilder builder(*this, root_);
  // The result needs no check, since the builder's callbacks either return true or throw.
  nlohmann::json::sax_parse(*text, &builder);
}

const std::string& JsonValue::Text() const {
  if (kind_ != Kind::String) Expected("a string");
  return text_;
}

int JsonValue::Int() const {
  if (kind_ != Kind::Integer) Expected("an integer");
  return number_;
}

int JsonValue::IntBetween(int least, int most) const {
  // Both bounds are allowed. Int() checks the kind first, so a string here is reported as no
  // integer rather than as out of range.
  if (Int() < least || Int() > most) Expected(fmt::format("an integer from {} to {}", least, most));
  return number_;
}

std::span<const JsonValue> JsonValue::Items() const {
  if (kind_ != Kind::Array) Expected("an array");
  return children_;
}

std::span<const JsonValue> JsonValue::Members() const {
  if (kind_ != Kind::Object) Expected("an object");
  return children_;
}

std::vector<std::string> JsonValue::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(children_.size());
  for (const JsonValue& item : Items()) texts.push_back(item.Text());
  return texts;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  const JsonValue* member = Find(key);
  if (!member) Expected(fmt::format("the key \"{}\"", key));
  return *member;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  const auto members = Members();
  // Searched from the back, so that the last of several equal keys counts: A, B, A gives the
  // second A, though Members() still lists both.
  const auto last = std::ranges::find(members.rbegin(), members.rend(), key, &JsonValue::key_);
  return last == members.rend() ? nullptr : &*last;
}

// Only a missing key gives the empty text; a member that is there but is no string still throws.
std::string JsonValue::OptionalText(std::string_view key) const {
  const JsonValue* member = Find(key);
  return member ? member->Text() : std::string();
}

std::span<const JsonValue> JsonValue::OptionalMembers(std::string_view key) const {
  const JsonValue* member = Find(key);
  return member ? member->Members() : std::span<const JsonValue>();
}

namespace {

template <typename Number>
std::vector<Number> NumbersIn(const JsonValue& value, size_t count, std::string_view kind,
                              std::optional<Number> (*parse)(std::string_view)) {
  const auto parts = engine::Split(value.Text(), ',');
  std::vector<Number> numbers;
  for (const auto& part : parts) {
    const std::optional<Number> number = parse(part);
    // A part that does not parse or is not finite is left out here and shows up as a wrong count
    // below.
    if (number && std::isfinite(*number)) numbers.push_back(*number);
  }
  // Both sizes matter: for a count of 2, "1,2,x" yields two numbers but three parts, and is
  // refused.
  if (parts.size() != count || numbers.size() != count) {
    value.Expected(count == 1 ? fmt::format("a string holding one {}", kind)
                              : fmt::format("a string of {} {}s separated by commas", count, kind));
  }
  return numbers;
}

}  // namespace

std::vector<int> JsonValue::IntsInText(size_t count) const {
  return NumbersIn<int>(*this, count, "integer", engine::ParseInt);
}

std::vector<float> JsonValue::FloatsInText(size_t count) const {
  return NumbersIn<float>(*this, count, "number", engine::ParseFloat);
}

engine::Color JsonValue::ColorInText(size_t channels) const {
  constexpr int FULL = 255;
  std::vector<int> bytes = IntsInText(channels);
  if (std::ranges::min(bytes) < 0 || std::ranges::max(bytes) > FULL) Expected("colour values from 0 to 255");
  // Fills up to four bytes, so "10,20,30" becomes 10, 20, 30, 255.
  bytes.resize(4, FULL);
  return engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Condition JsonValue::ParseConditionStringData() const {
  Condition condition;
  // The condition is returned even when Init fails, so loading goes on; a value that is no string
  // still throws in Text().
  if (!condition.Init(Text())) engine::LogWarning("{}: this is the condition with the mistake above", Place());
  return condition;
}

void JsonValue::Expected(std::string_view what) const {
  const std::string found = kind_ == Kind::String    ? fmt::format(", not \"{}\"", text_)
                            : kind_ == Kind::Integer ? fmt::format(", not {}", number_)
                                                     : "";
  throw StoryDataError(fmt::format("{}: expected {}{}", Place(), what, found));
}

// Values do not know their parents, so that sound data pays nothing for the message it will never need.
std::string JsonValue::Place() const {
  std::string path;
  asset_->Root().PathTo(*this, path);
  return fmt::format("{}, at {}", asset_->Title(), path.empty() ? "the top" : path);
}

// Searches depth first and compares addresses, not contents, so the target must be the value in
// the tree and not a copy of it.
bool JsonValue::PathTo(const JsonValue& target, std::string& path) const {
  if (this == &target) return true;
  for (size_t i = 0; i < children_.size(); ++i) {
    if (!children_[i].PathTo(target, path)) continue;
    // The path grows from the target upwards, hence the insertion at the front: FIG in item 2 of
    // PERSON becomes /FIG, then /2/FIG, then /PERSON/2/FIG.
    path.insert(0, "/" + (kind_ == Kind::Object ? children_[i].key_ : std::to_string(i)));
    return true;
  }
  return false;
}
