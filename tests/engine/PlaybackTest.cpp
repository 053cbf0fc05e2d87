/*
 * Plays sample sounds and a sample film through a scene whose clock the tests move by hand. Step
 * advances time and runs one frame; Render pulls sound out of a loopback device, and the samples
 * are judged by their peak and their count of cycles. The two clocks are separate, so a test has
 * to advance whichever one its subject follows.
 */
#include <gmock/gmock.h>

#include <numeric>
#include <thread>

#include "SampleAssets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoPlayer.h"
#include "support/LogWatch.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

constexpr int TONE_HZ = 441;

// The highest sample of either channel; the list must not be empty.
int Peak(const std::vector<int16_t>& samples) { return *std::ranges::max_element(samples); }

// Of the left channel. A gap or a repeat in the sound shows as a wrong count.
int CountCycles(const std::vector<int16_t>& samples) {
  constexpr int ABOVE_NOISE = 200;
  int cycles = 0;
  bool high = false;
  // The channels are interleaved, so every second sample belongs to the left one.
  for (size_t i = 0; i < samples.size(); i += 2) {
    // A cycle counts on rising above the threshold, and the next only after a fall below its
    // negative. Left samples 300, 100, 250, -300, 250 make two cycles: the dip to 100 does not end
    // the first.
    cycles += !high && samples[i] > ABOVE_NOISE;
    if (std::abs(samples[i]) > ABOVE_NOISE) high = samples[i] > 0;
  }
  return cycles;
}

class PlaybackTest : public testing::Test {
 protected:
  PlaybackTest() { Time::UseFakeClock(); }
  // A test may have switched to the system clock, so the fake one is put back for whatever runs
  // next.
  ~PlaybackTest() override { Time::UseFakeClock(); }

  void Step(double seconds) {
    Time::BeginFrame(seconds);
    scene.RunFrame();
  }

  LogWatch log;
  Scene scene;
  // Node and source are references into the scene, which therefore has to be declared before them.
  Node& node = scene.Root().AddChild("Player");
  AudioSource& source = node.Add<AudioSource>();
};

class AudioTest : public PlaybackTest {
 protected:
  // The bundle is opened by its member initialiser, which runs before this body.
  AudioTest() { source.SetClip(bundle->Load<AudioClip>("tone")); }

  std::unique_ptr<Bundle> bundle = OpenSampleBundle();
};

TEST_F(AudioTest, MusicIsCutToItsWrittenLength) { EXPECT_FLOAT_EQ(bundle->Load<AudioClip>("scale")->Length(), 4); }

TEST_F(AudioTest, WithoutADeviceAClipPlaysAndEndsByTheClock) {
  source.Play();
  Step(0.75);
  EXPECT_FLOAT_EQ(source.Position(), 0.75);
  Step(0.3);
  EXPECT_FALSE(source.IsPlaying());
  // Turning looping on after the end must not start the clip again.
  source.SetLooping(true);
  EXPECT_FALSE(source.IsPlaying());

  source.Play();
  // The clip lasts one second, so this is five rounds and a quarter. With looping off, half a
  // second more leads to 0.75 and another 0.3 ends it.
  Step(5.25);
  source.SetLooping(false);
  Step(0.5);
  EXPECT_NEAR(source.Position(), 0.75, 1e-4);
  Step(0.3);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, TheDeviceHearsTheClipAtItsVolumeAndThenSilence) {
  const auto device = AudioDevice::OpenLoopback();
  source.Play();
  const auto loud = device->Render(0.5);
  EXPECT_NEAR(CountCycles(loud), TONE_HZ / 2, 2);
  source.SetVolume(0.25);
  // Thrown away, so that the new volume has taken hold before the peak is measured.
  device->Render(0.1);
  EXPECT_NEAR(Peak(device->Render(0.3)), Peak(loud) / 4, Peak(loud) / 40);
  // Brings the sound rendered to 1.1 s, past the end of the clip.
  device->Render(0.2);
  EXPECT_LE(Peak(device->Render(0.2)), 1);
}

TEST_F(AudioTest, ALoopHasNoGapAndStopsWhenItsClipIsUnloaded) {
  const auto device = AudioDevice::OpenLoopback();
  source.SetLooping(true);
  source.Play();
  // Passes the seam several times; the clip holds a whole number of cycles, so a clean join keeps
  // the count at 1764.
  EXPECT_NEAR(CountCycles(device->Render(4)), TONE_HZ * 4, 1);
  bundle.reset();
  EXPECT_FALSE(source.IsPlaying());
  Step(0.02);
  device->Render(0.1);
  EXPECT_LE(Peak(device->Render(0.2)), 1);
}

TEST_F(AudioTest, ASourceMayOutliveTheDeviceAndItsCloneStartsIdle) {
  auto device = AudioDevice::Open();
  ASSERT_TRUE(device);
  source.Play();
  const AudioSource& clone = scene.Root().Instantiate(node).Require<AudioSource>();
  EXPECT_EQ(clone.GetClip(), source.GetClip());
  EXPECT_FALSE(clone.IsPlaying());
  device.reset();
  source.SetVolume(0.5);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, WhatIsNotVorbisGivesNoClip) {
  for (std::string_view bytes : {"", "OggS", "RIFF....WAVEfmt "}) EXPECT_FALSE(AudioClip::FromVorbis("x", bytes, {}));
}

class FilmTest : public PlaybackTest {
 protected:
  // Listeners record what the player reports, for the tests to compare afterwards.
  FilmTest() {
    player.frame_ready.Connect(player, [this](int64_t number) { shown.push_back(number); });
    player.ended.Connect(player, [this] { ++ends; });
    player.failed.Connect(player, [this](const std::string& error) { errors.push_back(error); });
  }

  // Runs one frame between preparing and playing. It comes before Play, so its 0.01 s does not
  // count as film time.
  void Start(const std::string& path) {
    player.Prepare(path);
    Step(0.01);
    player.Play();
  }

  // Needs a texture, so a picture must have been shown.
  Pixel Centre() const { return player.GetTexture()->ToPicture().At(640, 360); }

  const std::string film = SampleFolder() + "/Data/sample.mp4";
  VideoPlayer& player = node.Add<VideoPlayer>();
  std::vector<int64_t> shown;
  int ends = 0;
  std::vector<std::string> errors;
};

TEST_F(FilmTest, ShowsEveryPictureInTurnAndEndsOnce) {
  Start(film);
  ASSERT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.GetTexture()->Size(), Vec2(1280, 720));
  EXPECT_NEAR(player.Length(), 4, 0.01);
  // 119 steps make 3.97 s, just short of the four-second film; five more carry it past the end.
  for (int frame = 0; frame < 119; ++frame) Step(1.0 / 30);
  EXPECT_TRUE(player.IsPlaying());
  for (int frame = 0; frame < 5; ++frame) Step(1.0 / 30);
  EXPECT_FALSE(player.IsPlaying());

  // 96 pictures in 4 s are 24 a second, shown here at 30 frames a second, so some frames bring no
  // new picture and none may be reported twice.
  std::vector<int64_t> all(96);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(shown, all);
  EXPECT_EQ(ends, 1);
  EXPECT_THAT(errors, testing::IsEmpty());
}

TEST_F(FilmTest, AfterALongFrameItShowsWhatIsDueAndMayLoop) {
  player.SetLooping(true);
  Start(film);
  Step(2.8);
  EXPECT_TRUE(Centre().b > 245 && Centre().r < 10);
  Step(2.5);
  EXPECT_TRUE(Centre().r > 245 && Centre().g < 10);
  Step(4);
  // 2.8 s x 24 gives picture 67. The next steps end at 5.3 s and 9.3 s, both 1.3 s into a round,
  // which gives 31. Skipped pictures are not reported.
  EXPECT_THAT(shown, testing::ElementsAre(67, 31, 31));
}

TEST_F(FilmTest, ItsSoundHasTheVolumeOfItsSource) {
  const auto device = AudioDevice::OpenLoopback();
  player.SetAudioSource(&source);
  Start(film);
  const auto loud = device->Render(0.5);
  EXPECT_NEAR(CountCycles(loud), TONE_HZ / 2, 2);
  source.SetVolume(0.25);
  Step(0.5);
  device->Render(0.1);
  EXPECT_NEAR(Peak(device->Render(0.3)), Peak(loud) / 4, Peak(loud) / 20);
}

TEST_F(FilmTest, AMissingOrDamagedFileFailsOnce) {
  const TempFolder folder;
  const std::string whole = ReadFile(film).value();
  ASSERT_TRUE(WriteFile(folder.Path() + "/empty", ""));
  ASSERT_TRUE(WriteFile(folder.Path() + "/headless", whole.substr(100)));
  ASSERT_TRUE(WriteFile(folder.Path() + "/cut", whole.substr(0, whole.size() / 2)));
  ASSERT_TRUE(WriteFile(folder.Path() + "/noise", whole.substr(0, whole.size() / 2) + std::string(whole.size(), 'x')));
  for (const char* name : {"/missing", "/empty", "/headless", "/cut", "/noise"}) {
    Start(folder.Path() + name);
    // Six seconds outlast the film, so a file that starts well still reaches its damage.
    for (int second = 0; second < 6; ++second) Step(1);
    EXPECT_FALSE(player.IsPlaying());
    // Taking the errors also empties the list for the next file, and the same player must recover
    // from each failure.
    EXPECT_THAT(std::exchange(errors, {}), testing::ElementsAre(testing::HasSubstr(name)));
  }
  EXPECT_EQ(ends, 0);
}

TEST_F(FilmTest, OnTheRealClockAListenerMayStopItAtTheFirstPicture) {
  Time::UseSystemClock();
  // Stops the player from inside its own signal, which must leave it usable and without a texture.
  player.frame_ready.Connect(player, [this](int64_t) { player.Stop(); });
  player.Prepare(film);
  // Opening and decoding take real time here, so the loop asks again until a picture or an error
  // arrives.
  while (shown.empty() && errors.empty()) {
    Step(0);
    player.Play();
    std::this_thread::yield();
  }
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_FALSE(player.GetTexture());
}

}  // namespace
}  // namespace engine
