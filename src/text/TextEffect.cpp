/*
 * Reveals a text step by step as frames pass and fires the events tied to its elements on the way.
 * Update calls Advance, which counts time_until_next_element_ down, moves last_element_index_ on
 * while no wait is left, fires events and then shows the text so far. Stepping one place past the
 * last element ends the effect, and End shows the whole text. Callbacks run in the middle of this,
 * so ask IsAlive before touching the widget after one.
 */
#include "text/TextEffect.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "services/SoundManager.h"
#include "services/utility/Numbers.h"
#include "services/utility/Screen.h"
#include "text/ProcessedRichText.h"
#include "text/TextTiming.h"

using namespace engine;

namespace {

// The entry of the timing tables that the typewriter and the fade go by.
constexpr int NORMAL_SPEED = 3;
// From the last character's cursor to the continue marker.
constexpr Vec2 MARKER_OFFSET{20, -50};

constexpr LetterEventType FADE_EVENTS[] = {LetterEventType::Music, LetterEventType::SoundEffect,
                                           LetterEventType::StopSoundEffect, LetterEventType::CameraShake};

int ValidCycle(int cycle) { return std::clamp<int>(cycle, 0, std::tuple_size_v<CONST::TimingTable> - 1); }

}  // namespace

TextEffect::TextEffect(Text& text, Reveal reveal, bool skip_leading_whitespace)
    : text_(&text), reveal_(std::move(reveal)) {
  if (!reveal_.processed_content) reveal_.processed_content = std::make_shared<ProcessedRichText>();
  // One before the first element to show, since advancing adds one before it uses the index.
  if (skip_leading_whitespace) last_element_index_ = Content().GetElementIndexOfFirstNonWhitespaceCharacter() - 1;
  letter_event_checked_indices_.fill(-1);
  reveal_.event_callbacks.On<LetterEventParamsDelay>([this](const auto& delay) { AddDelay(*delay); });
}

void TextEffect::Update(float frame_time) {
  if (IsAlive() && !pending_) Advance(frame_time);
  // With the widget gone, End only marks the effect as ended and drops the callback.
  if (!text_) End(true);
}

void TextEffect::End(bool cancel_callback) {
  if (cancel_callback) reveal_.end_callback = nullptr;
  const bool was_alive = IsAlive();
  // Set before the text is shown, because a marker callback run from ShowWholeText may call End
  // again and would otherwise recurse.
  ended_ = true;
  if (was_alive) ShowWholeText();
}

void TextEffect::RunEndCallback() {
  const auto callback = std::exchange(reveal_.end_callback, nullptr);
  if (callback && text_) callback();
}

void TextEffect::ShowWholeText() { text_->SetText(Content().WrappedText()); }

void TextEffect::ShowElements(int count) { text_->SetText(Content().GetSubstringForTextEffectOneByOne(count, false)); }

bool TextEffect::IsPastEnd(int element) const { return element >= Content().ProcessedLengthInElements(); }

bool TextEffect::RevealNext() {
  // One due Delay event at most is fired, and AddDelay puts its duration into
  // time_until_next_element_. The index has moved on even when the answer is false, so callers
  // then show one element fewer: held at index 5, elements 0 to 4 are seen.
  CheckAndTriggerEvent(LetterEventType::Delay, ++last_element_index_);
  return !(time_until_next_element_ > 0);
}

bool TextEffect::IsEndSig(const std::string& element) { return Contains(CONST::WAIT_AT_PUNCTUATIONS, element); }

void TextEffect::StallAtPunctuation() {
  // Pause can set the index back, and an element that comes round again must not stall twice.
  if (last_element_index_ <= checked_stall_index_) return;
  const auto element = Content().GetElementAt(last_element_index_);
  if (!element || !IsEndSig(*element)) return;
  time_until_next_element_ += reveal_.stalling_time;
  checked_stall_index_ = last_element_index_;
}

bool TextEffect::CheckAndTriggerEvent(LetterEventType event_type, int element) {
  const auto& callback = reveal_.event_callbacks.For(event_type);
  if (!callback || !IsAlive()) return false;

  int& last_fired = letter_event_checked_indices_[static_cast<size_t>(event_type)];
  const size_t count = std::min(reveal_.letter_event_positions.size(), reveal_.letter_event_params.size());
  for (size_t i = last_fired + 1; i < count; ++i) {
    const LetterEventPtr& event = reveal_.letter_event_params[i];
    // Events that are not due are passed over, but last_fired jumps to the one that fires. Events
    // of one type must therefore be listed by ascending position: with positions 9 and 4, firing
    // the second leaves the first behind for good.
    if (reveal_.letter_event_positions[i] > element || !event || event->EventType() != event_type) continue;
    // Recorded before the callback, which may lead back here and would fire the same event again.
    last_fired = static_cast<int>(i);
    callback(event);
    return true;
  }
  return false;
}

bool TextEffect::TriggerOtherEvents(int first, LetterEventType last_type) {
  for (int element = first; element <= last_element_index_; ++element) {
    // A round fires at most one event per type, so rounds repeat until one fires nothing: two
    // sound effects on one element take two rounds and an idle third. The range of types relies on
    // the order of LetterEventType.
    for (bool fired = true; fired;) {
      fired = false;
      for (int type = static_cast<int>(LetterEventType::Music); type <= static_cast<int>(last_type); ++type) {
        fired |= CheckAndTriggerEvent(static_cast<LetterEventType>(type), element);
      }
    }
    if (IsPastEnd(element)) End();
  }
  return !IsAlive();
}

OneByOneEffect::OneByOneEffect(Text& text, Reveal reveal, OneByOneOptions options)
    : TextEffect(text, std::move(reveal), options.remove_whitespaces), options_(std::move(options)) {
  // The step is divided by this; zero, negative and NaN all become 1.
  if (!(options_.speed_multiplier > 0)) options_.speed_multiplier = 1;
}

void OneByOneEffect::Skip() {
  skipping_ = !options_.skip_disabled_by_speed_tag;
  if (skipping_) time_until_next_element_ = 0;
}

void OneByOneEffect::Advance(float frame_time) {
  // Time overdrawn by a long frame is carried on as a negative rest, so the pace does not hang on
  // the frame rate. With a step of 0.1, a first frame of 0.25 reveals three elements and leaves
  // 0.05 to wait.
  time_until_next_element_ -= frame_time;
  if (time_until_next_element_ > 0) return;

  const int first = last_element_index_ + 1;
  const float step = CONST::TXT_APPEAR_SPEED[NORMAL_SPEED] / options_.speed_multiplier;
  bool delayed = false;
  do {
    delayed = !RevealNext();
    if (delayed || IsPastEnd(last_element_index_)) break;
    if (AtPausePos(last_element_index_ + 1)) {
      Pause();
      break;
    }
    StallAtPunctuation();
    // Skipping drops the stall just added as well, so the loop runs on to the next delay, pause or
    // the end of the text.
    time_until_next_element_ = skipping_ ? 0 : time_until_next_element_ + step;
  } while (!(time_until_next_element_ > 0));

  if (TriggerOtherEventsForOneByOne(first)) return;
  ShowElements(delayed ? last_element_index_ : last_element_index_ + 1);
  // Only Pause sets this, and AtPausePos lets it run only if there is a pause callback, so the
  // call below needs no check.
  if (!pending_) return;
  UpdateSpNextPosition(last_element_index_);
  options_.pause_callback();
}

bool OneByOneEffect::AtPausePos(int position) {
  if (!options_.pause_callback) return false;
  for (int i = checked_pause_index_ + 1; i < std::ssize(options_.pause_poses); ++i) {
    if (options_.pause_poses[i] > position) continue;
    checked_pause_index_ = i;
    return true;
  }
  return false;
}

void OneByOneEffect::Pause() {
  time_until_next_element_ = 0;
  // A pause at 4 gives index 3, so 4 elements show and the next step goes on with index 4.
  last_element_index_ = options_.pause_poses[checked_pause_index_] - 1;
  skipping_ = false;
  pending_ = true;
}

void OneByOneEffect::ShowWholeText() {
  TextEffect::ShowWholeText();
  UpdateSpNextPosition(Content().ProcessedLengthInElements() - 1);
}

void OneByOneEffect::UpdateSpNextPosition(int element) {
  if (!options_.marker_callback) return;
  const std::string shown = text_->GetText();
  // For a moment the widget holds only the text up to this element, so that its last character is
  // the one the marker follows; the invisible remainder would otherwise supply it. The position is
  // copied before the shown text is put back.
  text_->SetText(Content().GetSubstringForTextWrappingSystem(element + 1));
  const auto& characters = text_->Characters();
  const std::optional<Vec2> cursor = characters.empty() ? std::nullopt : std::optional(characters.back().position);
  text_->SetText(shown);
  if (!cursor) return;

  const float line_y = text_->GetNode().AnchoredPosition().y + Utility::GetRefScreenH() / 2;
  options_.marker_callback(*cursor + Vec2(0, line_y) + MARKER_OFFSET);
}

DialogEffect::DialogEffect(Text& text, Reveal reveal, DialogOptions options)
    : TextEffect(text, std::move(reveal), true) {
  ChangeCurrentTextCycle(options.default_text_cycle);
  ChangeCurrentBlipCycle(options.default_blip_cycle);
  ChangeCurrentBlipTone(options.default_blip_tone);
  reveal_.event_callbacks
      .On<LetterEventParamsTextCycle>([this](const auto& event) { ChangeCurrentTextCycle(event->Cycle); })
      .On<LetterEventParamsBlipCycle>([this](const auto& event) { ChangeCurrentBlipCycle(event->Cycle); })
      .On<LetterEventParamsBlipTone>([this](const auto& event) { ChangeCurrentBlipTone(event->Tone); });
}

void DialogEffect::ChangeCurrentTextCycle(int cycle) { current_text_cycle_ = ValidCycle(cycle); }
void DialogEffect::ChangeCurrentBlipCycle(int cycle) { current_blip_cycle_ = ValidCycle(cycle); }

void DialogEffect::Advance(float frame_time) {
  time_until_next_element_ -= frame_time;
  time_until_next_blip_ -= frame_time;
  if (time_until_next_element_ > 0) return;

  const int first = last_element_index_ + 1;
  bool delayed = false;
  do {
    delayed = !RevealNext();
    if (delayed) break;
    // Checked before the wait is worked out, so a new text cycle already applies to the wait after
    // this element.
    for (const auto type : {LetterEventType::TextCycle, LetterEventType::BlipCycle, LetterEventType::BlipTone}) {
      CheckAndTriggerEvent(type, last_element_index_);
    }
    if (IsPastEnd(last_element_index_)) break;
    StallAtPunctuation();
    // Even a skipped line still breathes at its punctuation.
    time_until_next_element_ = skipping_ ? std::max(0.0f, time_until_next_element_)
                                         : time_until_next_element_ + CONST::TXT_DIALOG_TEXT_CYCLE[current_text_cycle_];
  } while (!(time_until_next_element_ > 0));

  if (TriggerOtherEventsForDialog(first)) return;
  ShowElements(delayed ? last_element_index_ : last_element_index_ + 1);
  if (!delayed && time_until_next_blip_ <= 0) Blip();
}

void DialogEffect::Blip() {
  if (SoundManager* sound = SoundManager::Instance()) {
    if (current_blip_tone_ == TextEffectBlipTone::Mid) sound->PlayBlipMid();
    if (current_blip_tone_ == TextEffectBlipTone::High) sound->PlayBlipHigh();
  }
  // Set, not added to, so that a late blip brings no burst of others. A tone other than Mid or
  // High is silent but keeps the rhythm.
  time_until_next_blip_ = CONST::TXT_DIALOG_BLIP_CYCLE[current_blip_cycle_] * Utility::BlipSpeedRate();
}

void FadeEffect::Advance(float frame_time) {
  const float step = CONST::TXT_FADEAPPEAR_SPEED[NORMAL_SPEED];
  time_until_next_element_ -= frame_time;
  if (time_until_next_element_ <= 0) {
    const int first = last_element_index_ + 1;
    RevealDueElements(step);
    for (int element = first; element <= last_element_index_; ++element) {
      for (const LetterEventType type : FADE_EVENTS) CheckAndTriggerEvent(type, element);
      if (IsPastEnd(element)) End();
    }
    if (!IsAlive()) return;
  }

  // The elapsed time is measured against the step alone, so a stall lengthens the wait and not the
  // fade: with a step of 0.2 and a stall of 0.5 the wait is 0.7, but progress is still taken over
  // 0.2.
  const float alpha = Clamp01(EventProgress(time_until_next_element_initial_ - time_until_next_element_, step));
  text_->SetText(Content().GetSubstringForTextEffectFade(last_element_index_ + 1, alpha, text_->GetColor()));
}

void FadeEffect::RevealDueElements(float step) {
  while (!(time_until_next_element_ > 0) && !IsPastEnd(++last_element_index_)) {
    StallAtPunctuation();
    if (skipping_) {
      time_until_next_element_ = std::max(0.0f, time_until_next_element_);
      // Makes the elapsed time in Advance start at one whole step, so a skipped element does not
      // fade in even while its stall runs: 0.7 - 0.5 is 0.2, the step.
      time_until_next_element_initial_ = step + time_until_next_element_;
    } else {
      time_until_next_element_ += step;
      time_until_next_element_initial_ = time_until_next_element_;
    }
  }
}

void FadeEffect::ShowWholeText() { text_->SetText(Content().OriginalText()); }
