#include "save/format/Bytes.h"

#include <string>
#include <utility>

namespace save_format {
namespace {

constexpr int GROUP_BITS = 7;
constexpr uint8_t GROUP_MASK = 0x7F;
constexpr uint8_t MORE_GROUPS = 0x80;
constexpr int MOST_GROUPS = 5;

}  // namespace

void ByteWriter::Compact(int32_t value) {
  if (value == 0) {
    Byte(0);
  } else if (std::in_range<uint8_t>(value)) {
    Byte(sizeof(uint8_t));
    Byte(static_cast<uint8_t>(value));
  } else if (std::in_range<int16_t>(value)) {
    Byte(sizeof(int16_t));
    Number(static_cast<int16_t>(value));
  } else {
    Byte(sizeof(int32_t));
    Number(value);
  }
}

void ByteWriter::Count(size_t count) {
  if (!std::in_range<int32_t>(count)) throw FormatError("too many items for the stream");
  Compact(static_cast<int32_t>(count));
}

void ByteWriter::Text(std::string_view text) {
  size_t length = text.size();
  for (; length > GROUP_MASK; length >>= GROUP_BITS) Byte(static_cast<uint8_t>(length | MORE_GROUPS));
  Byte(static_cast<uint8_t>(length));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

int32_t ByteReader::Compact() {
  switch (Byte()) {
    case 0: return 0;
    case sizeof(uint8_t): return Byte();
    case sizeof(int16_t): return Number<int16_t>();
    default: return Number<int32_t>();
  }
}

size_t ByteReader::Count(size_t least_size) {
  const int32_t count = Compact();
  if (count < 0 || static_cast<size_t>(count) > Left() / least_size) Fail("a count exceeds the bytes left");
  return static_cast<size_t>(count);
}

bool ByteReader::Flag() {
  const uint8_t byte = Byte();
  if (byte > 1) Fail("expected 0 or 1");
  return byte == 1;
}

std::string_view ByteReader::Text() {
  uint64_t length = 0;
  for (int group = 0; group < MOST_GROUPS; ++group) {
    const uint8_t byte = Byte();
    length |= static_cast<uint64_t>(byte & GROUP_MASK) << (group * GROUP_BITS);
    if (byte & MORE_GROUPS) continue;
    if (length > Left()) Fail("a text is longer than the bytes left");
    const ByteView text = Raw(static_cast<size_t>(length));
    return {reinterpret_cast<const char*>(text.data()), text.size()};
  }
  Fail("a text's length does not end");
}

void ByteReader::Fail(std::string_view what) const {
  throw FormatError(std::string(what) + " at byte " + std::to_string(position_));
}

}  // namespace save_format
