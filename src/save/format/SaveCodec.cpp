/*
 * Turns the two root records into save bytes and back. Decoding reads the stream, checks it and
 * then normalizes it, in that order, because Normalize relies on pointers the checks have proved
 * present. Encoding checks before it writes a byte.
 */
#include "save/format/SaveCodec.h"

#include "save/format/ObjectReader.h"
#include "save/format/ObjectWriter.h"
#include "save/format/RecordChecks.h"
#include "save/format/RecordSchemas.h"
#include "save/format/XmlStream.h"

using namespace save_format;

namespace {

// Only a fault in reading leads to the XML attempt; one found later by CheckRecords does not. If
// both fail, the error carries both messages.
template <class Root>
Root ReadEitherLayout(ByteView plain) {
  try {
    return ObjectReader::Read<Root>(plain, SAVE_CLASSES);
  } catch (const FormatError& as_binary) {
    try {
      return ObjectReader::Read<Root>(XmlToStream(plain), SAVE_CLASSES);
    } catch (const FormatError& as_xml) {
      throw FormatError(std::string(as_binary.what()) + " (as XML: " + as_xml.what() + ")");
    }
  }
}

template <class Root>
Root Decode(ByteView plain) {
  Root root = ReadEitherLayout<Root>(plain);
  CheckRecords(root);
  Normalize(root);
  return root;
}

template <class Root>
Bytes Encode(const Root& root) {
  CheckRecords(root);
  return ObjectWriter::Write(root);
}

}  // namespace

Bytes EncodeSave(const GameData& game) { return Encode(game); }
Bytes EncodeSave(const SystemData& system) { return Encode(system); }
GameData DecodeGameData(ByteView plain) { return Decode<GameData>(plain); }
SystemData DecodeSystemData(ByteView plain) { return Decode<SystemData>(plain); }
