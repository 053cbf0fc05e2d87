// The primitives of the save stream: little-endian numbers, compact numbers and length-prefixed texts.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

namespace save_format {

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// A stream or record that breaks the format. It never leaves src/save/.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ByteWriter {
 public:
  void Reserve(size_t size) { bytes_.reserve(size); }
  void Byte(uint8_t value) { bytes_.push_back(value); }
  void Raw(ByteView bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  void Compact(int32_t value);
  void Count(size_t count);
  void Text(std::string_view text);

  template <class T>
  requires std::is_arithmetic_v<T>
  void Number(T value) {
    uint8_t raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    for (const uint8_t byte : raw) Byte(byte);
  }

  size_t Size() const { return bytes_.size(); }
  ByteView View() const { return bytes_; }
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

// Trusts nothing: every read is checked against the bytes that are left.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  uint8_t Byte() { return Raw(1)[0]; }
  ByteView Raw(size_t size) {
    if (size > Left()) Fail("the stream ends early");
    position_ += size;
    return bytes_.subspan(position_ - size, size);
  }
  int32_t Compact();
  // A count of things that each take at least `least_size` of the remaining bytes.
  size_t Count(size_t least_size);
  bool Flag();
  std::string_view Text();

  template <class T>
  requires std::is_arithmetic_v<T> T Number() {
    T value;
    std::memcpy(&value, Raw(sizeof value).data(), sizeof value);
    return value;
  }

  size_t Left() const { return bytes_.size() - position_; }
  size_t Position() const { return position_; }
  void Seek(size_t earlier_position) { position_ = earlier_position; }
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  ByteView bytes_;
  size_t position_ = 0;
};

}  // namespace save_format
