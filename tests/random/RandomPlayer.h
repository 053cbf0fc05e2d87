// Plays the game with seeded random input: clicks and drags (often on whatever can be clicked), the wheel, keys, the
// pad, plugging it in and out, and resizing the window, with pauses of random length so that much of it lands in fades.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "driver/GameDriver.h"
#include "engine/core/Log.h"

class RandomPlayer {
 public:
  // The shipped build's settings leave the title's share pages to each release, and its buttons say so in the log.
  static constexpr std::string_view EXCUSED_ERROR = "The title has no address for";

  RandomPlayer(GameDriver& game, std::uint32_t seed);

  // When the game quits, as the title's exit or a double Escape asks, it is started again as the player would. Stops
  // at the first error in the log, so that the last events are those that led to it.
  void Play(int events);
  // Goes back to the map or the title by input alone, as a player who wants to leave would; false if it cannot.
  bool FindTheWayHome();
  bool IsHome() const;

  int Played() const { return played_; }
  int Restarts() const { return restarts_; }
  // The last events, oldest first, and the last tries to find the way home, for the failure message.
  std::string Recent() const;

 private:
  void PlayOne();
  void Note(std::string event);
  void RestartIfQuit();
  void AnswerMessage(bool by_pad);

  float Chance() { return std::uniform_real_distribution<float>(0, 1)(random_); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  engine::Vec2 AnyPoint();
  // The middle of something that takes clicks, or anywhere when nothing does.
  engine::Vec2 SomethingToClick();

  GameDriver& game_;
  std::mt19937 random_;
  std::deque<std::string> recent_;
  std::deque<std::string> tries_;
  bool finding_home_ = false;
  bool verbose_ = false;
  int played_ = 0;
  int restarts_ = 0;
  int questions_ = 0;
  // Errors may be logged on worker threads.
  std::atomic<bool> error_logged_ = false;
  engine::LogListener errors_;
};
