// Every sound that the story names is in the bundle that it is played from, and every sound that ships is heard and
// none is clipped: each one decoded from its bundle, as the game plays it.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/assets/Archive.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SampleStream.h"
#include "engine/platform/Os.h"
#include "services/AssetBundleManager.h"
#include "story/RealStory.h"
#include "text/LetterEvents.h"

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

class SoundNames : public RealStory {
 protected:
  void Collect() {
    for (const auto& [id, step] : data_.GetDialogContents()) {
      if (step.param_1_ == "bgm") Track(step.GetDialogContentString(false));
      if (step.param_1_ == "sound") effects_.insert(step.GetDialogContentString(false));
      if (!HasMarkup(step)) continue;
      for (const ContentDisplay& line : LinesOf(step)) {
        for (const LetterEventPtr& event : line.letter_event_params_) {
          if (const auto music = EventAs<LetterEventParamsMusic>(event)) Track(music->Target);
          if (const auto effect = EventAs<LetterEventParamsSoundEffect>(event)) effects_.insert(effect->Target);
          if (const auto sound = EventAs<LetterEventParamsEnvironmentalSound>(event)) effects_.insert(sound->Target);
        }
      }
    }
    for (const std::string& level_id : data_.GetLevelIDs()) {
      for (int side = 0; side < data_.GetRowCount(level_id); ++side) {
        for (const bool best : {false, true}) tracks_.insert(data_.GetMusic(level_id, side, best));
        for (const auto& [ending_id, ending] : Level(level_id).sides_[side].endings_) {
          if (const std::string* own = data_.GetEndingSpecificMusic(level_id, side, ending_id)) tracks_.insert(*own);
        }
        if (const std::string& voice = data_.GetHelpVoice(level_id, side); !voice.empty()) voices_.insert(voice);
      }
    }
  }

  // The markup's stand-ins for a side's own music, which the table above gives, and the two slots of the music
  // channel that the scenes and the letters keep for themselves.
  void Track(const std::string& name) {
    static const std::set<std::string> STAND_INS = {"default", "lmusic",  "lmusics", "rmusic", "rmusics",
                                                    "mmusic",  "mmusics", "STORY",   "LETTER", "null"};
    if (!STAND_INS.contains(name)) tracks_.insert(name);
  }

  static void ExpectIn(const char* bundle, const std::set<std::string>& names) {
    auto& bundles = *AssetBundles::AssetBundleManager::Instance();
    for (const std::string& name : names) {
      EXPECT_NE(bundles.LoadAsset<engine::AudioClip>(bundle, name), nullptr) << bundle << " " << name;
    }
  }

  std::set<std::string> tracks_;
  std::set<std::string> effects_;
  std::set<std::string> voices_;
};

TEST_F(SoundNames, EverySoundThatTheStoryPlaysExists) {
  Collect();
  // A few that are known to be named, so that a parser that finds nothing cannot pass.
  EXPECT_GE(tracks_.size(), 8u);
  EXPECT_GE(effects_.size(), 8u);
  EXPECT_GE(voices_.size(), 4u);
  ExpectIn("sounds-mu.bundle", tracks_);
  ExpectIn("sounds.bundle", effects_);
  ExpectIn("sounds-helps.bundle", voices_);
}

}  // namespace
