/*
 * Checks how a portrait's image name is picked from a person's code and what the player knows of
 * them, and how a reading speed setting becomes a factor for a language. Each expectation calls
 * the function directly and compares the result.
 */
#include "shell/SharedPictures.h"

#include <gmock/gmock.h>

#include "driver/GameDriver.h"
#include "shell/ReadingSpeed.h"

namespace {

TEST(SharedPictures, PortraitsAreNamedByWhatThePlayerKnows) {
  struct Case {
    std::string_view code;
    bool second, name, avatar;
    std::string_view header;
  };
  // The suffix is 2 for name and face, 1 for the name alone. With the face alone "pi" gets 3 but
  // "lw" gets 0.
  constexpr Case CASES[] = {
      {"gap", true, true, true, "header_gap"},   {"lw", true, false, false, "header_lw2_2"},
      {"lw", false, true, true, "header_lw_2"},  {"lw", false, true, false, "header_lw_1"},
      {"pi", false, false, true, "header_pi_3"}, {"lw", false, false, true, "header_lw_0"},
  };
  for (const auto& [code, second, name, avatar, header] : CASES) {
    EXPECT_EQ(SharedPictures::GetHeaderImageName(code, second, name, avatar), header);
  }

  // A second portrait shows even while the first is locked.
  EXPECT_EQ(SharedPictures::GetProfilesListImageName("jz", true, false, true), "profiles_list_jz2_2");
  // Locked outweighs selected: the last flag is true here, yet the suffix is 0.
  EXPECT_EQ(SharedPictures::GetProfilesListImageName("jz", false, false, true), "profiles_list_jz_0");
  EXPECT_EQ(SharedPictures::GetProfilesListImageName("jz", false, true, false), "profiles_list_jz_1");
}

TEST(ReadingSpeed, StretchesByTheLanguagesFigureOrNotAtAll) {
  GameDriver game;
  const LanguageTag english = LanguageTag::Parse("eng-Latn-US");
  EXPECT_FLOAT_EQ(GetReadingSpeedCoefficient(1, english), 0.7f);
  EXPECT_FLOAT_EQ(GetReadingSpeedCoefficient(5, english), 2.4f);
  // Settings 0 and 6, one step outside 1 and 5, give a factor of 1.
  EXPECT_FLOAT_EQ(GetReadingSpeedCoefficient(0, english), 1);
  EXPECT_FLOAT_EQ(GetReadingSpeedCoefficient(6, english), 1);
}

}  // namespace
