/*
 * Parses the XML into a tree and walks it once, writing an element of the binary stream for each
 * node. WriteElement picks the writer by tag from two tables and recurses through WriteParent for
 * containers. Ids come from the document itself, so the writer's own numbering in Open is not used
 * and Finish only has to put the name and type tables in front. Input that does not fit ends the
 * walk with a FormatError, and the partial stream is dropped.
 */
#include "save/format/XmlStream.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>
#include <string>

#include "save/format/StreamWriter.h"

namespace save_format {
namespace {

[[noreturn]] void Fail(pugi::xml_node node, std::string_view what) {
  throw FormatError(std::string(what) + " at character " + std::to_string(node.offset_debug()));
}

// The number must fill the entire text: from_chars skips no leading blanks and accepts no plus
// sign, and the end check refuses anything left over, so "12 " fails. Empty text and values out of
// range for T fail as well.
template <class T, class... Base>
T ParseNumber(pugi::xml_node node, std::string_view text, Base... base) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
  if (error != std::errc() || end != text.data() + text.size()) Fail(node, "expected a number");
  return value;
}

template <class T>
void WriteNumber(ByteWriter& out, pugi::xml_node node) {
  out.Number(ParseNumber<T>(node, node.child_value()));
}

void WriteBoolean(ByteWriter& out, pugi::xml_node node) {
  const std::string_view text = node.child_value();
  if (text != "true" && text != "false") Fail(node, "expected true or false");
  out.Byte(text == "true");
}

void WriteText(ByteWriter& out, pugi::xml_node node) { out.Text(node.child_value()); }

// Two digits make one byte, so "0aff" is written as the count 2 and the bytes 10 and 255. The
// length is checked first because the count goes out before the digits are read.
void WriteHex(ByteWriter& out, pugi::xml_node node) {
  constexpr int HEXADECIMAL = 16;
  const std::string_view digits = node.child_value();
  if (digits.size() % 2 != 0) Fail(node, "expected two digits a byte");
  out.Count(digits.size() / 2);
  for (size_t i = 0; i < digits.size(); i += 2) out.Byte(ParseNumber<uint8_t>(node, digits.substr(i, 2), HEXADECIMAL));
}

struct SimpleTag {
  std::string_view tag;
  std::string_view type;
  void (*write)(ByteWriter&, pugi::xml_node);
};
constexpr SimpleTag SIMPLE_TAGS[] = {
    {"bool", class_name::BOOLEAN, WriteBoolean},           {"int", class_name::INT32, WriteNumber<int32_t>},
    {"long", class_name::INT64, WriteNumber<int64_t>},     {"float", class_name::SINGLE, WriteNumber<float>},
    {"date", class_name::DATE_TIME, WriteNumber<int64_t>}, {"text", class_name::STRING, WriteText},
    {"bytes", class_name::BYTE_ARRAY, WriteHex},
};

// One row describes a container: a dictionary has two content types, and so takes its children in
// pairs of key and value.
struct ParentTag {
  std::string_view tag;
  KindPair kinds;
  int content_types;  // also the number of children that make one entry
};
constexpr ParentTag PARENT_TAGS[] = {
    {"record", {Kind::Record, Kind::RecordWithId}, 0},
    {"list", {Kind::List, Kind::ListWithId}, 1},
    {"array", {Kind::Array, Kind::ArrayWithId}, 1},
    {"dictionary", {Kind::Dictionary, Kind::DictionaryWithId}, 2},
};

// A missing attribute reads as empty text, which ParseNumber refuses, so a reference without an id
// is an error.
int32_t ParseId(pugi::xml_node node) { return ParseNumber<int32_t>(node, node.attribute("id").value()); }

void WriteElement(StreamWriter& out, pugi::xml_node node, int depth);

void WriteParent(StreamWriter& out, pugi::xml_node node, const ParentTag& parent, int depth) {
  // This asks whether the attribute exists, not whether it has text: id="" counts as present and
  // then fails in ParseId.
  const bool has_id = !node.attribute("id").empty();
  out.Header(has_id ? parent.kinds.with_id : parent.kinds.plain, node.attribute("name").value(),
             node.attribute("type").value());
  if (has_id) out.Body().Compact(ParseId(node));

  // The contents name their own types, and no container has properties or a lower bound.
  for (int i = 0; i < parent.content_types; ++i) out.Type({});
  if (parent.content_types > 0) out.Body().Compact(0);

  // The count precedes the contents, so the children are counted up front. Six children of a
  // dictionary give 3 entries and five are refused; a record has no content types, and the max
  // keeps its divisor at 1.
  const auto children = static_cast<size_t>(std::distance(node.begin(), node.end()));
  const auto entry_size = static_cast<size_t>(std::max(parent.content_types, 1));
  if (children % entry_size != 0) Fail(node, "a key has no value");
  out.Body().Count(children / entry_size);
  for (const pugi::xml_node child : node) WriteElement(out, child, depth + 1);
}

void WriteElement(StreamWriter& out, pugi::xml_node node, int depth) {
  // The root has depth 0 and MAX_DEPTH itself is still allowed. The check bounds the recursion, so
  // a deeply nested document cannot exhaust the stack here.
  if (depth > MAX_DEPTH) Fail(node, "elements nest too deeply");
  const std::string_view tag = node.name();
  const std::string_view name = node.attribute("name").value();

  if (const auto simple = std::ranges::find(SIMPLE_TAGS, tag, &SimpleTag::tag); simple != std::end(SIMPLE_TAGS)) {
    out.Header(Kind::Simple, name, simple->type);
    out.Body().Byte(true);
    simple->write(out.Body(), node);
  } else if (const auto parent = std::ranges::find(PARENT_TAGS, tag, &ParentTag::tag);
             parent != std::end(PARENT_TAGS)) {
    WriteParent(out, node, *parent, depth);
  } else if (tag == "reference") {
    out.Header(Kind::Reference, name);
    out.Body().Compact(ParseId(node));
  } else if (tag == "absent") {
    out.Header(Kind::Absent, name);
  } else {
    // Stray text between elements ends up here too, since a text node has an empty name.
    Fail(node, "unknown element");
  }
}

}  // namespace

Bytes XmlToStream(ByteView xml) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) throw FormatError(parsed.description());
  const pugi::xml_node root = document.document_element();
  if (root.next_sibling()) Fail(root.next_sibling(), "something follows the root");

  StreamWriter out;
  WriteElement(out, root, 0);
  return out.Finish();
}

}  // namespace save_format
