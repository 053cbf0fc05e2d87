/*
 * Converts system clock moments into tick counts from year 1, and prints them as dates. Local
 * shifts the count itself by the zone offset, so UTC and local readings of one moment differ and
 * cannot be compared with each other.
 */
#include "save/records/SaveTypes.h"

#include <fmt/core.h>

#include <ctime>

namespace {

using namespace std::chrono;

constexpr sys_days FIRST_DAY = year{1} / January / 1;
constexpr SaveTime::Ticks UNIX_EPOCH = sys_days{} - FIRST_DAY;
constexpr SaveTime::Ticks END_OF_CALENDAR = sys_days{year{10000} / January / 1} - FIRST_DAY;

}  // namespace

SaveTime SaveTime::Utc(system_clock::time_point moment) {
  return {(UNIX_EPOCH + floor<Ticks>(moment.time_since_epoch())).count()};
}

SaveTime SaveTime::Local(system_clock::time_point moment) {
  const std::time_t unix_seconds = system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&unix_seconds, &local);
  // tm_gmtoff is in seconds east of UTC: two hours ahead is 7200, which adds 72,000,000,000 ticks.
  return {Utc(moment).ticks + Ticks(seconds(local.tm_gmtoff)).count()};
}

bool SaveTime::IsValid() const { return ticks >= 0 && ticks < END_OF_CALENDAR.count(); }

int64_t SaveTime::UnixMilliseconds() const { return floor<milliseconds>(Ticks(ticks) - UNIX_EPOCH).count(); }

std::string SaveTime::ToString() const {
  // Rounding down rather than towards zero keeps the time of day positive: tick -1 is 23:59:59 on
  // the day before.
  const auto whole_days = floor<days>(Ticks(ticks));
  const year_month_day date{FIRST_DAY + whole_days};
  const hh_mm_ss time{floor<seconds>(Ticks(ticks) - whole_days)};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int{date.year()}, unsigned{date.month()},
                     unsigned{date.day()}, time.hours().count(), time.minutes().count(), time.seconds().count());
}
