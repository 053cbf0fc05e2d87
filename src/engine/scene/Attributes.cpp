/*
 * Turns the attribute strings of one scene element into typed values and remembers which were
 * asked for. The typed reads get their text from Take, which sets the mark that Unread later
 * inspects, and a value that does not parse ends in Fail, which does not return. Paths are only
 * queued here, and followed when the deferred functions run.
 */
#include "engine/scene/Attributes.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneElement.h"

namespace engine {

Attributes::Attributes(const SceneElement& element, Node& node, const StringMap<Color>& palette, Deferred& deferred)
    : element_(element), node_(node), palette_(palette), deferred_(deferred), read_(element.attributes.size()) {}

// Does not mark the attribute as read.
bool Attributes::Has(std::string_view name) const { return element_.Find(name) != nullptr; }

std::vector<std::string> Attributes::Unread() const {
  std::vector<std::string> names;
  for (size_t i = 0; i < read_.size(); ++i) {
    if (!read_[i]) names.push_back(element_.attributes[i].name);
  }
  return names;
}

const std::string* Attributes::Take(std::string_view name) const {
  for (size_t i = 0; i < read_.size(); ++i) {
    if (element_.attributes[i].name != name) continue;
    read_[i] = true;
    // Points into the element, so it is good only as long as the element is.
    return &element_.attributes[i].value;
  }
  return nullptr;
}

void Attributes::Fail(std::string_view name, std::string_view expected) const {
  const std::string* value = element_.Find(name);
  element_.Fail(fmt::format("{}=\"{}\": expected {}", name, value ? *value : "", expected));
}

bool Attributes::Read(std::string_view name, std::string& value) const {
  const std::string* text = Take(name);
  if (text) value = *text;
  return text != nullptr;
}

bool Attributes::Read(std::string_view name, bool& value) const {
  return Read(name, value, {{"true", true}, {"false", false}});
}

bool Attributes::Read(std::string_view name, int& value) const {
  const std::string* text = Take(name);
  if (!text) return false;
  const auto number = ParseInt(*text);
  if (!number) Fail(name, "a whole number");
  value = *number;
  return true;
}

// "2" read as four numbers gives 2, 2, 2, 2, because the index wraps at one piece. "1,2,3" fails,
// being neither one piece nor four. `values` must have room for `count` floats in a row.
bool Attributes::ReadNumbers(std::string_view name, float* values, size_t count) const {
  const std::string* text = Take(name);
  if (!text) return false;
  const auto pieces = Split(*text, ',');
  for (size_t i = 0; i < count; ++i) {
    const auto number =
        pieces.size() == 1 || pieces.size() == count ? ParseFloat(pieces[i % pieces.size()]) : std::nullopt;
    if (!number) Fail(name, count == 1 ? "a number" : fmt::format("{} numbers between commas", count));
    values[i] = *number;
  }
  return true;
}

bool Attributes::Read(std::string_view name, float& value) const { return ReadNumbers(name, &value, 1); }
bool Attributes::Read(std::string_view name, Vec2& value) const { return ReadNumbers(name, &value.x, 2); }
bool Attributes::Read(std::string_view name, Vec4& value) const { return ReadNumbers(name, &value.x, 4); }

bool Attributes::Read(std::string_view name, Color& value) const {
  const std::string* text = Take(name);
  if (!text) return false;
  const auto pieces = Split(*text, '/');
  const auto named = palette_.find(pieces[0]);
  const auto color = named != palette_.end() ? named->second : Color::FromHex(pieces[0]);
  const auto alpha = pieces.size() > 1 ? ParseFloat(pieces[1]) : 1.0f;
  if (!color || !alpha || pieces.size() > 2) Fail(name, "#rrggbb, #rrggbbaa or a palette name, then perhaps /alpha");
  // The alpha after the slash scales the colour's own: a palette colour with alpha 0.8 and "/0.5"
  // ends at 0.4.
  value = color->WithAlpha(color->a * *alpha);
  return true;
}

bool Attributes::ReadPath(std::string_view name, std::function<bool(Node&)> assign) const {
  const std::string* path = Take(name);
  if (!path) return false;
  // The element, the node and whatever `assign` refers to must outlive the queue, since they are
  // held by reference. True therefore means that the attribute is there, not that its path leads
  // anywhere.
  deferred_.push_back([&element = element_, &node = node_, path, assign = std::move(assign)] {
    Node* target = node.Find(*path);
    if (!target || !assign(*target)) element.Fail(fmt::format("\"{}\" leads to nothing of the right kind", *path));
  });
  return true;
}

}  // namespace engine
