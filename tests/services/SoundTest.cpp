/*
 * Plays music, effects and voices through a SoundManager and checks which sources sound, and how
 * loud. The fixture makes the named sources before Init runs and then lets one frame pass. A
 * change of music fades the old track out for half a second before the new one starts, while
 * effects and voices share three sources. Volumes come from the global Environment, which the base
 * fixture resets after a test.
 */
#include "ContentFixture.h"
#include "engine/audio/AudioSource.h"
#include "services/SoundManager.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class Sound : public ContentFixture {
 protected:
  Sound() {
    Make<AudioSource>("AudioSourceBGM1").SetClip(&story);
    Make<AudioSource>("AudioSourceBGM2").SetClip(&letter);
    Make<AudioSource>("AudioSourceMU_common");
    Make<AudioSource>("AudioSourceSE_common");
    Environment::Current().unlock_music = [this](std::string_view id) { unlocked.emplace_back(id); };
    StartRoutine(scene.Root(), sound.Init());
    Frame();
  }

  std::vector<std::string> Playing() {
    // The names come in the order of the scene, not in that in which the sounds began, so a test
    // can see which source a sound took.
    std::vector<std::string> names;
    for (const auto* source : scene.Root().GetAllInChildren<AudioSource>()) {
      if (source->IsPlaying()) names.push_back(source->GetClip()->Name());
    }
    return names;
  }
  float FirstEffectVolume() const { return scene.Require<AudioSource>("AudioSourceSE_common").GetVolume(); }

  AudioClip story{"story", 60};
  AudioClip letter{"letter", 60};
  std::vector<std::string> unlocked;
  SoundManager sound;
};

TEST_F(Sound, OnlyTheLastTrackAskedForDuringAFadeStarts) {
  sound.PlayMU("LETTER");
  sound.PlayMU("test_first");
  // The first change is still fading, so this one takes its place; its 9 does not put off the
  // start, which comes at half a second.
  sound.PlayMU("test_second", false, 9, 1);
  Frame(0.25);
  EXPECT_THAT(Playing(), ElementsAre("letter"));
  Frame(0.25);
  EXPECT_THAT(Playing(), ElementsAre("test_second"));
  Frame(0.5);
  // Half of a one second fade-in towards 0.5.
  EXPECT_FLOAT_EQ(sound.CurMU().GetVolume(), 0.25f);
  // test_first never started and so unlocks nothing.
  EXPECT_THAT(unlocked, ElementsAre("new_life", "test_second"));
}

TEST_F(Sound, TheSameTrackRestartsOnlyWhenAskedTo) {
  sound.PlayMU("STORY");
  Frame(3);
  sound.PlayMU("STORY");
  Frame(1);
  EXPECT_EQ(sound.CurMU().Position(), 4);
  sound.PlayMU("STORY", true);
  // This is a step of its own, since the track starts again at its end; the next step then counts
  // from zero.
  Frame(0.5);
  Frame(1);
  EXPECT_EQ(sound.CurMU().Position(), 1);
  EXPECT_EQ(sound.CurMU().GetVolume(), 0.5f);
}

TEST_F(Sound, NullStopsTheMusicAndBadNamesChangeNothing) {
  sound.PlayMU("absent");
  sound.PlayMU("test_first");
  sound.PlayMU("");
  sound.PlaySE("absent");
  EXPECT_EQ(sound.CurMUName(), "test_first");
  EXPECT_THAT(log.TakeAll(), ElementsAre("PlayMU Failed, cannot load: absent", "PlayMU mu_name is empty.",
                                         "PlaySE(string se_name) Failed, cannot find: absent"));
  sound.PlayMU("null");
  // The name goes at once, while the sound still needs its half second to fade.
  EXPECT_EQ(sound.CurMUName(), "");
  Frame(0.6);
  EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(Sound, AnEmptyNameLeavesAPendingChangeAlone) {
  sound.PlayMU("LETTER");
  sound.PlayMU("test_first");
  sound.PlayMU("");
  EXPECT_EQ(log.Take("PlayMU mu_name is empty."), 1);
  Frame(0.25);
  Frame(0.25);
  EXPECT_THAT(Playing(), ElementsAre("test_first"));
}

TEST_F(Sound, AFourthEffectReplacesTheOldestOneShot) {
  sound.PlaySE("test_a", 0, true);
  sound.PlaySE("test_b");
  sound.PlaySE("test_a", 0, true);
  sound.PlaySE("test_c");
  sound.PlaySE("test_d");
  // The second request for test_a starts no second loop. The sources hold a, b and c when d comes,
  // and it takes that of b, the oldest one-shot, though the loop is older.
  EXPECT_THAT(Playing(), ElementsAre("test_a", "test_d", "test_c"));
  sound.StopSE("test_a", 0);
  EXPECT_THAT(Playing(), ElementsAre("test_d", "test_c"));
}

TEST_F(Sound, ALoopAskedForAgainWhileItFadesOutGoesOn) {
  sound.PlaySE("test_a", 0, true);
  sound.StopAllSE(1);
  Frame(0.5);
  sound.PlaySE("test_a", 0, true);
  Frame(10);
  EXPECT_THAT(Playing(), ElementsAre("test_a"));
}

TEST_F(Sound, AQuieterEffectFadesOutSooner) {
  sound.PlaySE("test_a", 1, true);
  Frame(0.5);
  sound.StopSE("test_a", 1);
  Frame(0.25);
  // The fade-in had reached half of 0.5. A fade-out falls at the rate of the full volume, 0.5 a
  // second, so 0.25 - 0.125 is left here, and silence comes after half a second instead of a whole
  // one.
  EXPECT_EQ(FirstEffectVolume(), 0.125f);
  Frame(0.3);
  EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(Sound, EffectsStopEvenAtVolumeZero) {
  sound.PlaySE("test_a", 0, true);
  Environment::Current().effects_volume = 0;
  sound.PlaySE("test_b", 0, true);
  // One loop began before the volume went to zero and one after; neither may go on.
  sound.StopAllSE();
  EXPECT_THAT(Playing(), IsEmpty());
}

// With effects muted, a stopped loop must not come back when the volume is raised again.
TEST_F(Sound, ALoopStoppedAtVolumeZeroStaysStopped) {
  Environment::Current().effects_volume = 0;
  sound.PlaySE("test_a", 0, true);
  sound.StopSE("test_a", 0);
  sound.SetTempEffectsVolumes(0.7f);
  EXPECT_THAT(Playing(), IsEmpty());
}

// A loop asked for over a one-shot of the same sound loops, rather than ending with the one-shot.
TEST_F(Sound, ALoopAskedForWhileTheSameOneShotPlaysGoesOn) {
  sound.PlaySE("test_a");
  Frame(1);
  sound.PlaySE("test_a", 0, true);
  Frame(3);
  EXPECT_THAT(Playing(), ElementsAre("test_a"));
}

TEST_F(Sound, APreviewedVolumeLastsUntilItIsReset) {
  Environment::Current().effects_volume = 0;
  sound.SetTempEffectsVolumes(0.7f);
  sound.PlaySE("test_a");
  EXPECT_EQ(FirstEffectVolume(), 0.7f);
  // Falls back to the stored volume of zero at once, without a frame.
  sound.ResetTempVolumes();
  EXPECT_EQ(FirstEffectVolume(), 0);
}

TEST_F(Sound, AVoicePlaysUntilItEndsOrLosesItsSource) {
  EXPECT_NEAR(sound.PlayVoice("test_voice"), 1, 0.1);
  EXPECT_TRUE(sound.IsVoicePlaying());
  Frame(1.2);
  EXPECT_FALSE(sound.IsVoicePlaying());

  sound.PlayVoice("test_voice");
  for (const char* name : {"test_a", "test_b", "test_c"}) sound.PlaySE(name);
  // The effects have taken the voice's source, so a busy source alone must not count as a voice.
  EXPECT_FALSE(sound.IsVoicePlaying());
  // A voice that is not there is simply not heard.
  EXPECT_EQ(sound.PlayVoice("absent"), 0);
  EXPECT_EQ(log.Take("absent"), 0);
}

}  // namespace
