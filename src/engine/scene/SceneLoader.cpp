/*
 * Turns XML documents into node trees in two passes. Expansion works on plain SceneElements: it
 * fills in Template parameters, replaces Use and Repeat elements by what they stand for, and
 * merges in styles. Fill then walks the result, making nodes and components and letting them read
 * their attributes. Links put off during that walk run once the whole tree exists. One Library
 * holds the document source, the theme and the component types; the theme is read again after the
 * source changes.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Attributes.h"
#include "engine/scene/SceneElement.h"

namespace engine {
namespace {

constexpr int MAX_USE_DEPTH = 16;

struct Placement {
  std::string_view name;
  Vec2 min;
  Vec2 max;
};

constexpr Placement PLACEMENTS[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},        {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},       {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},          {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},       {"fill", {0, 0}, {1, 1}},
    {"fill-x", {0, 0.5f}, {1, 0.5f}},       {"fill-y", {0.5f, 0}, {0.5f, 1}},
    {"top-edge", {0, 1}, {1, 1}},           {"bottom-edge", {0, 0}, {1, 0}},
    {"left-edge", {0, 0}, {0, 1}},          {"right-edge", {1, 0}, {1, 1}},
};

const Placement* FindPlacement(const Attributes& attributes, std::string_view name) {
  const auto found = std::ranges::find(PLACEMENTS, attributes.Get<std::string>(name, ""), &Placement::name);
  return found == std::end(PLACEMENTS) ? nullptr : found;
}

void LoadNode(const Attributes& attributes, Node& node) {
  node.SetName(attributes.Get<std::string>("name", ""));
  node.SetTag(attributes.Get<std::string>("node-tag", ""));
  node.SetActive(attributes.Get("active", true));

  if (const Placement* anchor = FindPlacement(attributes, "anchor")) {
    node.SetAnchors(anchor->min, anchor->max);
  } else if (Vec4 anchors; attributes.Read("anchor", anchors)) {
    node.SetAnchors({anchors.x, anchors.y}, {anchors.z, anchors.w});
  }
  const Placement* pivot = FindPlacement(attributes, "pivot");
  // Set before the inset, since the position and size delta that give certain corners depend on
  // the pivot. A named pivot uses min only, so "top-left" is (0, 1).
  node.SetPivot(pivot ? pivot->min : attributes.Get("pivot", node.Pivot()));

  // Insets run left, bottom, right, top, all inwards. With "fill" in a 200 by 100 parent,
  // "10,20,30,40" gives offsets (10, 20) and (-30, -40), so a size of 160 by 40.
  if (Vec4 inset; attributes.Read("inset", inset)) node.SetOffsets({inset.x, inset.y}, {-inset.z, -inset.w});
  // The fallbacks are the current values, so without pos and size the inset stands.
  node.SetAnchoredPosition(attributes.Get("pos", node.AnchoredPosition()));
  node.SetSizeDelta(attributes.Get("size", node.SizeDelta()));
  node.SetScale(attributes.Get("scale", node.Scale()));
  node.SetRotation(attributes.Get("rotation", 0.0f));
}

Vec2 TakePair(SceneElement& element, std::string_view name) {
  const std::string text = element.Take(name, "0,0");
  const auto pieces = Split(text, ',');
  const auto x = ParseFloat(pieces.front());
  const auto y = ParseFloat(pieces.back());
  // The count matters, since front and back alone would also accept "5" or "1,2,3".
  if (pieces.size() != 2 || !x || !y) element.Fail(fmt::format("{}: expected two numbers", name));
  return {*x, *y};
}

int TakeInt(SceneElement& element, std::string_view name, std::string_view fallback) {
  const auto number = ParseInt(element.Take(name, fallback));
  if (!number) element.Fail(fmt::format("{}: expected a whole number", name));
  return *number;
}

// The documents, the theme and the component types: everything that outlives one load.
class Library {
 public:
  void SetDocuments(SceneDocuments documents) {
    documents_ = std::move(documents);
    theme_read_ = false;
  }

  void Register(std::string type, Component& (*add)(Node&)) { component_types_[std::move(type)] = add; }

  std::optional<SceneElement> Read(std::string_view name) const {
    const auto xml = documents_ ? documents_(name) : std::nullopt;
    if (!xml) return std::nullopt;
    return SceneElement::Parse(fmt::format("{}.xml", name), *xml);
  }

  SceneElement Expand(SceneElement document) {
    ReadTheme();
    // A document built directly has no Use around it, so the parameters of its Template take their
    // fallbacks.
    SceneElement use;
    return ExpandNode(ApplyParameters(std::move(document), use), 0);
  }

  std::unique_ptr<Node> Build(SceneElement document) {
    const SceneElement root = Expand(std::move(document));
    auto node = std::make_unique<Node>();
    Attributes::Deferred deferred;
    Fill(root, *node, true, deferred);
    // Only now, so that a link may point to a node that comes later in the document.
    for (const auto& link : deferred) link();
    return node;
  }

 private:
  void ReadTheme() {
    if (theme_read_) return;
    palette_ = {{"white", WHITE}, {"black", BLACK}, {"clear", CLEAR}};
    styles_.clear();
    SceneElement theme = Read("theme").value_or(SceneElement{});
    for (SceneElement& entry : theme.children) {
      const std::string name = entry.Take("name");
      if (entry.type == "Style") {
        // styles_ holds just the entries read so far, so a style can build only on styles before
        // it.
        ApplyStyles(entry);
        styles_[name] = entry;
      } else if (const auto color = Color::FromHex(entry.Take("value")); color && entry.type == "Color") {
        palette_[name] = *color;
      } else {
        entry.Fail("expected a <Style> or a <Color> with a hexadecimal value");
      }
    }
    // Set last: a theme that fails to load is tried again next time.
    theme_read_ = true;
  }

  // The element's own attributes win over its styles, and a later style over an earlier one.
  void ApplyStyles(SceneElement& element) const {
    const std::string names = element.Take("style");
    if (names.empty()) return;
    const auto list = Split(names, ' ');
    // Walks from the last style to the first and adds only what is missing. With style "a b",
    // where both give a size, b's goes in and a's is skipped.
    for (auto name = list.rbegin(); name != list.rend(); ++name) {
      const auto style = styles_.find(*name);
      if (style == styles_.end()) element.Fail(fmt::format("the theme has no style \"{}\"", *name));
      for (const auto& attribute : style->second.attributes) {
        if (!element.Find(attribute.name)) element.attributes.push_back(attribute);
      }
    }
  }

  // Unwraps a <Template>, taking the values of its parameters out of `use`.
  static SceneElement ApplyParameters(SceneElement document, SceneElement& use) {
    if (document.type != "Template") return document;
    if (document.children.size() != 1) document.Fail("expected exactly one element inside");
    SceneElement root = std::move(document.children.front());
    // Take removes the parameters from the Use, so what is left there is meant for the root
    // element. With a parameter label="OK" and a Use that gives label="Go" and a pos, "{label}"
    // becomes "Go" and pos remains.
    for (const auto& [name, fallback] : document.attributes) root.Substitute(name, use.Take(name, fallback));
    return root;
  }

  SceneElement ExpandUse(SceneElement use) const {
    const std::string name = use.Take("document");
    auto document = Read(name);
    if (!document) use.Fail(fmt::format("there is no document \"{}\"", name));
    SceneElement root = ApplyParameters(std::move(*document), use);
    // Styles are not applied yet, so a style given on the Use replaces the root's own list of
    // styles.
    for (auto& attribute : use.attributes) root.Set(attribute.name, std::move(attribute.value));
    std::ranges::move(use.children, std::back_inserter(root.children));
    return root;
  }

  static std::vector<SceneElement> ExpandRepeat(SceneElement repeat) {
    const int count = TakeInt(repeat, "count", "");
    const int from = TakeInt(repeat, "from", "0");
    const std::string variable = repeat.Take("as", "i");
    const Vec2 step = TakePair(repeat, "step");
    // A Repeat ends here and never reaches Fill, which checks the attributes of nodes and
    // components.
    if (!repeat.attributes.empty()) repeat.Fail(fmt::format("unknown attribute \"{}\"", repeat.attributes[0].name));

    std::vector<SceneElement> copies;
    for (int i = 0; i < count; ++i) {
      for (SceneElement copy : repeat.children) {
        copy.Substitute(variable, std::to_string(from + i));
        if (step != Vec2{0, 0}) {
          // The step counts from the first copy, whatever `from` is. With count 3, from 1, step
          // "0,-20" and pos "5,100", the variable is 1, 2, 3 and y is 100, 80, 60.
          const Vec2 position = TakePair(copy, "pos") + step * static_cast<float>(i);
          copy.Set("pos", fmt::format("{},{}", position.x, position.y));
        }
        copies.push_back(std::move(copy));
      }
    }
    return copies;
  }

  // Answers the element with no <Use>, <Repeat> or style left in it.
  SceneElement ExpandNode(SceneElement element, int depth) const {
    if (element.type == "Use") {
      // The depth counts nested Use elements only. A document that uses itself would expand for
      // ever; depths 0 to 16 are let through.
      if (depth > MAX_USE_DEPTH) element.Fail("the document uses itself");
      return ExpandNode(ExpandUse(std::move(element)), depth + 1);
    }
    ApplyStyles(element);
    ExpandInto(element.children, std::exchange(element.children, {}), depth);
    return element;
  }

  void ExpandInto(std::vector<SceneElement>& expanded, std::vector<SceneElement> elements, int depth) const {
    for (SceneElement& element : elements) {
      if (element.type == "Repeat") {
        // The copies are expanded in turn, so a Repeat may hold another Repeat or a Use.
        ExpandInto(expanded, ExpandRepeat(std::move(element)), depth);
      } else if (SceneElement done = ExpandNode(std::move(element), depth); done.type == "Scene") {
        // A Scene inside another element dissolves into its children, so one Use can add several
        // siblings.
        std::ranges::move(done.children, std::back_inserter(expanded));
      } else {
        expanded.push_back(std::move(done));
      }
    }
  }

  // With is_node set, the element describes `node` itself and, unless it is a Node or Scene, also
  // adds the component of its type. Otherwise it is one more component on its parent's node.
  void Fill(const SceneElement& element, Node& node, bool is_node, Attributes::Deferred& deferred) const {
    const Attributes attributes(element, node, palette_, deferred);
    if (is_node) LoadNode(attributes, node);
    if (element.type != "Node" && element.type != "Scene") {
      const auto type = component_types_.find(element.type);
      if (type == component_types_.end()) element.Fail("there is no such component");
      Component& component = type->second(node);
      component.SetEnabled(attributes.Get("enabled", true));
      component.Load(attributes);
    }
    // After all readers have run, so whatever nobody asked for is an error.
    for (const auto& name : attributes.Unread()) element.Fail(fmt::format("unknown attribute \"{}\"", name));
    if (!is_node && !element.children.empty()) element.Fail("only an element with a name can hold others");

    for (const SceneElement& child : element.children) {
      const bool child_is_node = child.type == "Node" || child.Find("name");
      Fill(child, child_is_node ? node.AddChild({}) : node, child_is_node, deferred);
    }
  }

  SceneDocuments documents_;
  StringMap<Component& (*)(Node&)> component_types_;
  StringMap<Color> palette_;
  StringMap<SceneElement> styles_;
  bool theme_read_ = false;
};

Library& TheLibrary() {
  // Created on first use, so components can be registered during static initialisation in any
  // order.
  static Library library;
  return library;
}

}  // namespace

void RegisterComponent(std::string type, Component& (*add)(Node&)) { TheLibrary().Register(std::move(type), add); }

void SetSceneDocuments(SceneDocuments documents) { TheLibrary().SetDocuments(std::move(documents)); }

std::unique_ptr<Node> BuildNode(std::string_view file, std::string_view xml) {
  return TheLibrary().Build(SceneElement::Parse(file, xml));
}

SceneElement ExpandScene(SceneElement document) { return TheLibrary().Expand(std::move(document)); }

std::unique_ptr<Node> BuildDocument(std::string_view name) {
  auto document = TheLibrary().Read(name);
  if (!document) throw FatalError(fmt::format("There is no scene document \"{}\"", name));
  return TheLibrary().Build(std::move(*document));
}

void LoadScene(std::string_view name, Node& parent) { parent.AdoptChildrenOf(*BuildDocument(name)); }

Node& SceneTemplate::Root() {
  // If building throws, root_ stays empty and the next call tries again. Later calls share the one
  // node, so it is for cloning, not for adopting.
  if (!root_) root_ = BuildNode(file_, xml_);
  return *root_;
}

}  // namespace engine
