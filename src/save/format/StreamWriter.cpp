#include "save/format/StreamWriter.h"

#include <algorithm>

namespace save_format {
namespace {

// Growing into fresh pages step by step costs more than all the encoding, while pages never touched cost nothing.
constexpr size_t ROOM_FOR_A_FULL_SLOT = 1 << 20;
constexpr size_t LONGEST_COMPACT = 5;

}  // namespace

StreamWriter::StreamWriter() { body_.Reserve(ROOM_FOR_A_FULL_SLOT); }

int32_t StreamWriter::Table::IndexOf(std::string_view text) {
  if (text.empty() && absent_index_ >= 0) return absent_index_;
  if (const auto found = indexes_.find(text); found != indexes_.end()) return found->second;
  const auto index = static_cast<int32_t>(texts_.size());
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
  ++last_id_;
  if (identity) sharables_.push_back({start, body_.Size(), last_id_});
  return true;
}

Bytes StreamWriter::Finish() const {
  ByteWriter out;
  names_.Write(out);
  types_.Write(out);

  const ByteView body = body_.View();
  out.Reserve(out.Size() + body.size() + sharables_.size() * LONGEST_COMPACT);
  size_t copied = 0;
  for (const Sharable& value : sharables_) {
    if (!value.shared) continue;
    const auto kind = static_cast<Kind>(body[value.header_start]);
    out.Raw(body.subspan(copied, value.header_start - copied));
    out.Byte(static_cast<uint8_t>(std::ranges::find(KINDS_WITH_ID, kind, &KindPair::plain)->with_id));
    out.Raw(body.subspan(value.header_start + 1, value.header_end - value.header_start - 1));
    out.Compact(value.id);
    copied = value.header_end;
  }
  out.Raw(body.subspan(copied));
  return out.Take();
}

}  // namespace save_format
