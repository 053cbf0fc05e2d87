// Reads the markup of one display line: its head and tail marks, its events and links, and the rich text it shows.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "markup/LetterParser.h"
#include "markup/MarkupScanner.h"

// Good for one Read. Spans that the line leaves open end with it, and closing tags that close nothing are dropped.
class LineReader {
 public:
  explicit LineReader(MarkupOptions options) : options_(options) {}

  ContentDisplay Read(std::string_view line);

 private:
  void TakeTailMarks(std::string_view& line);
  bool ApplyHeadMark(const MarkupTag& tag);
  void ReadTag(const MarkupTag& tag);
  void ReadEvent(const MarkupTag& tag);
  void ReadIcon(const MarkupTag& tag);
  void ReadImage(const MarkupTag& tag);
  void BeginEmphasis(const MarkupTag& tag);
  void EndEmphasis();
  void BeginLink(const MarkupTag& tag);
  void EndLink();
  void BeginColor(std::string_view tag);
  void EndColor();

  void Show(std::string_view text);
  void Count(std::string_view text);
  int Here() const { return static_cast<int>(counted_.size()); }
  void TurnOffsetsIntoElements();

  MarkupOptions options_;
  ContentDisplay line_;
  std::string shown_;
  // The text that positions are counted in. Until the line is read they are offsets into it.
  std::u16string counted_;
  int open_colors_ = 0;
  std::deque<bool> open_emphases_;  // Whether each is coloured.
  size_t closed_links_ = 0;
};
