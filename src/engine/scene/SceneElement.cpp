/*
 * Reads XML into a tree of plain values and edits the attributes in it. Parse lets pugixml read
 * the text and Convert copies the result, parents first, giving each element its file and line.
 * Attribute names stay unique within an element: Convert refuses a second one and Set replaces the
 * old.
 */
#include "engine/scene/SceneElement.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

constexpr int MAX_DEPTH = 64;

// Turns offsets, which must be asked for in rising order, into places.
class LineCounter {
 public:
  LineCounter(std::string_view file, std::string_view text) : file_(file), text_(text) {}

  std::string PlaceOf(std::ptrdiff_t offset) {
    const size_t end = std::min(static_cast<size_t>(offset), text_.size());
    for (; counted_ < end; ++counted_) line_ += text_[counted_] == '\n';
    return fmt::format("{}:{}", file_, line_);
  }

 private:
  std::string_view file_;
  std::string_view text_;
  size_t counted_ = 0;
  int line_ = 1;
};

SceneElement Convert(pugi::xml_node node, LineCounter& lines, int depth) {
  SceneElement element{node.name(), lines.PlaceOf(node.offset_debug())};
  // Checked before the children are visited, which bounds the recursion; the root is at depth 0.
  if (depth > MAX_DEPTH) element.Fail("elements are nested too deeply");
  for (const auto attribute : node.attributes()) {
    if (element.Find(attribute.name())) element.Fail(fmt::format("\"{}\" is given twice", attribute.name()));
    element.attributes.push_back({attribute.name(), attribute.value()});
  }
  for (const auto child : node.children()) {
    // By default pugixml drops comments and the whitespace between elements, so indentation does
    // not fail here.
    if (child.type() != pugi::node_element) element.Fail("expected elements inside, not text");
    element.children.push_back(Convert(child, lines, depth + 1));
  }
  return element;
}

}  // namespace

SceneElement SceneElement::Parse(std::string_view file, std::string_view xml) {
  LineCounter lines(file, xml);
  pugi::xml_document document;
  const auto result = document.load_buffer(xml.data(), xml.size());
  if (!result) throw FatalError(fmt::format("{}: {}", lines.PlaceOf(result.offset), result.description()));
  return Convert(document.document_element(), lines, 0);
}

const std::string* SceneElement::Find(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  return found == attributes.end() ? nullptr : &found->value;
}

void SceneElement::Set(std::string_view name, std::string value) {
  // Without this a second attribute of the same name would be added, and Find answers the first.
  Take(name);
  attributes.push_back({std::string(name), std::move(value)});
}

std::string SceneElement::Take(std::string_view name, std::string_view fallback) {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  if (found == attributes.end()) return std::string(fallback);
  std::string value = std::move(found->value);
  attributes.erase(found);
  return value;
}

void SceneElement::Substitute(std::string_view name, std::string_view value) {
  for (auto& attribute : attributes) {
    // With name "i" and value "3", "slot{i}" becomes "slot3". Attribute names and element types
    // are left alone.
    if (Contains(attribute.value, "{"))
      attribute.value = ReplaceAll(attribute.value, fmt::format("{{{}}}", name), value);
  }
  for (auto& child : children) child.Substitute(name, value);
}

void SceneElement::Fail(std::string_view problem) const {
  throw FatalError(fmt::format("{}: <{}>: {}", place, type, problem));
}

}  // namespace engine
