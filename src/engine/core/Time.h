// The clocks. All of the game's time comes through here, so a test can run an hour in a moment.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine::Time {

using UtcTime = std::chrono::system_clock::time_point;

// A frame that took longer (a stall, a suspended machine) advances game time by only this much.
inline constexpr double MAX_DELTA = 1.0 / 3;

// Game seconds at the start of this frame; the same throughout the frame.
double Now();
// Game seconds since the previous frame.
float Delta();
// Seconds since start-up, stalls included. Any thread may ask.
double Real();
std::uint64_t Frame();
// The calendar clock, which the player can set. Any thread may ask.
UtcTime UtcNow();

// Each restarts every clock from zero.
void UseSystemClock();
void UseFakeClock();
bool IsFake();

// Starts a frame. On the fake clock `fake_seconds` pass first, and all of them count as game time.
void BeginFrame(double fake_seconds = 1.0 / 60);
// Sets the fake calendar clock, which then runs on with real time.
void SetFakeUtc(UtcTime now);

}  // namespace engine::Time
