/*
 * Builds the stream in one body buffer while two tables turn names and types into indexes.
 * Elements are written as they arrive, but the tables and the ids of shared values are complete
 * only at the end, so Finish inserts them in one pass from the back. That pass relies on the
 * sharables lying in the order of their headers, which appending them in Open ensures.
 */
#include "save/format/StreamWriter.h"

#include <algorithm>
#include <ranges>

namespace save_format {
namespace {

// Growing into fresh pages step by step costs more than all the encoding, while pages never touched cost nothing.
constexpr size_t ROOM_FOR_A_FULL_SLOT = 1 << 20;

}  // namespace

StreamWriter::StreamWriter() { body_.Reserve(ROOM_FOR_A_FULL_SLOT); }

int32_t StreamWriter::Table::IndexOf(std::string_view text) {
  if (text.empty() && absent_index_ >= 0) return absent_index_;
  if (const auto found = indexes_.find(text); found != indexes_.end()) return found->second;
  const auto index = static_cast<int32_t>(texts_.size());
  // The view points at the key inside the map's node, which stays in place through a rehash, so it
  // does not depend on the caller's text.
  texts_.push_back(indexes_.emplace(text, index).first->first);
  if (text.empty()) absent_index_ = index;
  return index;
}

void StreamWriter::Table::Write(ByteWriter& out) const {
  out.Count(texts_.size());
  for (const std::string_view text : texts_) {
    out.Byte(!text.empty());
    if (!text.empty()) out.Text(text);
  }
}

void StreamWriter::Header(Kind kind, std::string_view name, std::string_view type) {
  body_.Byte(static_cast<uint8_t>(kind));
  body_.Compact(names_.IndexOf(name));
  Type(type);
}

bool StreamWriter::Open(Kind kind, std::string_view name, std::string_view type, const void* identity) {
  if (identity) {
    // The stored position is the one the push_back below will fill, as no other element is opened
    // in between.
    const auto [entry, is_new] = sharable_by_identity_.try_emplace(identity, sharables_.size());
    if (!is_new) {
      Sharable& first = sharables_[entry->second];
      first.shared = true;
      Header(Kind::Reference, name);
      body_.Compact(first.id);
      return false;
    }
  }
  const size_t start = body_.Size();
  Header(kind, name, type);
  // Elements without an identity use up an id too, and references take none, so ids count opened
  // elements from 1.
  ++last_id_;
  if (identity) sharables_.push_back({start, body_.Size(), last_id_});
  return true;
}

// Spreads the body out in its own buffer, from the back, to make room for the ids and the tables.
Bytes StreamWriter::Finish() {
  std::erase_if(sharables_, [](const Sharable& value) { return !value.shared; });
  std::vector<std::pair<size_t, ByteWriter>> insertions(1);
  names_.Write(insertions.front().second);
  types_.Write(insertions.front().second);

  Bytes stream = body_.Take();
  for (const Sharable& value : sharables_) {
    uint8_t& kind = stream[value.header_start];
    kind = static_cast<uint8_t>(std::ranges::find(KINDS_WITH_ID, static_cast<Kind>(kind), &KindPair::plain)->with_id);
    insertions.emplace_back(value.header_end, ByteWriter()).second.Compact(value.id);
  }

  size_t unmoved = stream.size();
  for (const auto& insertion : insertions) stream.resize(stream.size() + insertion.second.Size());
  auto filled_from = stream.end();
  // With a 10-byte body, 4 bytes of tables and a 1-byte id at 6, the size becomes 15: bytes 6 to 9
  // move to 11, the id lands at 10, bytes 0 to 5 move to 4 and the tables fill the front.
  for (const auto& [position, bytes] : insertions | std::views::reverse) {
    filled_from = std::copy_backward(stream.begin() + position, stream.begin() + unmoved, filled_from);
    filled_from = std::ranges::copy_backward(bytes.View(), filled_from).out;
    unmoved = position;
  }
  return stream;
}

}  // namespace save_format
