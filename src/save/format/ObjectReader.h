// Reads a save stream into a tree of described records. It follows the declared types, so no stream can make it
// recurse deeper than the records themselves go. Any fault throws FormatError.
#pragma once

#include "save/format/Schema.h"
#include "save/format/StreamReader.h"

namespace save_format {

class ObjectReader {
 public:
  template <Described Root>
  static Root Read(ByteView stream, KnownClasses classes) {
    ObjectReader reader(stream, classes);
    const ElementHeader header = reader.in_.Header();
    if (header.kind != Kind::Record || header.type != Schema<Root>::NAME) {
      reader.Fail("the root is not a " + std::string(Schema<Root>::NAME));
    }
    Root root;
    reader.Element(header, root);
    reader.in_.ExpectEnd();
    return root;
  }

 private:
  ObjectReader(ByteView stream, KnownClasses classes) : in_(stream, classes) {}

  // Answers false, leaving `value` as it is, for an absent element.
  template <class T>
  bool Element(const ElementHeader& header, T& value) {
    if (header.kind == Kind::Absent) return false;
    if constexpr (ClassOf<T>::KIND == Kind::Simple) {
      Expect<T>(header.kind, header.type);
      if (!in_.Body().Flag()) return false;
      Body(value);
    } else if (header.kind == Kind::Reference) {
      const SharedValue& earlier = in_.Referenced(header);
      Expect<T>(earlier.kind, earlier.type);
      in_.Reread(earlier, [&] { Body(value); });
    } else {
      Expect<T>(header.kind, header.type);
      const size_t start = in_.Body().Position();
      Body(value);
      in_.Register(header, ClassOf<T>::NAME, start);
    }
    return true;
  }

  template <class T>
  bool Element(const ElementHeader& header, std::optional<T>& value) {
    if (T present{}; Element(header, present)) value = std::move(present);
    return true;
  }

  template <class T>
  bool Element(const ElementHeader& header, std::shared_ptr<T>& value) {
    if (header.kind == Kind::Absent) return true;
    if (header.kind == Kind::Reference) {
      const SharedValue& earlier = in_.Referenced(header);
      if (earlier.object && earlier.type == ClassOf<T>::NAME) {
        value = std::static_pointer_cast<T>(earlier.object);
        return true;
      }
    }
    value = std::make_shared<T>();
    Element(header, *value);
    if (header.id) in_.Share(*header.id, ClassOf<T>::NAME, value);
    return true;
  }

  template <class T>
  void Expect(Kind kind, std::string_view type) {
    using Named = std::conditional_t<std::is_enum_v<T>, int32_t, T>;
    const bool type_fits = type.empty() || type == ClassOf<T>::NAME || type == ClassOf<Named>::NAME;
    if (kind != ClassOf<T>::KIND || !type_fits) Fail("expected a " + std::string(ClassOf<T>::NAME));
  }

  template <class T>
  void ExpectContents() {
    Expect<T>(ClassOf<T>::KIND, in_.Type());
  }

  template <class T>
  requires std::is_arithmetic_v<T>
  void Body(T& value) { value = in_.Body().Number<T>(); }

  template <class T>
  requires std::is_enum_v<T>
  void Body(T& value) { value = static_cast<T>(in_.Body().Number<int32_t>()); }

  void Body(bool& value) { value = in_.Body().Flag(); }
  void Body(std::string& text) { text = in_.Body().Text(); }
  void Body(SaveTime& time) { Body(time.ticks); }

  void Body(Bytes& bytes) {
    const ByteView raw = in_.Body().Raw(in_.Body().Count(1));
    bytes.assign(raw.begin(), raw.end());
  }

  template <Described T>
  void Body(T& record) {
    for (size_t left = in_.PropertyCount(); left > 0; --left) {
      const ElementHeader header = in_.Header();
      const auto read_matching = [&](const auto&... fields) {
        return ((fields.name == header.name && (ReadField(header, record, fields), true)) || ...);
      };
      if (!std::apply(read_matching, Schema<T>::FIELDS)) in_.Skip(header);
    }
  }

  template <class T>
  void Body(std::vector<T>& list) {
    ExpectContents<T>();
    in_.SkipProperties();  // the capacity is only a hint, and one we cannot trust
    list.assign(in_.ItemCount(), T{});
    for (T& item : list) Item(item);
  }

  template <class T, size_t N>
  void Body(std::array<T, N>& array) {
    ExpectContents<T>();
    in_.LowerBound();
    if (in_.ItemCount() != N) Fail("expected an array of " + std::to_string(N));
    for (T& item : array) Item(item);
  }

  template <class K, class V>
  void Body(SaveMap<K, V>& map) {
    ExpectContents<K>();
    ExpectContents<V>();
    in_.SkipProperties();
    map.clear();
    for (size_t left = in_.ItemCount(); left > 0; --left) {
      K key{};
      if (!Element(in_.Header(), key)) Fail("a key is absent");
      auto [entry, is_new] = map.try_emplace(std::move(key));
      if (!is_new) Fail("a key is used twice");
      Item(entry.value());
    }
  }

  // An absent text reads as an empty one; no other item can be done without.
  template <class T>
  void Item(T& item) {
    if (!Element(in_.Header(), item) && !std::is_same_v<T, std::string>) Fail("an item is absent");
  }

  template <class T, class Owner, class Value>
  void ReadField(const ElementHeader& header, T& record, const Field<Owner, Value>& field) {
    const bool present = Element(header, record.*field.member);
    if (!present && ClassOf<Value>::KIND == Kind::Array) Fail(std::string(field.name) + " is absent");
  }

  template <class T, class Get, class Set>
  void ReadField(const ElementHeader& header, T& record, const Property<Get, Set>& property) {
    using Stored = std::remove_cv_t<std::remove_pointer_t<decltype(property.get(record))>>;
    if (Stored value{}; header.kind != Kind::Absent && Element(header, value)) property.set(record, std::move(value));
  }

  [[noreturn]] void Fail(const std::string& what) { in_.Body().Fail(what); }

  StreamReader in_;
};

}  // namespace save_format
