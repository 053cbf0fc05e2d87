#include "letter/ReadingFlow.h"

#include "letter/LetterContent.h"
#include "text/TextEffectManager.h"

int ReadingFlow::DisplayCount() const { return static_cast<int>(content_.DisplayLines().size()); }
int ReadingFlow::ContentCount() const { return static_cast<int>(content_.ContentLines().size()); }

bool ReadingFlow::IsEmpty(int n) const {
  const ContentDisplay& line = content_.DisplayLines()[n];
  return !line.content_ || line.content_->OriginalText().empty();
}

void ReadingFlow::Start() {
  EndAllLines();
  cur_letter_line_index_ = 0;
  cur_str_line_index_ = 0;
  is_letter_ready_ = true;
  auto_reading_ = false;
}

void ReadingFlow::Stop() {
  is_letter_ready_ = false;
  auto_reading_ = false;
}

void ReadingFlow::EndAllLines() {
  for (const int handle : text_eff_handles_) TextEffectManager::TryEndEffect(handle, true);
  text_eff_handles_.clear();
}

bool ReadingFlow::IsContentPlaying() const {
  return !text_eff_handles_.empty() && TextEffectManager::IsPlaying(text_eff_handles_.back());
}

bool ReadingFlow::IsContentPending() const {
  return !text_eff_handles_.empty() && TextEffectManager::IsPending(text_eff_handles_.back());
}

void ReadingFlow::ShowLine() {
  // An empty line is passed over and the tests made again from the top, so that speech after it is not lost.
  for (;;) {
    const int c = cur_letter_line_index_;
    if (c >= ContentCount() + closing_lines_) {
      Stop();
      host_.ReadLetterDone();
      return;
    }
    if (content_.IsDialogLine(c)) {
      const std::vector<std::string> run = content_.DialogRunAt(c);
      cur_letter_line_index_ += static_cast<int>(run.size());
      if (!host_.PlaysDialogs()) continue;
      auto_reading_ = false;
      host_.StartDialog(run);
      host_.UpdateNextArrow();
      return;
    }
    // Speech is looked for first, so that an ending made only of speech still speaks before it ends.
    const int n = cur_str_line_index_;
    if (n >= DisplayCount()) {
      Stop();
      host_.ReadLetterDone();
      return;
    }
    // The last line is revealed even when empty, so that what it does still happens; the next proceed ends the letter.
    if (IsEmpty(n) && n + 1 < DisplayCount()) {
      cur_letter_line_index_ += content_.DisplayLines()[n].advance_;
      ++cur_str_line_index_;
      continue;
    }
    text_eff_handles_.push_back(host_.RevealLine(n));
    cur_letter_line_index_ += content_.DisplayLines()[n].advance_;
    ++cur_str_line_index_;
    host_.UpdateNextArrow();
    return;
  }
}

bool ReadingFlow::Proceed(bool skip_texts, bool fast_skipping) {
  if (host_.IsInDialog() || !is_letter_ready_) return false;
  if (IsContentPlaying() && !IsContentPending()) {
    if (skip_texts) ForceSkipLine();
    return true;
  }
  if (IsContentPending()) {
    ContinueLine();
  } else {
    ShowLine();
  }
  if (fast_skipping) ForceSkipLine();
  return true;
}

void ReadingFlow::ForceSkipLine() {
  if (IsContentPlaying()) TextEffectManager::SkipEffect(text_eff_handles_.back());
  host_.UpdateNextArrow();
}

void ReadingFlow::ContinueLine() {
  if (!text_eff_handles_.empty()) TextEffectManager::ContinueEffect(text_eff_handles_.back());
  host_.UpdateNextArrow();
}

void ReadingFlow::UpdateAutomatic(double now) {
  if (!is_letter_ready_) return;
  const double waited = now - auto_reading_time_;
  const bool idle = !IsContentPlaying() && !IsContentPending();
  if (auto_reading_ && !host_.IsInDialog()) {
    if (IsContentPending() && waited >= AUTO_READING_PENDING) {
      Proceed(false, false);
    } else if (idle && waited >= AUTO_READING_PARAGRAPH) {
      Proceed(false, false);
    }
    return;
  }
  // A page marked to turn by itself does so, also without auto reading; never after the first line.
  const int n = cur_str_line_index_;
  if (turns_marked_pages_ && idle && waited >= AUTO_READING_PARAGRAPH && n > 1 && n < DisplayCount() &&
      content_.DisplayLines()[n - 1].autoff_) {
    Proceed(false, false);
  }
}
