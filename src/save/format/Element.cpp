#include "save/format/Element.h"

namespace save_format {
namespace {

constexpr std::string_view MODULE = ", SecondDraft, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The module starts at the first comma outside the brackets of the arguments.
std::string_view WithoutModule(std::string_view type_text) {
  int depth = 0;
  for (size_t i = 0; i < type_text.size(); ++i) {
    depth += (type_text[i] == '[') - (type_text[i] == ']');
    if (type_text[i] == ',' && depth == 0) return type_text.substr(0, i);
  }
  return type_text;
}

}  // namespace

std::string TypeText(std::string_view bare_name, std::initializer_list<std::string_view> arguments) {
  std::string text(bare_name);
  if (arguments.size() > 0) {
    text += '`' + std::to_string(arguments.size());
    char separator = '[';
    for (const std::string_view argument : arguments) {
      text.append({separator, '['}).append(argument).push_back(']');
      separator = ',';
    }
    text += ']';
  }
  return text.append(MODULE);
}

std::string ArrayTypeText(std::string_view item_type_text) {
  return std::string(WithoutModule(item_type_text)).append(class_name::ARRAY).append(MODULE);
}

std::string_view BareName(std::string_view type_text) {
  const std::string_view full_name = WithoutModule(type_text);
  std::string_view name = full_name.substr(0, full_name.find('`'));
  if (const size_t scope = name.find_last_of(".+"); scope != std::string_view::npos) name.remove_prefix(scope + 1);
  return full_name.ends_with(class_name::ARRAY) && name != class_name::BYTE_ARRAY ? class_name::ARRAY : name;
}

}  // namespace save_format
