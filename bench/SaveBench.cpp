// A full slot on its way to and from a file's bytes: 71 letters with 10 arrangements each, and a thumbnail.
#include <benchmark/benchmark.h>

#include "save/SampleGame.h"
#include "save/files/SaveCipher.h"
#include "save/format/SaveCodec.h"

namespace {

// A 260 x 146 picture that did not compress at all.
constexpr size_t THUMBNAIL_BYTES = 260 * 146 * 3;

GameData FullSlot() { return SampleGame(71, 10, THUMBNAIL_BYTES); }

// Target: 5 ms.
void EncodeAndEncipherSlot(benchmark::State& state) {
  const GameData game = FullSlot();
  const SaveCipher cipher("bench");
  for (auto _ : state) benchmark::DoNotOptimize(cipher.Encrypt(EncodeSave(game)));
  state.counters["bytes"] = static_cast<double>(EncodeSave(game).size());
}
BENCHMARK(EncodeAndEncipherSlot)->Unit(benchmark::kMillisecond);

// Target: 8 ms.
void DecipherAndDecodeSlot(benchmark::State& state) {
  const SaveCipher cipher("bench");
  const auto file = cipher.Encrypt(EncodeSave(FullSlot())).value();
  for (auto _ : state) benchmark::DoNotOptimize(DecodeGameData(cipher.Decrypt(file).value()));
}
BENCHMARK(DecipherAndDecodeSlot)->Unit(benchmark::kMillisecond);

}  // namespace
