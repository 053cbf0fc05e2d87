// The vocabulary of the save stream: element kinds, and how classes are spelled in the type table.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace save_format {

enum class Kind : uint8_t {
  List = 1,
  Record = 2,
  Dictionary = 3,
  Absent = 5,
  Simple = 6,
  Array = 7,
  RecordWithId = 8,
  Reference = 9,
  ListWithId = 10,
  DictionaryWithId = 11,
  ArrayWithId = 12,
};

struct KindPair {
  Kind plain;
  Kind with_id;
};
inline constexpr KindPair KINDS_WITH_ID[] = {
    {Kind::Record, Kind::RecordWithId},
    {Kind::List, Kind::ListWithId},
    {Kind::Dictionary, Kind::DictionaryWithId},
    {Kind::Array, Kind::ArrayWithId},
};

inline constexpr std::string_view ROOT_NAME = "Root";
inline constexpr std::string_view CAPACITY_NAME = "Capacity";

// The deepest tree of ours has 10 levels.
inline constexpr int MAX_DEPTH = 32;

// Bare class names: a type text without its namespace, arguments and module.
namespace class_name {
inline constexpr std::string_view BOOLEAN = "Boolean";
inline constexpr std::string_view BYTE = "Byte";
inline constexpr std::string_view INT16 = "Int16";
inline constexpr std::string_view INT32 = "Int32";
inline constexpr std::string_view INT64 = "Int64";
inline constexpr std::string_view SINGLE = "Single";
inline constexpr std::string_view DOUBLE = "Double";
inline constexpr std::string_view STRING = "String";
inline constexpr std::string_view DATE_TIME = "DateTime";
inline constexpr std::string_view TIME_SPAN = "TimeSpan";
inline constexpr std::string_view BYTE_ARRAY = "Byte[]";
inline constexpr std::string_view LIST = "List";
inline constexpr std::string_view DICTIONARY = "Dictionary";
inline constexpr std::string_view ARRAY = "[]";
}  // namespace class_name

// The type text we write for a class; `arguments` are the type texts of a container's contents.
std::string TypeText(std::string_view bare_name, std::initializer_list<std::string_view> arguments = {});
std::string ArrayTypeText(std::string_view item_type_text);

// The bare name in any writer's type text. Every array but that of bytes answers class_name::ARRAY.
std::string_view BareName(std::string_view type_text);

}  // namespace save_format
