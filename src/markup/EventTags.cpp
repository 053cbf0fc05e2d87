/*
 * Turns the event tags of a letter's markup into the event records that its reveal plays.
 * FindEventBuilder matches a tag by its opening and returns the builder, which takes the tag's
 * parameters already split. A builder makes a fresh record, takes the leading target if the tag
 * has one, applies a preset, and then reads the single keys. That order matters, because each step
 * overwrites the one before. A number that does not read is logged and leaves the earlier value
 * standing, so one bad key does not cost the whole event.
 */
#include "markup/EventTags.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/Const.h"
#include "services/utility/Numbers.h"
#include "text/TextTiming.h"

using namespace engine;

namespace {

// Marks a position, scale or region that the tag did not give. NaN compares unequal even to
// itself, so test for it with `std::isnan`, not with `==`.
constexpr float NOT_GIVEN = std::numeric_limits<float>::quiet_NaN();
// Tags measure in pixels of this frame, from its top left corner.
constexpr Vec2 FRAME{CONST::REF_SCREEN_W, CONST::REF_SCREEN_H};

constexpr float SOUND_PRESET_FADE_TIME = 0.1f;
constexpr float CG_PRESET_TRANSITION_TIME = 0.3f;
constexpr float CG_PRESET_MOVE_TIME = 10;
constexpr float PICTURE_PRESET_FADE_TIME = 0.5f;
constexpr float BLUR_PRESET_TIME = 0.5f;
// Tags give blur in units: a value of 0.5 becomes 25.
constexpr int BLUR_PER_UNIT = 50;
// Converting a float beyond the range of int is undefined behaviour, so AsBlur clamps to this
// first.
constexpr float BLUR_LIMIT = 1e9f;  // Still fits an int.
constexpr Vec2 TREMBLE_PRESET_AMPLITUDE{5, 5};

// The part of a camera shake that a preset sets. The fade times are not among it and keep the
// record's defaults unless the tag gives them.
struct ShakePreset {
  Vec2 base_amplitude;
  Vec2 amplitude;
  float central_time;
};
// Numbered from 1.
constexpr ShakePreset SHAKE_PRESETS[] = {
    {{5, 5}, {5, 5}, 0.3f}, {{0, 0}, {8, 20}, 0.2f}, {{0, 0}, {8, 8}, 0.7f},
    {{0, 0}, {2, 4}, 0.1f}, {{0, 0}, {4, 4}, 6.0f},
};

// Returns `nullopt` so that a reader can log and give up in one expression.
std::nullopt_t Reject(std::string_view text, std::string_view expected) {
  LogError("Markup: expected {}, found \"{}\"", expected, text);
  return std::nullopt;
}

// Infinities and NaN are refused too, so that a value read from a tag can never pass for
// NOT_GIVEN.
std::optional<float> AsNumber(std::string_view text) {
  const auto number = ParseFloat(text);
  return number && std::isfinite(*number) ? number : Reject(text, "a number");
}

// Wraps the plain int in an optional to fit Keys::Read. It always holds a value, so a key read
// this way always overwrites its target.
std::optional<int> AsInteger(std::string_view text) { return Utility::ParseInt(text); }

std::optional<int> AsBlur(std::string_view text) {
  const auto units = AsNumber(text);
  if (!units) return std::nullopt;
  return static_cast<int>(std::clamp(*units * BLUR_PER_UNIT, -BLUR_LIMIT, BLUR_LIMIT));
}

// Parts after the second are ignored. Both numbers are read before either is tested, so that two
// bad ones are both logged.
std::optional<Vec2> AsVector(std::string_view text) {
  const auto parts = Split(text, CONST::LETTER_CONTENT_PARAMETER_VECTOR_VALUES_SEPARATOR);
  if (parts.size() < 2) return Reject(text, "x,y");
  const auto x = AsNumber(parts[0]);
  const auto y = AsNumber(parts[1]);
  if (!x || !y) return std::nullopt;
  return Vec2(*x, *y);
}

// Moves the origin from the frame's top left corner to its centre and turns y upwards: "0,0"
// becomes minus half the width and plus half the height, and the middle of the frame becomes 0,0.
std::optional<Vec2> AsPosition(std::string_view text) {
  const auto pixel = AsVector(text);
  if (!pixel) return std::nullopt;
  return Vec2(pixel->x - FRAME.x / 2, FRAME.y / 2 - pixel->y);
}

// Gives the region as fractions of the frame, measured from its bottom left corner. The tag's y is
// the distance from the top to the region's upper edge, so the height is subtracted as well: the
// top half of the frame has y 0 and half the height, which puts its lower edge at 0.5.
std::optional<Rect> AsRegion(std::string_view text) {
  const auto parts = Split(text, CONST::LETTER_CONTENT_PARAMETER_VECTOR_VALUES_SEPARATOR);
  if (parts.size() < 4) return Reject(text, "x,y,width,height");
  const Vec2 corner(Utility::ParseInt(parts[0]), Utility::ParseInt(parts[1]));
  const Vec2 size(Utility::ParseInt(parts[2]), Utility::ParseInt(parts[3]));
  return Rect::FromSize(Vec2(corner.x, FRAME.y - corner.y - size.y) / FRAME, size / FRAME);
}

// The word "fade" in any case gives a fade; every other word gives no transition, without a log
// entry. Shader transitions therefore come from a preset alone.
template <class Transition>
std::optional<Transition> AsTransition(std::string_view text) {
  return ToLower(text) == "fade" ? Transition::Fade : Transition::None;
}

// The named parameters of one tag. Reads happen in the order of the calls, not in the order in
// which the tag lists its keys, so a builder decides which key wins.
class Keys {
 public:
  // For tags whose parameters are all named, with no target in front.
  static Keys All(const TagParameters& parameters) { return {parameters, 0}; }
  // Skips the first parameter, which the builder takes by its position.
  static Keys AfterTarget(const TagParameters& parameters) { return {parameters, 1}; }

  // Sets every target when the key is there and its value reads.
  template <class Reader, class... Targets>
  void Read(std::string_view key, Reader read, Targets&... targets) const {
    // A missing key leaves the targets alone, so the record's default or the preset's value stays.
    const auto found = keyed_.find(key);
    if (found == keyed_.end()) return;
    // One value can go to several targets, as when a single key sets both the start and the end of
    // a movement.
    if (const auto value = read(found->second)) ((targets = *value), ...);
  }

  // Gives 0 when the tag names no preset; no builder has a preset 0.
  int Preset() const {
    int preset = 0;
    Read("preset", AsInteger, preset);
    return preset;
  }

 private:
  Keys(const TagParameters& parameters, int start)
      : keyed_(Utility::ParseLetterTagOtherParameters(parameters, start, true)) {}

  KeyedParameters keyed_;
};

// The view points into `parameters`, or is empty when there are none.
std::string_view First(const TagParameters& parameters) { return parameters.empty() ? "" : parameters.front(); }

// A tag clears the picture by naming "null", in any case, or by naming nothing. Both give an empty
// target, which the callers test.
std::string_view PictureName(const TagParameters& parameters) {
  return ToLower(First(parameters)) == "null" ? "" : First(parameters);
}

// For events whose sole parameter is a duration; one that does not read becomes 0.
template <class Record>
LetterEventPtr BuildTimed(const TagParameters& parameters) {
  auto event = std::make_shared<Record>();
  event->Duration = AsNumber(First(parameters)).value_or(0);
  return event;
}

// Cycle is kept within the timing table: -3 gives 0, and a number past the end gives the last
// entry. Text that is not a whole number is logged and also gives 0.
template <class Record>
LetterEventPtr BuildCycle(const TagParameters& parameters) {
  constexpr int LAST_CYCLE = std::tuple_size_v<CONST::TimingTable> - 1;
  const auto cycle = ParseInt(First(parameters));
  if (!cycle) Reject(First(parameters), "a whole number");
  auto event = std::make_shared<Record>();
  event->Cycle = std::clamp(cycle.value_or(0), 0, LAST_CYCLE);
  return event;
}

template <class Record>
LetterEventPtr BuildSound(const TagParameters& parameters) {
  auto event = std::make_shared<Record>();
  event->Target = First(parameters);
  Keys::AfterTarget(parameters).Read("it", AsNumber, event->FadeInTime);
  return event;
}

// The two stop records have transition enums of their own, so the type is taken from the record
// itself. Preset 1 is applied first and can be adjusted: with a `t` of 2 it still fades, but over
// 2 instead of 0.1.
template <class Record>
LetterEventPtr BuildStopSound(const TagParameters& parameters) {
  using Transition = decltype(Record::TransitionType);
  auto event = std::make_shared<Record>();
  event->Target = First(parameters);
  const Keys keys = Keys::AfterTarget(parameters);
  if (keys.Preset() == 1) {
    event->TransitionType = Transition::Fade;
    event->TransitionTime = SOUND_PRESET_FADE_TIME;
  }
  keys.Read("tr", AsTransition<Transition>, event->TransitionType);
  keys.Read("t", AsNumber, event->TransitionTime);
  return event;
}

template <class Record>
LetterEventPtr BuildDecoration(const TagParameters& parameters) {
  auto event = std::make_shared<Record>();
  event->Effect = First(parameters);
  return event;
}

// The slot is a template argument because the table holds plain function pointers that take only
// the parameters. Each slot thus gets a function of its own.
template <int SLOT>
LetterEventPtr BuildPictureIn(const TagParameters& parameters) {
  return Utility::ParseLetterContentPicturePerformanceEvent(SLOT, parameters);
}

// Every opening includes its colon or closing bracket, so none is the beginning of another:
// "[pic:" does not match "[pictremble:" or "[pic1:". The order of the entries therefore does not
// matter, and a new one must keep its end mark. "[pic:" and "[pic0:" mean the same slot.
constexpr std::pair<std::string_view, Utility::ParseLetterContentEventProcessor> EVENT_TAGS[] = {
    {"[delay:", Utility::ParseLetterContentDelayEvent},
    {"[tcycle:", Utility::ParseLetterContentTextCycleEvent},
    {"[bcycle:", Utility::ParseLetterContentBlipCycleEvent},
    {"[btone:", Utility::ParseLetterContentBlipToneEvent},
    {"[mu:", Utility::ParseLetterContentMusicEvent},
    {"[se:", Utility::ParseLetterContentSoundEffectEvent},
    {"[es:", Utility::ParseLetterContentEnvironmentalSoundEvent},
    {"[sse:", Utility::ParseLetterContentStopSoundEffectEvent},
    {"[ses:", Utility::ParseLetterContentStopEnvironmentalSoundEvent},
    {"[shake:", Utility::ParseLetterContentCameraShakeEvent},
    {"[cg:", Utility::ParseLetterContentCgPerformanceEvent},
    {"[blur:", Utility::ParseLetterContentBlurEvent},
    {"[pictremble:", Utility::ParseLetterContentPictureTrembleEvent},
    {"[spictremble]", Utility::ParseLetterContentStopPictureTrembleEvent},
    {"[pic:", BuildPictureIn<0>},
    {"[pic0:", BuildPictureIn<0>},
    {"[pic1:", BuildPictureIn<1>},
    {"[pic2:", BuildPictureIn<2>},
    {"[pic3:", BuildPictureIn<3>},
    {"[pic4:", BuildPictureIn<4>},
    {"[pic5:", BuildPictureIn<5>},
    {"[pic6:", BuildPictureIn<6>},
    {"[pic7:", BuildPictureIn<7>},
    {"[pic8:", BuildPictureIn<8>},
    {"[pic9:", BuildPictureIn<9>},
    {"[deco:", Utility::ParseLetterContentDecorationEvent},
    {"[sdeco:", Utility::ParseLetterContentStopDecorationEvent},
    {"[cdeco:", Utility::ParseLetterContentClearDecorationEvent},
    {"[startstabs]", Utility::ParseLetterContentStartStabsEvent},
    {"[stopstabs]", Utility::ParseLetterContentStopStabsEvent},
};

}  // namespace

// The text must begin with the tag, in exactly this spelling and case. Null means that it is no
// event tag.
Utility::ParseLetterContentEventProcessor FindEventBuilder(std::string_view text) {
  for (const auto& [opening, builder] : EVENT_TAGS) {
    if (text.starts_with(opening)) return builder;
  }
  return nullptr;
}

namespace Utility {

LetterEventPtr ParseLetterContentDelayEvent(const TagParameters& parameters) {
  return BuildTimed<LetterEventParamsDelay>(parameters);
}

LetterEventPtr ParseLetterContentTextCycleEvent(const TagParameters& parameters) {
  return BuildCycle<LetterEventParamsTextCycle>(parameters);
}

LetterEventPtr ParseLetterContentBlipCycleEvent(const TagParameters& parameters) {
  return BuildCycle<LetterEventParamsBlipCycle>(parameters);
}

// Words other than "high" and "mid" leave the record's default tone, without a log entry.
LetterEventPtr ParseLetterContentBlipToneEvent(const TagParameters& parameters) {
  auto event = std::make_shared<LetterEventParamsBlipTone>();
  if (First(parameters) == "high") event->Tone = TextEffectBlipTone::High;
  if (First(parameters) == "mid") event->Tone = TextEffectBlipTone::Mid;
  return event;
}

// `t` is the fade out and `it` the fade in, the same name that the sound tags use.
LetterEventPtr ParseLetterContentMusicEvent(const TagParameters& parameters) {
  auto event = std::make_shared<LetterEventParamsMusic>();
  event->Target = First(parameters);
  const Keys keys = Keys::AfterTarget(parameters);
  keys.Read("t", AsNumber, event->FadeOutTime);
  keys.Read("it", AsNumber, event->FadeInTime);
  return event;
}

LetterEventPtr ParseLetterContentSoundEffectEvent(const TagParameters& parameters) {
  return BuildSound<LetterEventParamsSoundEffect>(parameters);
}

LetterEventPtr ParseLetterContentEnvironmentalSoundEvent(const TagParameters& parameters) {
  return BuildSound<LetterEventParamsEnvironmentalSound>(parameters);
}

LetterEventPtr ParseLetterContentStopSoundEffectEvent(const TagParameters& parameters) {
  return BuildStopSound<LetterEventParamsStopSoundEffect>(parameters);
}

LetterEventPtr ParseLetterContentStopEnvironmentalSoundEvent(const TagParameters& parameters) {
  return BuildStopSound<LetterEventParamsStopEnvironmentalSound>(parameters);
}

LetterEventPtr ParseLetterContentCameraShakeEvent(const TagParameters& parameters) {
  auto event = std::make_shared<LetterEventParamsCameraShake>();
  const Keys keys = Keys::All(parameters);
  // Presets count from 1 and the array from 0. A number outside the table, such as 0 or 6, leaves
  // the record's defaults.
  if (const int number = keys.Preset(); number >= 1 && number <= std::ssize(SHAKE_PRESETS)) {
    const ShakePreset& preset = SHAKE_PRESETS[number - 1];
    event->BaseAmplitude = preset.base_amplitude;
    event->Amplitude = preset.amplitude;
    event->CentralTime = preset.central_time;
  }
  // Keys refine the preset: preset 2 with an `amp` of 3,3 keeps the base of 0,0 and the central
  // time of 0.2, but shakes by 3,3.
  keys.Read("base", AsVector, event->BaseAmplitude);
  keys.Read("amp", AsVector, event->Amplitude);
  keys.Read("int", AsNumber, event->FadeInTime);
  keys.Read("ct", AsNumber, event->CentralTime);
  keys.Read("outt", AsNumber, event->FadeOutTime);
  return event;
}

LetterEventPtr ParseLetterContentCgPerformanceEvent(const TagParameters& parameters) {
  using Transition = LetterEventParamsCgPerformanceTransitionType;
  auto event = std::make_shared<LetterEventParamsCgPerformance>();
  event->Target = PictureName(parameters);
  // Without a picture the regions start out as not given, which the test for movement below relies
  // on.
  if (event->Target.empty()) event->RegionStart = event->RegionEnd = {Vec2(NOT_GIVEN), Vec2(NOT_GIVEN)};

  const Keys keys = Keys::AfterTarget(parameters);
  // Both presets share their times and differ only in the transition.
  if (const int preset = keys.Preset(); preset == 1 || preset == 2) {
    event->TransitionType = preset == 1 ? Transition::Fade : Transition::Shader;
    event->TransitionTime = CG_PRESET_TRANSITION_TIME;
    event->TransitionTime2 = CG_PRESET_MOVE_TIME;
  }
  keys.Read("cm", AsNumber, event->ColorMultiplication);
  keys.Read("tr", AsTransition<Transition>, event->TransitionType);
  // `reg` sets both ends and must be read before `regs` and `rege`, which then move one end each.
  // With `reg` and `rege`, the picture goes from the first region to the second.
  keys.Read("reg", AsRegion, event->RegionStart, event->RegionEnd);
  keys.Read("regs", AsRegion, event->RegionStart);
  keys.Read("rege", AsRegion, event->RegionEnd);
  keys.Read("t", AsNumber, event->TransitionTime);
  keys.Read("t2", AsNumber, event->TransitionTime2);
  keys.Read("sa", AsNumber, event->ShaderAngle);

  // Regions that are not given hold NaN and so count as different from each other; without the
  // second test they would pass for a movement.
  const bool moves = event->RegionStart != event->RegionEnd && !std::isnan(event->RegionStart.min.x);
  // Overrides even a time that the tag or a preset gave: preset 1 with the same region at both
  // ends has its 10 set back to 0.
  if (!moves) event->TransitionTime2 = 0;
  return event;
}

// Preset 1 equals a `v` of 1, a target of 50, reached over 0.5. Either key can then replace its
// half.
LetterEventPtr ParseLetterContentBlurEvent(const TagParameters& parameters) {
  auto event = std::make_shared<LetterEventParamsBlur>();
  const Keys keys = Keys::All(parameters);
  if (keys.Preset() == 1) {
    event->Target = BLUR_PER_UNIT;
    event->TransitionTime = BLUR_PRESET_TIME;
  }
  keys.Read("v", AsBlur, event->Target);
  keys.Read("t", AsNumber, event->TransitionTime);
  return event;
}

// Preset 1 sets an amplitude of 5,5, and a readable `amp` replaces it.
LetterEventPtr ParseLetterContentPictureTrembleEvent(const TagParameters& parameters) {
  auto event = std::make_shared<LetterEventParamsPictureTremble>();
  const Keys keys = Keys::All(parameters);
  if (keys.Preset() == 1) event->Amplitude = TREMBLE_PRESET_AMPLITUDE;
  keys.Read("amp", AsVector, event->Amplitude);
  return event;
}

LetterEventPtr ParseLetterContentStopPictureTrembleEvent(const TagParameters&) {
  return std::make_shared<LetterEventParamsStopPictureTremble>();
}

LetterEventPtr ParseLetterContentPicturePerformanceEvent(int slot, const TagParameters& parameters) {
  auto event = std::make_shared<LetterEventParamsPicturePerformance>();
  event->Index = slot;
  event->Target = PictureName(parameters);
  // Clearing a slot leaves position and scale marked as not given, unless the keys below set them.
  if (event->Target.empty()) {
    event->PositionStart = event->PositionEnd = Vec2(NOT_GIVEN);
    event->ScaleStart = event->ScaleEnd = NOT_GIVEN;
  }

  const Keys keys = Keys::AfterTarget(parameters);
  if (keys.Preset() == 1) event->TransitionTime = PICTURE_PRESET_FADE_TIME;
  keys.Read("t", AsNumber, event->TransitionTime);
  keys.Read("cm", AsNumber, event->ColorMultiplication);
  // The key for both ends comes before those for one: `p` with `pe` starts at `p` and ends at
  // `pe`. Read the other way round, `p` would wipe out both. The scale keys follow the same order.
  keys.Read("p", AsPosition, event->PositionStart, event->PositionEnd);
  keys.Read("ps", AsPosition, event->PositionStart);
  keys.Read("pe", AsPosition, event->PositionEnd);
  keys.Read("pt", AsNumber, event->PositionTime);
  keys.Read("s", AsNumber, event->ScaleStart, event->ScaleEnd);
  keys.Read("ss", AsNumber, event->ScaleStart);
  keys.Read("se", AsNumber, event->ScaleEnd);
  keys.Read("st", AsNumber, event->ScaleTime);
  keys.Read("spin", AsInteger, event->Spin);
  keys.Read("size", AsVector, event->Size);
  return event;
}

LetterEventPtr ParseLetterContentDecorationEvent(const TagParameters& parameters) {
  return BuildDecoration<LetterEventParamsDecoration>(parameters);
}

LetterEventPtr ParseLetterContentStopDecorationEvent(const TagParameters& parameters) {
  return BuildDecoration<LetterEventParamsStopDecoration>(parameters);
}

// The parameter is a time, not the name of an effect as in the other two decoration tags.
LetterEventPtr ParseLetterContentClearDecorationEvent(const TagParameters& parameters) {
  return BuildTimed<LetterEventParamsClearDecoration>(parameters);
}

// This tag and its counterpart below carry no parameters; the argument is there to fit the table's
// function type.
LetterEventPtr ParseLetterContentStartStabsEvent(const TagParameters&) {
  return std::make_shared<LetterEventParamsStartStabs>();
}

LetterEventPtr ParseLetterContentStopStabsEvent(const TagParameters&) {
  return std::make_shared<LetterEventParamsStopStabs>();
}

}  // namespace Utility
