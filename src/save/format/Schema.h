// How a record describes itself to the serializer. One field list drives both writing and reading:
//
//   template <> struct Schema<RankSave> {
//     static constexpr std::string_view NAME = "RankSave";
//     static constexpr std::tuple FIELDS{Field{"state_", &RankSave::state_}};
//   };
//
// An enumeration needs only the NAME. std::optional is a value that may be absent, std::shared_ptr a record that
// may also be shared.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "save/format/Bytes.h"
#include "save/format/Element.h"
#include "save/records/SaveTypes.h"

namespace save_format {

template <class T>
struct Schema;

// A property that is a plain member.
template <class Record, class Value>
struct Field {
  std::string_view name;
  Value Record::*member;
};

// A property whose stored form differs from the member's. `get` answers the stored value, or a pointer to it that is
// null for an absent one; `set` takes it, and is not called for an absent one.
template <class Get, class Set>
struct Property {
  std::string_view name;
  Get get;
  Set set;
};

template <class T>
concept Described = requires {
  Schema<T>::FIELDS;
};

// The class of a declared type: its element kind, its bare name and the text that stands for it in the type table.
template <class T>
struct ClassOf;

template <Kind KIND_, const std::string_view& NAME_, class... Arguments>
struct NamedClass {
  static constexpr Kind KIND = KIND_;
  static constexpr std::string_view NAME = NAME_;
  static const std::string& Text() {
    static const std::string text = TypeText(NAME, {ClassOf<Arguments>::Text()...});
    return text;
  }
};

// clang-format off
template <> struct ClassOf<bool> : NamedClass<Kind::Simple, class_name::BOOLEAN> {};
template <> struct ClassOf<int32_t> : NamedClass<Kind::Simple, class_name::INT32> {};
template <> struct ClassOf<int64_t> : NamedClass<Kind::Simple, class_name::INT64> {};
template <> struct ClassOf<float> : NamedClass<Kind::Simple, class_name::SINGLE> {};
template <> struct ClassOf<std::string> : NamedClass<Kind::Simple, class_name::STRING> {};
template <> struct ClassOf<SaveTime> : NamedClass<Kind::Simple, class_name::DATE_TIME> {};
template <> struct ClassOf<Bytes> : NamedClass<Kind::Simple, class_name::BYTE_ARRAY> {};
template <class T> requires std::is_enum_v<T> struct ClassOf<T> : NamedClass<Kind::Simple, Schema<T>::NAME> {};
template <Described T> struct ClassOf<T> : NamedClass<Kind::Record, Schema<T>::NAME> {};
template <class T> struct ClassOf<std::vector<T>> : NamedClass<Kind::List, class_name::LIST, T> {};
template <class K, class V> struct ClassOf<SaveMap<K, V>> : NamedClass<Kind::Dictionary, class_name::DICTIONARY, K, V> {};
template <class T> struct ClassOf<std::optional<T>> : ClassOf<T> {};
template <class T> struct ClassOf<std::shared_ptr<T>> : ClassOf<T> {};
// clang-format on

template <class T, size_t N>
struct ClassOf<std::array<T, N>> {
  static constexpr Kind KIND = Kind::Array;
  static constexpr std::string_view NAME = class_name::ARRAY;
  static const std::string& Text() {
    static const std::string text = ArrayTypeText(ClassOf<T>::Text());
    return text;
  }
};

}  // namespace save_format
