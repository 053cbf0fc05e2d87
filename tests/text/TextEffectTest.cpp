/*
 * Plays text reveals against a fake clock and compares what is visible, and which callbacks ran,
 * after each frame. A test makes a Reveal with Of, starts it as typewriter, speech or fade, and
 * moves time with Frame or Watch; callbacks write into the heard list. The effect manager is
 * global, so the fixture initialises it before and after each test, and nothing moves unless a
 * frame is run.
 */
#include "engine/core/Time.h"
#include "text/ProcessedRichText.h"
#include "text/TextEffectManager.h"
#include "text/TextStage.h"
#include "text/TextTiming.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Effects = TextEffectManager;

// Exact in binary, so that no wait is off by a rounding error.
constexpr float STEP = 0.125f;

class Reveals : public TextStage {
 protected:
  Reveals() {
    engine::Time::UseFakeClock();
    Effects::Init();
    CONST::TXT_APPEAR_SPEED[3] = CONST::TXT_FADEAPPEAR_SPEED[3] = STEP;
    CONST::TXT_DIALOG_TEXT_CYCLE = {STEP, 2 * STEP};
    CONST::WAIT_AT_PUNCTUATIONS = ",";
  }
  // Running effects refer to the text widget. This body runs before the base's members are
  // destroyed, so they are dropped while the widget still exists.
  ~Reveals() override { Effects::Init(); }

  // Each comma stalls the reveal for one STEP, since that is the only punctuation the fixture
  // sets. Registering a callback again for the same event type replaces the one set here.
  Reveal Of(const std::string& source) {
    auto content = std::make_shared<ProcessedRichText>(source);
    content->WrapForText(text);
    Reveal reveal{.processed_content = content, .stalling_time = STEP, .end_callback = Note("end")};
    reveal.event_callbacks.On<LetterEventParamsMusic>([this](auto event) { heard.push_back(event->Target); })
        .On<LetterEventParamsEnvironmentalSound>([this](auto) { heard.push_back("ambience"); })
        .On<LetterEventParamsBlur>([this](auto) { heard.push_back("blur"); });
    return reveal;
  }

  template <class Record>
  static Record& AddEvent(Reveal& reveal, int position) {
    const auto event = std::make_shared<Record>();
    reveal.letter_event_positions.push_back(position);
    reveal.letter_event_params.push_back(event);
    return *event;
  }

  std::function<void()> Note(std::string what) {
    return [this, what] { heard.push_back(what); };
  }

  // The clock moves first, so that the update already sees the new time.
  static void Frame(float seconds = STEP) {
    engine::Time::BeginFrame(seconds);
    Effects::Update();
  }

  // Hidden letters stay in the text behind a transparent colour tag. When the tag is missing, find
  // gives npos and substr returns the whole text.
  std::string Visible() const { return text.GetText().substr(0, text.GetText().find("<color=#00000000>")); }

  // What is visible at once, and then after each step.
  std::vector<std::string> Watch(int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      // The first frame takes no time, so Watch(5) covers four steps.
      Frame(i == 0 ? 0 : STEP);
      seen.push_back(Visible());
    }
    return seen;
  }

  std::vector<std::string> heard;
};

TEST_F(Reveals, TheTypewriterKeepsItsPaceAndBreathesAtPunctuation) {
  // With a multiplier of 2 a letter takes half a step: b comes at 0.5 and the comma at 1. The
  // stall adds a step, so c comes at 2.5, d at 3, e at 3.5 and f at 4. The reveal ends one frame
  // after the last letter.
  const int id = Effects::OneByOneAppear(text, Of("ab,cdef"), {.speed_multiplier = 2});
  EXPECT_THAT(Watch(5), ElementsAre("a", "ab,", "ab,", "ab,cd", "ab,cdef"));
  EXPECT_TRUE(Effects::IsPlaying(id));
  Frame();
  EXPECT_EQ(text.GetText(), "ab,cdef");
  EXPECT_THAT(heard, ElementsAre("end"));
  EXPECT_EQ(Effects::GetCount(), 0);
}

TEST_F(Reveals, SkippingStopsAtADelayAndAPauseButNotAtPunctuation) {
  Reveal reveal = Of("a,bcdef");
  AddEvent<LetterEventParamsDelay>(reveal, 3).Duration = 2 * STEP;
  std::vector<float> marks;
  const int id = Effects::OneByOneAppear(
      text, reveal, {.pause_poses = {5}, .pause_callback = Note("pause"), .marker_callback = [&](engine::Vec2 at) {
                       marks.push_back(at.x);
                     }});
  // The skip passes the comma without stalling and shows everything up to the delay at index 3.
  // Two steps later it goes on to the pause at index 5. It does not outlast the pause: after
  // ContinueEffect the letters come one per step again.
  Effects::SkipEffect(id);
  EXPECT_THAT(Watch(4), ElementsAre("a,b", "a,b", "a,bcd", "a,bcd"));
  EXPECT_TRUE(Effects::IsPending(id));
  EXPECT_FALSE(Effects::IsPlaying(id));
  EXPECT_EQ(Effects::GetPauseIndex(id), 0);

  Effects::ContinueEffect(id);
  EXPECT_THAT(Watch(3), ElementsAre("a,bcde", "a,bcdef", "a,bcdef"));
  EXPECT_THAT(heard, ElementsAre("pause", "end"));
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_LT(marks[0], marks[1]);
  EXPECT_FLOAT_EQ(marks[1], text.Characters().back().position.x + 20);
}

TEST_F(Reveals, ALineWithItsOwnSpeedCannotBeSkipped) {
  // The skip has no effect, so letters still come one per step. The leading spaces take no time of
  // their own and appear with the first letter.
  Effects::SkipEffect(
      Effects::OneByOneAppear(text, Of("  abc"), {.skip_disabled_by_speed_tag = true, .remove_whitespaces = true}));
  EXPECT_THAT(Watch(2), ElementsAre("  a", "  ab"));
}

TEST_F(Reveals, SpeechFollowsItsCycleAndStallsEvenWhenSkipped) {
  Reveal reveal = Of(" abcd,ef");
  AddEvent<LetterEventParamsTextCycle>(reveal, 2).Cycle = 1;
  const int id = Effects::DialogAppear(text, reveal, {});
  EXPECT_THAT(Watch(4), ElementsAre(" a", " ab", " ab", " abc"));
  // The wait already running is not cut short: d comes two steps after c. Letters then come
  // together, but the comma still holds back ef for one step.
  Effects::SkipEffect(id);
  EXPECT_THAT(Watch(4), ElementsAre(" abc", " abc", " abcd,", " abcd,ef"));
}

TEST_F(Reveals, AFadeRampsTheNewestElementUp) {
  text.SetColor(engine::BLACK);
  Effects::FadeAppear(text, Of("ab"));
  Watch(2);
  Frame(STEP / 2);
  // Half a step into its fade, b has an alpha of 7f, which is 127, half of 255 rounded down.
  EXPECT_THAT(text.GetText(), HasSubstr("a<color=#0000007f>b</color>"));
  Frame();
  EXPECT_EQ(text.GetText(), "ab");
}

TEST_F(Reveals, EachKindFiresItsOwnEvents) {
  Reveal reveal = Of("ab");
  AddEvent<LetterEventParamsBlur>(reveal, 0);
  AddEvent<LetterEventParamsMusic>(reveal, 0).Target = "one";
  AddEvent<LetterEventParamsMusic>(reveal, 0).Target = "two";
  AddEvent<LetterEventParamsEnvironmentalSound>(reveal, 2);
  // The effect is started while the argument is evaluated, before the list is cleared. The bar
  // separates what fires at once from what comes in later frames.
  const auto play = [&](int) {
    heard.clear();
    Frame(0);
    heard.push_back("|");
    Watch(3);
    return heard;
  };
  // The typewriter fires all four events, speech leaves out the blur, and the fade fires only the
  // music, one event per letter step. Position 2 lies past the last letter of ab and is still
  // reached before the end.
  EXPECT_THAT(play(Effects::OneByOneAppear(text, reveal, {})),
              ElementsAre("one", "blur", "two", "|", "ambience", "end"));
  EXPECT_THAT(play(Effects::DialogAppear(text, reveal, {})), ElementsAre("one", "two", "|", "ambience", "end"));
  EXPECT_THAT(play(Effects::FadeAppear(text, reveal)), ElementsAre("one", "|", "two", "end"));
}

TEST_F(Reveals, AnEventMayEndItsOwnRevealAndAnEndMayStartTheNext) {
  int id = 0;
  Reveal first = Of("abc");
  AddEvent<LetterEventParamsBlur>(first, 0);
  // The id is captured by reference because it is assigned only after the callback is set; no
  // event fires before the first frame. Ending the effect this way shows the full text without
  // calling the end callback.
  first.event_callbacks.On<LetterEventParamsBlur>([&](auto) { Effects::EndEffect(id); });
  id = Effects::OneByOneAppear(text, first, {});
  Frame(0);
  EXPECT_EQ(text.GetText(), "abc");
  EXPECT_THAT(heard, ElementsAre());

  Reveal second = Of("");
  // An empty text ends in its first update, so this callback clears and refills the effects while
  // the manager is still updating them. The new reveal must survive that.
  second.end_callback = [&] {
    Effects::Init();
    id = Effects::FadeAppear(text, Of("next"));
  };
  Effects::Init();
  Effects::DialogAppear(text, second, {});
  Frame();
  EXPECT_TRUE(Effects::IsPlaying(id));
}

TEST_F(Reveals, ARevealEndsQuietlyWithItsWidget) {
  Reveal reveal = Of("abc");
  AddEvent<LetterEventParamsMusic>(reveal, 0);
  AddEvent<LetterEventParamsBlur>(reveal, 0);
  Effects::OneByOneAppear(text, Of("paused"), {.pause_poses = {0}, .pause_callback = [] {}});
  // The widget is removed during the first of two events at the same position. The second event
  // must not fire, and the paused reveal on the same widget has to go too, without an end
  // callback.
  reveal.event_callbacks.On<LetterEventParamsMusic>([&](auto) { node.Remove(text); });
  Effects::OneByOneAppear(text, reveal, {});
  Frame();
  scene.RunFrame();
  Frame();
  EXPECT_EQ(Effects::GetCount(), 0);
  EXPECT_THAT(heard, ElementsAre());
}

TEST_F(Reveals, IdsWrapRoundThroughZero) {
  // Ids run up to 10000, then to 0, then to 1 again, so 0 is a real id and cannot stand for no
  // effect. The frame has finished the earlier ones, so 77 is unknown; it is logged and gives 0,
  // the same as a first pause.
  for (int expected = 1; expected <= 10000; ++expected) ASSERT_EQ(Effects::FadeAppear(text, {}), expected);
  Frame();
  EXPECT_EQ(Effects::FadeAppear(text, {}), 0);
  EXPECT_EQ(Effects::FadeAppear(text, {}), 1);
  EXPECT_EQ(Effects::GetPauseIndex(77), 0);
  EXPECT_EQ(log.Take("Can't find id. 77"), 1);
}

}  // namespace
