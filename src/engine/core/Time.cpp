/*
 * Holds the state behind the clocks. Game time, delta and frame number change only in BeginFrame
 * or a restart, while real and calendar time are worked out at each request, from the system or
 * from the fake seconds counted so far.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <atomic>

namespace engine::Time {
namespace {

using Seconds = std::chrono::duration<double>;
using SteadyClock = std::chrono::steady_clock;

constexpr UtcTime FAKE_EPOCH = std::chrono::sys_days{std::chrono::year{2024} / 3 / 11} + std::chrono::hours{21};

std::atomic<bool> fake = false;
std::atomic<double> fake_real = 0;
std::atomic<UtcTime> fake_utc_at_start = FAKE_EPOCH;
SteadyClock::time_point start = SteadyClock::now();
double frame_began = 0;
double game_time = 0;
float delta = 0;
std::uint64_t frame = 0;

void Restart(bool use_fake) {
  fake = use_fake;
  fake_real = 0;
  fake_utc_at_start = FAKE_EPOCH;
  start = SteadyClock::now();
  frame_began = 0;
  game_time = 0;
  delta = 0;
  frame = 0;
}

UtcTime::duration FakeElapsed() { return std::chrono::duration_cast<UtcTime::duration>(Seconds(fake_real)); }

}  // namespace

double Now() { return game_time; }
float Delta() { return delta; }
double Real() { return fake ? fake_real.load() : Seconds(SteadyClock::now() - start).count(); }
std::uint64_t Frame() { return frame; }
UtcTime UtcNow() { return fake ? fake_utc_at_start.load() + FakeElapsed() : std::chrono::system_clock::now(); }

void UseSystemClock() { Restart(false); }
void UseFakeClock() { Restart(true); }
bool IsFake() { return fake; }

void BeginFrame(double fake_seconds) {
  if (fake) fake_real = fake_real + fake_seconds;
  const double now = Real();
  // The cap applies to the system clock alone: a stall of 2 seconds adds 1/3 to game time, while
  // 3600 fake seconds count in full.
  const double step = fake ? fake_seconds : std::min(now - frame_began, MAX_DELTA);
  // Stores the uncapped time, so later frames do not make up for what a stall lost.
  frame_began = now;
  game_time += step;
  delta = static_cast<float>(step);
  ++frame;
}

// UtcNow adds the elapsed fake seconds back: setting 12:00:00 after 30 seconds stores 11:59:30.
void SetFakeUtc(UtcTime now) { fake_utc_at_start = now - FakeElapsed(); }

}  // namespace engine::Time
