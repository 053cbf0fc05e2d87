#include "save/files/SaveCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <utility>

namespace {

constexpr size_t BLOCK_SIZE = 16;

}  // namespace

SaveCipher::SaveCipher(std::string_view pass_phrase) : key_(std::in_place) {
  if (!EVP_Digest(pass_phrase.data(), pass_phrase.size(), key_->data(), nullptr, EVP_sha256(), nullptr)) key_.reset();
}

std::optional<std::vector<uint8_t>> SaveCipher::Encrypt(std::vector<uint8_t> blocks) const {
  const size_t plain_size = blocks.size();
  const size_t padding = BLOCK_SIZE - plain_size % BLOCK_SIZE;
  blocks.resize(plain_size + padding);
  if (RAND_bytes(blocks.data() + plain_size, static_cast<int>(padding)) != 1) return std::nullopt;
  blocks.back() = static_cast<uint8_t>(padding);
  if (!Transform(blocks, true)) return std::nullopt;
  return blocks;
}

std::optional<std::vector<uint8_t>> SaveCipher::Decrypt(std::span<const uint8_t> enciphered) const {
  if (enciphered.empty() || enciphered.size() % BLOCK_SIZE != 0) return std::nullopt;
  std::vector<uint8_t> blocks(enciphered.begin(), enciphered.end());
  if (!Transform(blocks, false)) return std::nullopt;
  const size_t padding = blocks.back();
  if (padding == 0 || padding > BLOCK_SIZE) return std::nullopt;
  blocks.resize(blocks.size() - padding);
  return blocks;
}

bool SaveCipher::Transform(std::vector<uint8_t>& blocks, bool encrypt) const {
  if (!key_ || !std::in_range<int>(blocks.size())) return false;
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  const int size = static_cast<int>(blocks.size());
  int written = 0;
  return context && EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, key_->data(), nullptr, encrypt) &&
         EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
         EVP_CipherUpdate(context.get(), blocks.data(), &written, blocks.data(), size) && written == size;
}
