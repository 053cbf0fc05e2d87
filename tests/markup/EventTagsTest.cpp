/*
 * Builds events from single markup tags and checks what comes out: clamped numbers, presets
 * against explicit keys, pixels turned into screen units, and progress over time. The tests go
 * through Build, which finds the builder for a tag and hands it the tag's parameters.
 */
#include "markup/EventTags.h"

#include <gmock/gmock.h>

#include <cmath>

#include "support/LogWatch.h"

namespace {

using engine::Rect;
using engine::Vec2;

class EventTags : public testing::Test {
 protected:
  template <class Record>
  static Record Build(std::string_view tag) {
    const auto event = EventAs<Record>(FindEventBuilder(tag)(LeadingTag(tag).value().SplitParameters()));
    // gtest reports the exception as a failed test. An ASSERT macro would not compile here,
    // because the function returns a value.
    if (!event) throw std::logic_error(std::string(tag) + " built another type of event");
    return *event;
  }

  LogWatch log;
};

TEST_F(EventTags, SpeechAndSound) {
  EXPECT_EQ(Build<LetterEventParamsTextCycle>("[tcycle:9]").Cycle, 5);
  EXPECT_EQ(Build<LetterEventParamsBlipCycle>("[bcycle:-2]").Cycle, 0);
  EXPECT_EQ(Build<LetterEventParamsBlipTone>("[btone:mid]").Tone, TextEffectBlipTone::Mid);
  EXPECT_EQ(Build<LetterEventParamsBlipTone>("[btone:High]").Tone, TextEffectBlipTone::None);

  const auto music = Build<LetterEventParamsMusic>("[mu:Tide;IT=1;it=2]");
  EXPECT_EQ(std::tie(music.Target, music.FadeInTime, music.FadeOutTime), std::tuple("Tide", 2, 0.5f));
  const auto stop = Build<LetterEventParamsStopEnvironmentalSound>("[ses:rain;t=2;preset=1]");
  EXPECT_EQ(stop.TransitionType, LetterEventParamsStopEnvironmentalSoundTransitionType::Fade);
  EXPECT_EQ(stop.Get(1), 0.5f);
  EXPECT_EQ(Build<LetterEventParamsStopSoundEffect>("[sse:bell]").Get(0), 1);
}

TEST_F(EventTags, AShakeTakesKeysOverItsPresetAndStaysWithinItsEnvelope) {
  const auto shake = Build<LetterEventParamsCameraShake>("[shake:int=1;outt=2;amp=10,0;preset=2]");
  EXPECT_EQ(shake.CentralTime, 0.2f);
  // The envelope is 1 s in, 0.2 s held and 2 s out. At 2.7 s the way out has run 1.5 of its 2 s,
  // so a quarter of 10 is left, 2.5; after 3.2 s nothing moves.
  for (const auto& [elapsed, reach] : {std::pair(0.5f, 5.0f), {1.0f, 10.0f}, {2.7f, 2.5f}, {3.3f, 0.0f}}) {
    float widest = 0;
    // One sample may fall anywhere within the reach, so the widest of 500 is compared, with a
    // fifth of slack below.
    for (int i = 0; i < 500; ++i) widest = std::max(widest, engine::Length(shake.Get(elapsed)));
    EXPECT_THAT(widest, testing::AllOf(testing::Ge(reach * 0.8f), testing::Le(reach + 0.01f))) << elapsed;
  }
}

TEST_F(EventTags, ACgMovesOnlyBetweenTwoDifferentRegions) {
  const auto pan = Build<LetterEventParamsCgPerformance>("[cg:a;regs=0,0,960,540;rege=0,0,1920,1080;t2=3]");
  // Tags count pixels of 1920x1080 from the top left, regions are fractions from the bottom left:
  // y = 1 - 540 / 1080 = 0.5.
  EXPECT_EQ(pan.RegionStart, Rect::FromSize({0, 0.5f}, {0.5f, 0.5f}));
  EXPECT_EQ(pan.GetRegion(pan.GetT2Progress(1.5f)), Rect::FromSize({0, 0.25f}, {0.75f, 0.75f}));
  EXPECT_EQ(Build<LetterEventParamsCgPerformance>("[cg:a;reg=0,0,960,540;t2=3]").TransitionTime2, 0);

  const auto clear = Build<LetterEventParamsCgPerformance>("[cg:NULL;preset=2]");
  EXPECT_EQ(clear.Target, "");
  EXPECT_EQ(clear.TransitionType, LetterEventParamsCgPerformanceTransitionType::Shader);
  EXPECT_TRUE(std::isnan(clear.RegionStart.min.x));
  EXPECT_EQ(clear.TransitionTime2, 0);
}

TEST_F(EventTags, PicturesArePlacedFromTheTopLeft) {
  const auto picture = Build<LetterEventParamsPicturePerformance>("[pic3:a;p=0,0;pe=960,540;pt=2;se=3]");
  EXPECT_EQ(picture.Index, 3);
  EXPECT_EQ(picture.GetPosition(0), Vec2(-960, 540));
  // Halfway through pt=2 the picture has gone 480 right and 270 down from (-960, 540); y points
  // up.
  EXPECT_EQ(picture.GetPosition(1), Vec2(-480, 270));
  EXPECT_EQ(picture.GetScale(0), 3);
  EXPECT_TRUE(std::isnan(Build<LetterEventParamsPicturePerformance>("[pic:null]").GetScale(1)));
  EXPECT_EQ(Build<LetterEventParamsBlur>("[blur:v=0.99]").Target, 49);
}

TEST_F(EventTags, AValueThatDoesNotReadIsLoggedAndChangesNothing) {
  const auto shake = Build<LetterEventParamsCameraShake>("[shake:amp=1;ct=nan;preset=99;oops]");
  EXPECT_EQ(std::pair(shake.Amplitude, shake.CentralTime), std::pair(Vec2(5, 5), 0.3f));
  EXPECT_EQ(Build<LetterEventParamsDelay>("[delay:inf]").Duration, 0);
  EXPECT_EQ(Build<LetterEventParamsCgPerformance>("[cg:a;reg=1,2,3]").RegionEnd, Rect::FromSize({0, 0}, {1, 1}));
  EXPECT_EQ(log.Take("Markup: expected"), 5);
  // 1e38 still reads as a float but lies far beyond an int, where a plain conversion could turn
  // negative.
  EXPECT_GT(Build<LetterEventParamsBlur>("[blur:v=1e38]").Target, 0);
}

}  // namespace
