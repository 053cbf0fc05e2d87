// Where a performance has got to: which line comes next, whether its reveal runs or waits at a pause, speech lines
// handed to the dialog player, and reading on by itself.
#pragma once

#include <string>
#include <vector>

class LetterContent;

class ReadingFlow {
 public:
  static constexpr float AUTO_READING_PENDING = 0.2f;    // After a pause, auto reading goes on this much later...
  static constexpr float AUTO_READING_PARAGRAPH = 0.7f;  // ...and after a line, this much later.

  // What the screen does for the flow.
  class Host {
   public:
    virtual ~Host() = default;
    virtual bool IsInDialog() const = 0;
    // Until the good ending, speech inside letters is played; after it, passed over.
    virtual bool PlaysDialogs() const = 0;
    virtual void StartDialog(const std::vector<std::string>& content_ids) = 0;
    // Shows the page of display line n and starts its reveal; answers the reveal's handle.
    virtual int RevealLine(int n) = 0;
    // The signature has been read and the player has asked for more.
    virtual void ReadLetterDone() = 0;
    virtual void UpdateNextArrow() = 0;
  };

  ReadingFlow(const LetterContent& content, Host& host) : content_(content), host_(host) {}

  // How many content lines the reading goes past the last one before it is done: one for a letter's signature,
  // none for an ending, which has no signature.
  void SetClosingLines(int lines) { closing_lines_ = lines; }
  // Whether a page whose last line is marked to turn by itself does so: a letter's pages do, an ending's do not.
  void SetTurnsMarkedPages(bool on) { turns_marked_pages_ = on; }

  // From the first line; the reveals of an earlier reading are ended.
  void Start();
  // Not ready: input no longer proceeds.
  void Stop();
  void EndAllLines();

  // The next line, or the end. Speech lines are taken first, and empty lines passed over.
  void ShowLine();
  // A click or a key: skips (when the setting allows), continues a pause or shows the next line. False when refused.
  bool Proceed(bool skip_texts, bool fast_skipping);
  void ForceSkipLine();
  void ContinueLine();

  // Once a frame in a performance, when no key asked for anything.
  void UpdateAutomatic(double now);
  // Auto reading waits this long from now.
  void MarkTime(double now) { auto_reading_time_ = now; }
  void SetAutoReading(bool on) { auto_reading_ = on; }
  bool IsAutoReading() const { return auto_reading_; }

  bool IsReady() const { return is_letter_ready_; }
  bool IsContentPlaying() const;
  bool IsContentPending() const;
  int NextContentLine() const { return cur_letter_line_index_; }
  // The next display line; the one being revealed is the one before.
  int NextDisplayLine() const { return cur_str_line_index_; }

 private:
  int DisplayCount() const;
  int ContentCount() const;
  bool IsEmpty(int n) const;

  const LetterContent& content_;
  Host& host_;
  int cur_letter_line_index_ = 0;
  int cur_str_line_index_ = 0;
  std::vector<int> text_eff_handles_;
  bool is_letter_ready_ = false;
  bool auto_reading_ = false;
  double auto_reading_time_ = 0;
  int closing_lines_ = 1;
  bool turns_marked_pages_ = true;
};
