// One running reveal of a text. TextEffectManager makes and drives them; the three kinds differ in how they advance.
#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "text/TextEffectManager.h"

enum class TextEffectType { OneByOne, Dialog, Fade };

class TextEffect {
 public:
  virtual ~TextEffect() = default;

  virtual TextEffectType Type() const = 0;
  static constexpr int LetterEventTypesCount() { return LETTER_EVENT_TYPES_COUNT; }

  void Update(float frame_time);
  virtual void Skip() { skipping_ = true; }
  void Continue() { pending_ = false; }
  // Shows the whole text. The manager runs the end callback afterwards, unless it is cancelled here.
  void End(bool cancel_callback = false);
  void RunEndCallback();

  bool HasEnded() const { return ended_; }
  bool IsPending() const { return pending_; }
  int GetPauseIndex() const { return checked_pause_index_; }

 protected:
  TextEffect(engine::Text& text, Reveal reveal, bool skip_leading_whitespace);

  virtual void Advance(float frame_time) = 0;
  virtual void ShowWholeText();

  // Any callback may end the effect or destroy its widget, so this is asked after each.
  bool IsAlive() const { return !ended_ && text_; }
  bool IsPastEnd(int element) const;
  const ProcessedRichText& Content() const { return *reveal_.processed_content; }

  // Moves on by one element. False when a delay tag holds that element back.
  bool RevealNext();
  void StallAtPunctuation();
  void ShowElements(int count);
  // Fires the first event of this type that is due and has not fired. Answers whether there was one.
  bool CheckAndTriggerEvent(LetterEventType event_type, int element);
  // Fires all that is due from Music to `last_type` for the elements revealed since `first`, and ends the effect if
  // they ran past the text. Answers whether the effect is over.
  bool TriggerOtherEvents(int first, LetterEventType last_type);

  engine::Ref<engine::Text> text_;
  Reveal reveal_;
  int last_element_index_ = -1;
  float time_until_next_element_ = 0;
  bool skipping_ = false;
  bool pending_ = false;
  int checked_pause_index_ = -1;

 private:
  void AddDelay(const LetterEventParamsDelay& delay) { time_until_next_element_ += delay.Duration; }
  static bool IsEndSig(const std::string& element);

  bool ended_ = false;
  int checked_stall_index_ = -1;
  std::array<int, LETTER_EVENT_TYPES_COUNT> letter_event_checked_indices_;
};

class OneByOneEffect : public TextEffect {
 public:
  OneByOneEffect(engine::Text& text, Reveal reveal, OneByOneOptions options);

  TextEffectType Type() const override { return TextEffectType::OneByOne; }
  void Skip() override;

 private:
  void Advance(float frame_time) override;
  void ShowWholeText() override;
  bool TriggerOtherEventsForOneByOne(int first) { return TriggerOtherEvents(first, LetterEventType::StopStabs); }
  // Takes the next pause if it lies at or before this position.
  bool AtPausePos(int position);
  void Pause();
  void UpdateSpNextPosition(int element);

  OneByOneOptions options_;
};

class DialogEffect : public TextEffect {
 public:
  DialogEffect(engine::Text& text, Reveal reveal, DialogOptions options);

  TextEffectType Type() const override { return TextEffectType::Dialog; }

 private:
  void Advance(float frame_time) override;
  bool TriggerOtherEventsForDialog(int first) { return TriggerOtherEvents(first, LetterEventType::CameraShake); }
  void ChangeCurrentTextCycle(int cycle);
  void ChangeCurrentBlipCycle(int cycle);
  void ChangeCurrentBlipTone(TextEffectBlipTone tone) { current_blip_tone_ = tone; }
  void Blip();

  int current_text_cycle_ = 0;
  int current_blip_cycle_ = 0;
  TextEffectBlipTone current_blip_tone_{};
  float time_until_next_blip_ = 0;
};

class FadeEffect : public TextEffect {
 public:
  FadeEffect(engine::Text& text, Reveal reveal) : TextEffect(text, std::move(reveal), true) {}

  TextEffectType Type() const override { return TextEffectType::Fade; }

 private:
  void Advance(float frame_time) override;
  void ShowWholeText() override;
  void RevealDueElements(float step);

  float time_until_next_element_initial_ = 0;
};
