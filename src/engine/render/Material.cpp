/*
 * Keeps a material's properties in small tables searched by name, and fills them from XML.
 * `FromXml` parses the document, checks the shader, then passes the children one by one to
 * `ReadProperty`, which stores them through the same setters that other code uses. The first child
 * that is refused ends the reading, and its position becomes the line number in the error. Floats,
 * colours and vectors share one table, so a name holds one value whichever setter wrote it.
 */
#include "engine/render/Material.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/Shading.h"

namespace engine {
namespace {

template <typename Table>
auto* Find(Table& table, std::string_view name) {
  // A linear search. The pointer leads into the table's own storage, so it holds only until an
  // entry is added.
  const auto found = std::ranges::find_if(table, [name](const auto& entry) { return entry.first == name; });
  return found == table.end() ? nullptr : &found->second;
}

template <typename Table, typename Value>
void Store(Table& table, std::string_view name, Value value) {
  // A name is stored once: setting it again overwrites the value, so of two XML elements of the
  // same kind and name the later one wins.
  if (auto* stored = Find(table, name)) {
    *stored = value;
  } else {
    table.emplace_back(name, value);
  }
}

std::optional<Vec4> ParseVector(std::string_view text) {
  const auto parts = Split(text, ',');
  // The count is checked before the loop indexes the parts: "1,2,3" and "1,2,3,4,5" are both
  // refused.
  if (parts.size() != 4) return std::nullopt;
  Vec4 vector{};
  for (int i = 0; i < 4; ++i) {
    const auto number = ParseFloat(parts[i]);
    if (!number) return std::nullopt;
    vector[i] = *number;
  }
  return vector;
}

// Answers what was expected, or nothing when all is well.
std::string_view ReadProperty(pugi::xml_node element, const Material::TextureFinder& find_texture, Material& material) {
  const std::string_view kind = element.name();
  const std::string_view name = element.attribute("name").value();
  const std::string_view value = element.attribute("value").value();
  // Stray text between the elements is a node with no name attribute, so it is refused here too.
  if (name.empty()) return "an element with a name";
  if (kind == "float") {
    const auto number = ParseFloat(value);
    if (!number) return "a number as the value";
    material.SetFloat(name, *number);
  } else if (kind == "color") {
    const auto color = Color::FromHex(value);
    if (!color) return "a colour such as #c9a24b as the value";
    material.SetColor(name, *color);
  } else if (kind == "vector") {
    const auto vector = ParseVector(value);
    if (!vector) return "four numbers with commas between as the value";
    material.SetVector(name, *vector);
  } else if (kind == "texture") {
    // An empty finder would throw when called, so without one a texture element is reported as an
    // error.
    Texture* texture = find_texture ? find_texture(value) : nullptr;
    if (!texture) return "the name of a texture as the value";
    material.SetTexture(name, texture);
  } else if (kind == "keyword") {
    material.EnableKeyword(name);
  } else {
    return "<float>, <color>, <vector>, <texture> or <keyword>";
  }
  return {};
}

}  // namespace

Material::Material(std::string name, std::string_view shader) : shader_name_(shader) {
  SetName(std::move(name));
  if (!IsKnownShader(shader)) LogError("The material \"{}\" names the unknown shader \"{}\".", Name(), shader);
}

std::unique_ptr<Material> Material::FromXml(std::string name, std::string_view xml, const TextureFinder& find_texture,
                                            std::string& error) {
  const auto fail = [&](ptrdiff_t offset, std::string_view expected) {
    const auto line = 1 + std::ranges::count(xml.substr(0, std::max<ptrdiff_t>(offset, 0)), '\n');
    error = fmt::format("line {}: expected {}", line, expected);
    return nullptr;
  };

  pugi::xml_document document;
  if (const auto parsed = document.load_buffer(xml.data(), xml.size()); !parsed) {
    return fail(parsed.offset, "well-formed XML");
  }
  // pugixml answers a missing child or attribute with an empty object instead of failing, so a
  // wrong root element needs no check of its own: its shader reads as an empty name.
  const pugi::xml_node root = document.child("material");
  const std::string_view shader = root.attribute("shader").value();
  if (!IsKnownShader(shader)) return fail(root.offset_debug(), "<material> with a known shader");

  auto material = std::make_unique<Material>(std::move(name), shader);
  for (const pugi::xml_node element : root.children()) {
    const std::string_view expected = ReadProperty(element, find_texture, *material);
    // Returning here destroys the half-filled material, so the caller never sees one.
    if (!expected.empty()) return fail(element.offset_debug(), expected);
  }
  return material;
}

std::unique_ptr<Material> Material::Copy() const { return std::make_unique<Material>(*this); }

float Material::GetFloat(std::string_view name, float otherwise) const {
  const Vec4* value = Find(values_, name);
  return value ? value->x : otherwise;
}

Color Material::GetColor(std::string_view name) const {
  const Vec4* value = Find(values_, name);
  // A value stored by `SetFloat` reads here as red alone with alpha 0, and `GetFloat` on a colour
  // gives its red.
  return value ? Color{value->x, value->y, value->z, value->w} : WHITE;
}

Vec4 Material::GetVector(std::string_view name) const {
  const Vec4* value = Find(values_, name);
  return value ? *value : Vec4(0);
}

Texture* Material::GetTexture(std::string_view name) const {
  const Ref<Texture>* texture = Find(textures_, name);
  return texture ? texture->Get() : nullptr;
}

void Material::SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
void Material::SetColor(std::string_view name, Color value) { SetVector(name, {value.r, value.g, value.b, value.a}); }
void Material::SetVector(std::string_view name, Vec4 value) { Store(values_, name, value); }
void Material::SetTexture(std::string_view name, Texture* texture) { Store(textures_, name, texture); }

}  // namespace engine
