// Walks the elements of a save stream that may be damaged or hostile. Any fault throws FormatError.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "save/format/Bytes.h"
#include "save/format/Element.h"

namespace save_format {

// The classes a type table may name besides the simple types and containers.
struct KnownClasses {
  std::span<const std::string_view> records;
  std::span<const std::string_view> enumerations;
};

struct ElementHeader {
  Kind kind;  // never one of the kinds with an id: those have `id` set instead
  std::string_view name;
  std::string_view type;  // a bare name; empty for the slot's declared type
  std::optional<int32_t> id;
};

// A value that was written with an id. It is known only once it is complete, so references cannot form a cycle.
struct SharedValue {
  Kind kind;
  std::string_view type;
  size_t body_start;
  size_t body_end;
  std::shared_ptr<void> object;  // set once it has been read as a shared record of class `type`
};

class StreamReader {
 public:
  // Reads both tables. `stream` must outlive the reader.
  StreamReader(ByteView stream, KnownClasses classes);

  ElementHeader Header();
  std::string_view Type();
  ByteReader& Body() { return in_; }

  size_t PropertyCount();
  size_t ItemCount();
  void LowerBound();

  // Passes over the body of an element that no field wants.
  void Skip(const ElementHeader& header, std::string_view declared_type = {}, int depth = 0);
  void SkipProperties(int depth = 0);

  // Call at the end of a body that began at `body_start`; does nothing for an element without an id.
  void Register(const ElementHeader& header, std::string_view type, size_t body_start);
  // Makes later references to `id` yield this very record.
  void Share(int32_t id, std::string_view type, std::shared_ptr<void> record);
  const SharedValue& Referenced(const ElementHeader& reference) const;

  // Runs `read` on the body of an earlier value, for the slots that hold a copy rather than a pointer.
  template <class Read>
  void Reread(const SharedValue& value, Read read) {
    const size_t resume = BeginReread(value);
    read();
    --rereading_;
    in_.Seek(resume);
  }

  void ExpectEnd() const;

 private:
  std::vector<std::string_view> ReadTable();
  std::string_view Entry(const std::vector<std::string_view>& table);
  bool IsKnown(std::string_view type) const;
  void SkipSimple(std::string_view type);
  void SkipItems(std::initializer_list<std::string_view> types, int depth);
  size_t BeginReread(const SharedValue& value);

  ByteReader in_;
  KnownClasses classes_;
  std::vector<std::string_view> names_;
  std::vector<std::string_view> types_;
  std::unordered_map<int32_t, SharedValue> shared_;
  size_t reread_allowance_;  // keeps a small file of references from unfolding into gigabytes
  int rereading_ = 0;
};

}  // namespace save_format
