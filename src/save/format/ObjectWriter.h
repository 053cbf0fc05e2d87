// Writes a tree of described records as a save stream.
#pragma once

#include "save/format/Schema.h"
#include "save/format/StreamWriter.h"

namespace save_format {

// The order of writes in each Body overload is the order in which StreamReader::Skip takes that
// kind of body apart, so a change to one needs the same change in the other.
class ObjectWriter {
 public:
  // The root has no enclosing slot to declare its type, so its class text is passed explicitly.
  // Elements below it are opened with an empty type, which the reader takes as the slot's declared
  // type.
  template <Described Root>
  static Bytes Write(const Root& root) {
    ObjectWriter writer;
    writer.out_.Open(Kind::Record, ROOT_NAME, ClassOf<Root>::Text());
    writer.Body(root);
    return writer.out_.Finish();
  }

 private:
  // `identity` is the record's address for a shared pointer and null otherwise. The body is
  // written only if Open answers true.
  template <class T>
  void Element(std::string_view name, const T& value, const void* identity = nullptr) {
    if constexpr (ClassOf<T>::KIND == Kind::Simple) {
      out_.Header(Kind::Simple, name);
      // The reader looks for a value only after a set flag.
      out_.Body().Byte(true);
      Body(value);
    } else if (out_.Open(ClassOf<T>::KIND, name, {}, identity)) {
      Body(value);
    }
  }

  template <class T>
  void Element(std::string_view name, const T* value) {
    value ? Element(name, *value) : out_.Header(Kind::Absent, name);
  }

  template <class T>
  void Element(std::string_view name, const std::optional<T>& value) {
    value ? Element(name, *value) : out_.Header(Kind::Absent, name);
  }

  template <class T>
  void Element(std::string_view name, const std::shared_ptr<T>& value) {
    value ? Element(name, *value, value.get()) : out_.Header(Kind::Absent, name);
  }

  template <class T>
  requires std::is_arithmetic_v<T>
  void Body(T value) { out_.Body().Number(value); }

  // The width matters: SkipSimple passes over an enumeration as four bytes.
  template <class T>
  requires std::is_enum_v<T>
  void Body(T value) { Body(static_cast<int32_t>(value)); }

  void Body(const std::string& text) { out_.Body().Text(text); }
  void Body(SaveTime time) { Body(time.ticks); }

  void Body(const Bytes& bytes) {
    out_.Body().Count(bytes.size());
    out_.Body().Raw(bytes);
  }

  template <Described T>
  void Body(const T& record) {
    // The comma fold writes the fields from left to right, so the tuple order becomes the file
    // order. SequenceSave gives a count of 5, then its five elements.
    std::apply(
        [&](const auto&... fields) {
          out_.Body().Count(sizeof...(fields));
          (WriteField(record, fields), ...);
        },
        Schema<T>::FIELDS);
  }

  template <class T>
  void Body(const std::vector<T>& list) {
    out_.Type(ClassOf<T>::Text());
    // One property, the capacity, which stands between the item type and the items.
    out_.Body().Count(1);
    Element(CAPACITY_NAME, static_cast<int32_t>(list.size()));
    Items(list);
  }

  template <class T, size_t N>
  void Body(const std::array<T, N>& array) {
    out_.Type(ClassOf<T>::Text());
    out_.Body().Compact(0);  // the lower bound
    Items(array);
  }

  template <class K, class V>
  void Body(const SaveMap<K, V>& map) {
    out_.Type(ClassOf<K>::Text());
    out_.Type(ClassOf<V>::Text());
    out_.Body().Count(0);  // no properties
    out_.Body().Count(map.size());
    // The count above is of pairs: 3 entries give a count of 3 and then 6 elements, each key
    // directly before its value.
    for (const auto& [key, value] : map) {
      Element({}, key);
      Element({}, value);
    }
  }

  void Items(const auto& items) {
    out_.Body().Count(items.size());
    for (const auto& item : items) Element({}, item);
  }

  template <class T, class Owner, class Value>
  void WriteField(const T& record, const Field<Owner, Value>& field) {
    Element(field.name, record.*field.member);
  }

  // The getter's result type picks the Element overload, so a null pointer or an empty optional
  // ends up as an Absent header.
  template <class T, class Get, class Set>
  void WriteField(const T& record, const Property<Get, Set>& property) {
    Element(property.name, property.get(record));
  }

  StreamWriter out_;
};

}  // namespace save_format
