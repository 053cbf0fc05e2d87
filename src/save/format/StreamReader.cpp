/*
 * Takes a save stream apart through one cursor, `in_`, which nearly every call moves, so callers
 * must ask for the parts in the order in which they are laid out. The name and type tables come
 * first, and element headers then hold indexes into them. A body with an id is entered in
 * `shared_` when it ends; later references find it there, and a reread seeks back to it within a
 * fixed allowance. Skip walks unwanted bodies by the same rules, so ids inside them are still
 * registered.
 */
#include "save/format/StreamReader.h"

#include <algorithm>
#include <string>

namespace save_format {
namespace {

// A header alone takes this much: the kind byte and two table indexes of at least a byte each.
constexpr size_t LEAST_ELEMENT_SIZE = 3;
constexpr size_t MOST_PROPERTIES = 32767;
// A stream of 1000 bytes may have 4000 bytes of earlier bodies read again in total.
constexpr size_t REREADS_PER_BYTE = 4;

struct FixedSize {
  std::string_view type;
  size_t size;
};
// Also covers types that no ClassOf maps, such as DOUBLE and INT16, so that a property of such a
// type can still be skipped.
constexpr FixedSize FIXED_SIZES[] = {
    {class_name::BOOLEAN, 1}, {class_name::BYTE, 1},      {class_name::INT16, 2},
    {class_name::INT32, 4},   {class_name::INT64, 8},     {class_name::SINGLE, 4},
    {class_name::DOUBLE, 8},  {class_name::DATE_TIME, 8}, {class_name::TIME_SPAN, 8},
};
constexpr std::string_view VARIABLE_SIZES[] = {class_name::STRING, class_name::BYTE_ARRAY, class_name::LIST,
                                               class_name::DICTIONARY, class_name::ARRAY};
constexpr Kind PLAIN_KINDS[] = {Kind::Simple, Kind::List, Kind::Record, Kind::Array, Kind::Dictionary, Kind::Absent};

bool Lists(std::span<const std::string_view> names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

const FixedSize* FindFixedSize(std::string_view type) {
  const auto found = std::ranges::find(FIXED_SIZES, type, &FixedSize::type);
  return found == std::end(FIXED_SIZES) ? nullptr : found;
}

}  // namespace

// An empty entry stays empty, which later means the slot's declared type. The others are cut to
// bare names before the lookup, so the table never holds an unknown class.
StreamReader::StreamReader(ByteView stream, KnownClasses classes)
    : in_(stream), classes_(classes), reread_allowance_(stream.size() * REREADS_PER_BYTE) {
  names_ = ReadTable();
  types_ = ReadTable();
  for (std::string_view& type : types_) {
    if (type.empty()) continue;
    type = BareName(type);
    if (!IsKnown(type)) in_.Fail("the type table names an unknown class");
  }
}

std::vector<std::string_view> StreamReader::ReadTable() {
  std::vector<std::string_view> table;
  // An entry without text still takes a place in the table, or every later index would be off by
  // one.
  for (size_t left = in_.Count(1); left > 0; --left) table.push_back(in_.Flag() ? in_.Text() : std::string_view());
  return table;
}

bool StreamReader::IsKnown(std::string_view type) const {
  return FindFixedSize(type) || Lists(VARIABLE_SIZES, type) || Lists(classes_.records, type) ||
         Lists(classes_.enumerations, type);
}

std::string_view StreamReader::Entry(const std::vector<std::string_view>& table) {
  const int32_t index = in_.Compact();
  // The sign is tested before the cast, which would turn -1 into a huge index. A table of 3
  // accepts 0 to 2.
  if (index < 0 || static_cast<size_t>(index) >= table.size()) in_.Fail("an index is outside its table");
  return table[static_cast<size_t>(index)];
}

std::string_view StreamReader::Type() { return Entry(types_); }

ElementHeader StreamReader::Header() {
  // Braced initializers are evaluated from left to right, so kind, name and type are read in
  // stream order. The arguments of an ordinary function call would not promise that.
  ElementHeader header{static_cast<Kind>(in_.Byte()), Entry(names_), Type(), std::nullopt};
  if (std::ranges::find(PLAIN_KINDS, header.kind) != std::end(PLAIN_KINDS)) return header;
  // A reference keeps its kind. Other kinds with an id are mapped to their plain form, so callers
  // need only look at `id`. In both cases the id follows the type.
  if (header.kind != Kind::Reference) {
    const auto pair = std::ranges::find(KINDS_WITH_ID, header.kind, &KindPair::with_id);
    if (pair == std::end(KINDS_WITH_ID)) in_.Fail("unknown element kind");
    header.kind = pair->plain;
  }
  header.id = in_.Compact();
  return header;
}

size_t StreamReader::ItemCount() { return in_.Count(LEAST_ELEMENT_SIZE); }

size_t StreamReader::PropertyCount() {
  const size_t count = ItemCount();
  if (count > MOST_PROPERTIES) in_.Fail("too many properties");
  return count;
}

void StreamReader::LowerBound() {
  if (in_.Compact() != 0) in_.Fail("an array does not start at 0");
}

// Kinds that break out of the switch reach Register at the end; simple values, references and
// absent elements return early.
void StreamReader::Skip(const ElementHeader& header, std::string_view declared_type, int depth) {
  if (depth > MAX_DEPTH) in_.Fail("elements nest too deeply");
  const std::string_view type = header.type.empty() ? declared_type : header.type;
  const size_t body_start = in_.Position();
  switch (header.kind) {
    case Kind::Simple:
      if (in_.Flag()) SkipSimple(type);
      return;
    // No body follows a reference; the call only makes sure that its id is known.
    case Kind::Reference: Referenced(header); return;
    case Kind::Record: SkipProperties(depth); break;
    case Kind::List: {
      const std::string_view item = Type();
      SkipProperties(depth);
      SkipItems({item}, depth);
      break;
    }
    case Kind::Dictionary: {
      const std::string_view key = Type();
      const std::string_view value = Type();
      SkipProperties(depth);
      SkipItems({key, value}, depth);
      break;
    }
    case Kind::Array: {
      const std::string_view item = Type();
      LowerBound();
      SkipItems({item}, depth);
      break;
    }
    default: return;
  }
  Register(header, type, body_start);
}

void StreamReader::SkipProperties(int depth) {
  for (size_t left = PropertyCount(); left > 0; --left) {
    const ElementHeader property = Header();
    // The writer gives the capacity no type, so it is supplied here. Any other simple property
    // with a value but no type makes SkipSimple fail.
    Skip(property, property.name == CAPACITY_NAME ? class_name::INT32 : std::string_view(), depth + 1);
  }
}

// Each item is one element per entry in `types`: a dictionary count of 2 with key and value passes
// over 4 elements.
void StreamReader::SkipItems(std::initializer_list<std::string_view> types, int depth) {
  for (size_t left = ItemCount(); left > 0; --left) {
    for (const std::string_view type : types) Skip(Header(), type, depth + 1);
  }
}

void StreamReader::SkipSimple(std::string_view type) {
  if (const FixedSize* fixed = FindFixedSize(type)) {
    in_.Raw(fixed->size);
  } else if (type == class_name::STRING) {
    in_.Text();
  } else if (type == class_name::BYTE_ARRAY) {
    in_.Raw(in_.Count(1));
  } else if (Lists(classes_.enumerations, type)) {
    in_.Raw(sizeof(int32_t));
  } else {
    in_.Fail("an unknown property does not say how long it is");
  }
}

void StreamReader::Register(const ElementHeader& header, std::string_view type, size_t body_start) {
  // During a reread the ids inside the body are already registered, and entering them again would
  // fail as duplicates.
  if (!header.id || rereading_ > 0) return;
  SharedValue value{header.kind, type, body_start, in_.Position(), nullptr};
  if (!shared_.emplace(*header.id, std::move(value)).second) in_.Fail("a reference id is used twice");
}

// Has an effect only after Register has entered the id, and the first record shared under an id
// stays.
void StreamReader::Share(int32_t id, std::string_view type, std::shared_ptr<void> record) {
  const auto found = shared_.find(id);
  if (found == shared_.end() || found->second.object) return;
  found->second.type = type;
  found->second.object = std::move(record);
}

const SharedValue& StreamReader::Referenced(const ElementHeader& reference) const {
  const auto found = shared_.find(*reference.id);
  if (found == shared_.end()) in_.Fail("a reference names no earlier value");
  return found->second;
}

// The allowance is spent for the life of the reader and not given back: with 4000 left, a body of
// 1500 can be reread twice, and a third time fails. Answers the position to which Reread returns
// afterwards.
size_t StreamReader::BeginReread(const SharedValue& value) {
  const size_t size = value.body_end - value.body_start;
  if (size > reread_allowance_) in_.Fail("references repeat too much of the stream");
  reread_allowance_ -= size;
  ++rereading_;
  const size_t resume = in_.Position();
  in_.Seek(value.body_start);
  return resume;
}

void StreamReader::ExpectEnd() const {
  if (in_.Left() > 0) in_.Fail("bytes follow the root");
}

}  // namespace save_format
