// Every sound that ships is heard and none is clipped: each one decoded from its bundle, as the game plays it.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/assets/Archive.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SampleStream.h"
#include "engine/platform/Os.h"
#include "services/AssetBundleManager.h"

using namespace testing;

namespace {

constexpr const char* SOUND_BUNDLES[] = {"sounds.bundle", "sounds-helps.bundle", "sounds-mu.bundle"};
// Below this a sound cannot be told from the hiss of a quiet room.
constexpr double SILENT_DB = -50;
// Full scale less one step of a 16-bit sample: a peak up here has been cut off.
constexpr int CLIPPED = 32766;
constexpr size_t BLOCK = 4096;

struct Heard {
  int peak = 0;
  size_t samples = 0;
};

Heard Decode(const engine::ArchiveEntry& entry) {
  const auto clip = engine::AudioClip::FromVorbis(std::string(entry.name), entry.data, nullptr);
  if (!clip) return {};
  const auto stream = clip->OpenStream();
  if (!stream) return {};
  Heard heard;
  std::vector<int16_t> block(BLOCK);
  while (const size_t read = stream->Read(block)) {
    heard.samples += read;
    for (size_t i = 0; i < read; ++i) heard.peak = std::max(heard.peak, std::abs(int{block[i]}));
  }
  return heard;
}

double Decibels(int peak) { return 20 * std::log10(std::max(peak, 1) / 32768.0); }

TEST(Sounds, EverySoundIsHeardAndNoneIsClipped) {
  int sounds = 0;
  for (const char* file : SOUND_BUNDLES) {
    SCOPED_TRACE(file);
    const auto archive = engine::Archive::Open(fmt::format("{}/AssetBundles/{}", engine::Os::AssetsFolder(), file),
                                               AssetBundles::AssetBundleManager::OffsetFromFilename(file));
    ASSERT_NE(archive, nullptr);
    for (const engine::ArchiveEntry& entry : archive->StartingWith("")) {
      if (entry.kind != engine::EntryKind::Sound) continue;
      ++sounds;
      const Heard heard = Decode(entry);
      EXPECT_GT(heard.samples, 0u) << entry.name << " does not decode";
      EXPECT_GT(Decibels(heard.peak), SILENT_DB) << entry.name << " is silent";
      EXPECT_LT(heard.peak, CLIPPED) << entry.name << " reaches full scale";
    }
  }
  EXPECT_GT(sounds, 0);
}

}  // namespace
