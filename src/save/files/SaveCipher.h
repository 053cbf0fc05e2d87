// The whole-file cipher of the save files: AES-256 in ECB mode with ISO 10126 padding. Its pass phrase ships with
// the game, so it only obscures; it neither keeps a secret nor proves a file unaltered.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class SaveCipher {
 public:
  // A cipher without a key fails every operation.
  SaveCipher() = default;
  explicit SaveCipher(std::string_view pass_phrase);

  std::optional<std::vector<uint8_t>> Encrypt(std::vector<uint8_t> blocks) const;
  std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> enciphered) const;

 private:
  static constexpr size_t KEY_SIZE = 32;

  bool Transform(std::vector<uint8_t>& blocks, bool encrypt) const;

  std::optional<std::array<uint8_t, KEY_SIZE>> key_;
};
