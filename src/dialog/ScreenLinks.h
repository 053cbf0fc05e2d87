// The calls that story scenes, tutorials and the side menu make into the dialog player and into screens that are
// wired apart from them. Whoever wires each of those fills in its own at start-up.
#pragma once

#include <functional>
#include <string>

struct ScreenLinks {
  // Emptied at each start-up.
  static ScreenLinks& Current();

  // Plays the dialog of the story data with that id, and calls `on_close` when it has closed.
  std::function<void(const std::string& id, std::function<void()> on_close)> start_dialog;
  std::function<void(bool)> enable_quit_button;

  // The map: whether it has new letters waiting to be picked from the mailbox, picking them, the god's animation, and
  // its own question before returning to the title.
  std::function<bool()> has_mails_to_pick;
  std::function<void()> pick_mails;
  std::function<void(float duration)> animate_god;
  std::function<void()> map_return_to_title;
  // The letter screen: whether it offers every ending of a side, and showing its next line.
  std::function<bool()> all_endings_enabled;
  std::function<void()> append_show_line;
  // The ending screen, once a tutorial that it asked for has been read.
  std::function<void()> ending_dialog_read;
  // The board's red hints for that letter.
  std::function<bool(const std::string& level_id)> hint_enabled;
  // The film that the video screen plays on its next entry.
  std::function<void(const std::string& movie)> set_movie_name;
};
