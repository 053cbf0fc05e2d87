// The timed events of a line: what the markup's event tags become, and what a reveal hands to the screen playing it.
// Times are in seconds, and `elapsed` counts from the start of the event.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

enum class LetterEventType {
  Undefined = -1,
  Delay,
  TextCycle,
  BlipCycle,
  BlipTone,
  Music,
  SoundEffect,
  EnvironmentalSound,
  StopSoundEffect,
  StopEnvironmentalSound,
  CameraShake,
  CgPerformance,
  Blur,
  PictureTremble,
  StopPictureTremble,
  PicturePerformance,
  Decoration,
  StopDecoration,
  ClearDecoration,
  StartStabs,
  StopStabs,
  MAX,
};
inline constexpr int LETTER_EVENT_TYPES_COUNT = static_cast<int>(LetterEventType::MAX);

enum class TextEffectBlipTone { None, High, Mid };
enum class LetterEventParamsCgPerformanceTransitionType { None, Fade, Shader };
enum class LetterEventParamsStopSoundEffectTransitionType { None, Fade };
enum class LetterEventParamsStopEnvironmentalSoundTransitionType { None, Fade };

// From 0 to 1; an event of no duration is over at once.
constexpr float EventProgress(float elapsed, float duration) { return elapsed >= duration ? 1 : elapsed / duration; }

engine::Vec2 RandomPointInUnitCircle();

class LetterEventParams {
 public:
  LetterEventType EventType() const { return event_type_; }

 protected:
  explicit LetterEventParams(LetterEventType type = LetterEventType::Undefined) : event_type_(type) {}
  ~LetterEventParams() = default;

 private:
  LetterEventType event_type_;
};

// Shared, since a screen may go on playing an event after its line is gone.
using LetterEventPtr = std::shared_ptr<LetterEventParams>;

template <LetterEventType EVENT_TYPE>
struct LetterEvent : LetterEventParams {
  static constexpr LetterEventType TYPE = EVENT_TYPE;
  LetterEvent() : LetterEventParams(TYPE) {}
};

// Null when the event is of another type.
template <class Record>
std::shared_ptr<Record> EventAs(const LetterEventPtr& event) {
  return event && event->EventType() == Record::TYPE ? std::static_pointer_cast<Record>(event) : nullptr;
}

struct LetterEventParamsDelay : LetterEvent<LetterEventType::Delay> {
  float Duration = 0;
};

struct LetterEventParamsTextCycle : LetterEvent<LetterEventType::TextCycle> {
  int Cycle = 0;  // An index into CONST::TXT_DIALOG_TEXT_CYCLE.
};

struct LetterEventParamsBlipCycle : LetterEvent<LetterEventType::BlipCycle> {
  int Cycle = 0;  // An index into CONST::TXT_DIALOG_BLIP_CYCLE.
};

struct LetterEventParamsBlipTone : LetterEvent<LetterEventType::BlipTone> {
  TextEffectBlipTone Tone{};
};

struct LetterEventParamsMusic : LetterEvent<LetterEventType::Music> {
  std::string Target;
  float FadeInTime = 0;
  float FadeOutTime = 0.5f;  // Of the music that was playing.
};

struct LetterEventParamsSoundEffect : LetterEvent<LetterEventType::SoundEffect> {
  std::string Target;
  float FadeInTime = 0;
};

struct LetterEventParamsEnvironmentalSound : LetterEvent<LetterEventType::EnvironmentalSound> {
  std::string Target;
  float FadeInTime = 0;
};

template <LetterEventType EVENT_TYPE, class Transition>
struct StopSoundEvent : LetterEvent<EVENT_TYPE> {
  float Get(float elapsed) const { return EventProgress(elapsed, TransitionTime); }

  std::string Target;
  Transition TransitionType{};
  float TransitionTime = 0;
};

struct LetterEventParamsStopSoundEffect
    : StopSoundEvent<LetterEventType::StopSoundEffect, LetterEventParamsStopSoundEffectTransitionType> {};
struct LetterEventParamsStopEnvironmentalSound
    : StopSoundEvent<LetterEventType::StopEnvironmentalSound, LetterEventParamsStopEnvironmentalSoundTransitionType> {};

struct LetterEventParamsCameraShake : LetterEvent<LetterEventType::CameraShake> {
  // A fresh random offset in canvas units, which also rumbles the pads. Zero, and no rumble, once the shake is over.
  engine::Vec2 Get(float elapsed) const;
  static void SetVibration(engine::Vec2 offset);
  static void CancelVibration();

  engine::Vec2 Amplitude{5, 5};
  engine::Vec2 BaseAmplitude{0, 0};
  float FadeInTime = 0.1f;
  float CentralTime = 0.3f;
  float FadeOutTime = 0.1f;
};

struct LetterEventParamsCgPerformance : LetterEvent<LetterEventType::CgPerformance> {
  float GetT1Progress(float elapsed) const { return EventProgress(elapsed, TransitionTime); }
  float GetT2Progress(float elapsed) const { return EventProgress(elapsed, TransitionTime2); }
  engine::Rect GetRegion(float progress) const;

  std::string Target;  // Empty clears the CG.
  float ColorMultiplication = 1.0f / 3;
  LetterEventParamsCgPerformanceTransitionType TransitionType{};
  float TransitionTime = 0;
  float TransitionTime2 = 0;  // Of the move from one region to the other.
  float ShaderAngle = 0;
  // Texture coordinates. NaN in a tag with neither a picture nor a region.
  engine::Rect RegionStart{{0, 0}, {1, 1}};
  engine::Rect RegionEnd{{0, 0}, {1, 1}};
  engine::Vec2 Size{0, 0};
};

struct LetterEventParamsBlur : LetterEvent<LetterEventType::Blur> {
  float Get(float elapsed) const { return EventProgress(elapsed, TransitionTime); }

  int Target = 0;
  float TransitionTime = 0;
};

struct LetterEventParamsPictureTremble : LetterEvent<LetterEventType::PictureTremble> {
  engine::Vec2 Amplitude{0, 0};
};

struct LetterEventParamsStopPictureTremble : LetterEvent<LetterEventType::StopPictureTremble> {};

struct LetterEventParamsPicturePerformance : LetterEvent<LetterEventType::PicturePerformance> {
  float GetTransition(float elapsed) const { return EventProgress(elapsed, TransitionTime); }
  engine::Vec2 GetPosition(float elapsed) const;
  float GetScale(float elapsed) const;
  // Turns on by `delta` and answers the total.
  float GetSpinAngle(float delta) { return spin_angle_ += delta; }

  int Index = 0;       // The picture slot, 0 to 9.
  std::string Target;  // Empty clears the slot.
  float TransitionTime = 0;
  float ColorMultiplication = 1;
  // From the centre of the screen, y up. Positions and scales are NaN in a tag that gives no picture and none of them.
  engine::Vec2 PositionStart{0, 0};
  engine::Vec2 PositionEnd{0, 0};
  float PositionTime = 0;
  float ScaleStart = 1;
  float ScaleEnd = 1;
  float ScaleTime = 0;
  engine::Vec2 Size{0, 0};
  int Spin = 0;

 private:
  float spin_angle_ = 0;
};

template <LetterEventType EVENT_TYPE>
struct DecorationEvent : LetterEvent<EVENT_TYPE> {
  std::string Effect;
  bool ClearOthers = true;
  int StartIndex = 0;
};

struct LetterEventParamsDecoration : DecorationEvent<LetterEventType::Decoration> {};
struct LetterEventParamsStopDecoration : DecorationEvent<LetterEventType::StopDecoration> {};

struct LetterEventParamsClearDecoration : LetterEvent<LetterEventType::ClearDecoration> {
  float Duration = 0;
};

struct LetterEventParamsStartStabs : LetterEvent<LetterEventType::StartStabs> {};
struct LetterEventParamsStopStabs : LetterEvent<LetterEventType::StopStabs> {};

// Who plays each type of event. A type without a callback never fires.
//   callbacks.On<LetterEventParamsMusic>([](auto music) { Play(music->Target); });
class LetterEventCallbacks {
 public:
  using Callback = std::function<void(const LetterEventPtr&)>;

  // `play` takes a std::shared_ptr<Record>.
  template <class Record, class Player>
  LetterEventCallbacks& On(Player play) {
    slots_[static_cast<size_t>(Record::TYPE)] = [play = std::move(play)](const LetterEventPtr& event) {
      play(std::static_pointer_cast<Record>(event));
    };
    return *this;
  }

  const Callback& For(LetterEventType type) const { return slots_[static_cast<size_t>(type)]; }

 private:
  std::array<Callback, LETTER_EVENT_TYPES_COUNT> slots_;
};
