/*
 * Orders ids by the words of their texts, under the ICU rules of the current language. Compare
 * fetches the word keys of both ids from SortKeys, which makes them on first use, and then
 * compares the two lists word by word. Sort only wraps Compare.
 */
#include "text/Collation.h"

#include <unicode/ucol.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "text/Localize.h"

// Comparing through ICU is slow, so each id is turned once into byte strings that compare as its words do.
class Collation::SortKeys {
 public:
  using Words = std::vector<std::string>;

  explicit SortKeys(TextOfId text_of) : text_of_(std::move(text_of)) {
    const std::string locale = TryLocalize("UI", "common", "CULTURE_INFO").value_or("");
    UErrorCode status = U_ZERO_ERROR;
    collator_.adoptInstead(ucol_open(locale.c_str(), &status));
    if (U_FAILURE(status)) engine::LogError("No collation for \"{}\": {}", locale, u_errorName(status));
  }

  const Words& Of(const std::string& id) {
    const auto [entry, is_new] = cache_.try_emplace(id);
    if (is_new) {
      const std::string text = text_of_(id);
      // Empty pieces are dropped, so doubled or leading spaces do not affect the order.
      for (const std::string_view word : engine::Split(text, ' ')) {
        if (!word.empty()) entry->second.push_back(KeyOf(word));
      }
    }
    return entry->second;
  }

 private:
  std::string KeyOf(std::string_view word) const {
    // With no collator a word is its own key, and the order falls back to that of its bytes.
    if (collator_.isNull()) return std::string(word);
    const std::u16string units = engine::ToUtf16(word);
    const auto write = [&](std::string& key) {
      return ucol_getSortKey(collator_.getAlias(), units.data(), static_cast<int32_t>(units.size()),
                             reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
    };
    // The first call has no room and only returns the length needed; the second fills the key. ICU
    // counts the closing zero byte, which sorts below any other and so leaves the order as it is.
    std::string key;
    key.resize(write(key));
    write(key);
    return key;
  }

  TextOfId text_of_;
  icu::LocalUCollatorPointer collator_;
  // Compare holds a reference to one entry while Of may add another, so this map must keep its
  // values in place as it grows.
  engine::StringMap<Words> cache_;
};

Collation::Collation(TextOfId text_of) : keys_(std::make_unique<SortKeys>(std::move(text_of))) {}
Collation::Collation(Collation&&) noexcept = default;
Collation& Collation::operator=(Collation&&) noexcept = default;
Collation::~Collation() = default;

Collation Collation::OfFile(std::string file) {
  return Collation([file = std::move(file)](const std::string& id) { return Localize(file, "collation", id); });
}

int Collation::Compare(const std::string& id_a, const std::string& id_b) {
  const auto order = keys_->Of(id_a) <=> keys_->Of(id_b);
  return (order > 0) - (order < 0);
}

void Collation::Sort(std::vector<std::string>& ids) {
  std::ranges::stable_sort(ids, [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
}
