// The running text reveals, by id. Callbacks run inside Update and may start or end any reveal, or destroy its widget.
// A reveal whose widget is gone ends without calling back.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "text/LetterEvents.h"

class ProcessedRichText;
namespace engine {
class Text;
}

// What every kind of reveal is given.
struct Reveal {
  std::shared_ptr<const ProcessedRichText> processed_content{};  // Already wrapped for the widget.
  std::vector<int> letter_event_positions{};
  std::vector<LetterEventPtr> letter_event_params{};
  LetterEventCallbacks event_callbacks{};
  float stalling_time = 0;  // The extra wait after punctuation.
  std::function<void()> end_callback{};
};

struct OneByOneOptions {
  float speed_multiplier = 1;
  bool skip_disabled_by_speed_tag = false;
  bool remove_whitespaces = false;  // Leading white space counts as already shown.
  std::vector<int> pause_poses{};
  std::function<void()> pause_callback{};  // Without it the reveal never pauses.
  // Told at each pause and at the end where the continue marker belongs: the letter screen's SpNextX and SpNextY.
  std::function<void(engine::Vec2)> marker_callback{};
};

struct DialogOptions {
  int default_text_cycle = 0;
  int default_blip_cycle = 0;
  TextEffectBlipTone default_blip_tone{};
};

class TextEffectManager {
 public:
  // Drops every reveal and counts ids from 1 again.
  static void Init();
  static void Update();

  // The typewriter of letters and endings. Fires every type of event.
  static int OneByOneAppear(engine::Text& txt, Reveal reveal, OneByOneOptions options);
  // Speech with blips. Fires the music, sound and camera-shake events.
  static int DialogAppear(engine::Text& txt, Reveal reveal, DialogOptions options);
  // Each element fades in. Fires the same events as speech, less the environmental sounds.
  static int FadeAppear(engine::Text& txt, Reveal reveal);

  // These do nothing for an id that is not running.
  static void SkipEffect(int id);
  static void ContinueEffect(int id);
  // Shows the whole text at once. The end callback never runs, whatever `cancel_callback` says.
  static void EndEffect(int id, bool cancel_callback = true);
  static void TryEndEffect(int id, bool cancel_callback = true) { EndEffect(id, cancel_callback); }

  // Neither ended nor stopped at a pause.
  static bool IsPlaying(int id);
  static bool IsPending(int id);
  // The last pause taken, -1 before the first. An id that is not running is logged and answers 0.
  static int GetPauseIndex(int id);
  static int GetCount();
};
