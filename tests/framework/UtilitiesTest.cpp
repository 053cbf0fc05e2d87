/*
 * Checks small helpers for text, containers and random numbers, and then how the game's settings
 * are read from JSON. The helpers are called directly with edge cases beside their expected
 * results. Settings follow two steps: parsing accepts anything, logs what is wrong and falls back
 * to defaults, and the Require calls later throw if the game can't start with the result. Tests
 * that read the settings file from disk change the assets folder and the loaded instance, both
 * shared by the process, and put them back at the end.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Os.h"
#include "framework/Core.h"
#include "framework/GameConfig.h"
#include "framework/GenericPool.h"
#include "framework/MersenneTwister.h"
#include "framework/StringInfoUtility.h"
#include "framework/StringUtil.h"
#include "support/LogWatch.h"
#include "support/TempFolder.h"

namespace {

using namespace VantorPlatform;

TEST(FileNames, LoseWhatNoFileSystemTakes) {
  // Besides the reserved signs, control characters go, including U+0085, but the no-break space
  // stays. The noncharacters U+1FFFE and U+FDD0 go while U+FFFD stays, and so does an encoded lone
  // surrogate get dropped.
  const std::pair<std::string, std::string> CASES[] = {
      {"a<b>:c\"*/?\\|", "abc"},
      {"a\t\x7F\u0085\u00A0b", "a\u00A0b"},
      {"\U0001F600\U0001FFFE\uFDD0\uFFFD", "\U0001F600\uFFFD"},
      {"lone\xED\xA0\x80", "lone"},
  };
  for (const auto& [name, cleaned] : CASES) EXPECT_EQ(Core::RemoveInvalidCharactersForFilename(name), cleaned);
}

TEST(Time33Hash, WrapsIntoSignedValues) {
  EXPECT_EQ(StringUtil::GetTime33HashCode(""), 0);
  // Each step multiplies by 33 and adds the next unit: 97 * 33 + 98 = 3299.
  EXPECT_EQ(StringUtil::GetTime33HashCode("ab"), 3299);
  // A character beyond U+FFFF counts as its two UTF-16 halves, not as one code point.
  EXPECT_EQ(StringUtil::GetTime33HashCode("\U00010000"), 0xD800 * 33 + 0xDC00);
  // Long enough to overflow 32 bits, so the result wraps to a negative number.
  EXPECT_EQ(StringUtil::GetTime33HashCode("ui-letter.bundle"), -230340189);
}

TEST(TextElements, KeepMarksWithTheirBase) {
  // Starts are counted in UTF-16 units. In the second case e and its two marks fill 0 to 2, so x
  // starts at 3; the emoji alone takes two units, so its mark is at 2 and the next element at 3.
  // Marks with no base before them stand alone, and neither a line break nor a lone surrogate
  // takes a mark.
  const std::pair<std::u16string, std::vector<int>> CASES[] = {
      {u"", {}},
      {u"e\u0301\u0302x", {0, 3}},
      {u"\u0301\u0301a", {0, 1, 2}},
      {u"\U0001F600\u20DDa\u0301", {0, 3}},
      {u"\n\u0301", {0, 1}},
      {{0xD800, 0x0301, 0xD800}, {0, 1, 2}},
  };
  for (const auto& [text, starts] : CASES) EXPECT_EQ(StringInfoUtility::ParseCombiningCharactersNoGC(text), starts);
}

TEST(ContainerPools, HandBackEmptyContainersWithTheirMemory) {
  auto list = ListPool<int>::Get();
  list->assign(100, 7);
  ListPool<int>::Release(std::move(list));
  // Null is accepted and must not enter the pool, or the next Get could hand it out.
  ListPool<int>::Release(nullptr);
  list = ListPool<int>::Get();
  EXPECT_TRUE(list->empty());
  // The memory of the 100 numbers is kept, which shows that the released list came back and not a
  // new one.
  EXPECT_GE(list->capacity(), 100u);

  auto stack = StackPool<int>::Get();
  stack->push(1);
  StackPool<int>::Release(std::move(stack));
  EXPECT_TRUE(StackPool<int>::Get()->empty());
}

TEST(MersenneTwister, FollowsTheReferenceAndSurvivesEmptyRanges) {
  MersenneTwister random(5489);
  // The first output of the 64-bit Mersenne Twister for this seed, the same as std::mt19937_64
  // gives.
  EXPECT_EQ(random.Next(), 14514284786278117030u);
  EXPECT_EQ(random.Next(0), 0u);
  // An empty or reversed range gives its lower bound instead of dividing by zero. The upper bound
  // is excluded, so 9 to 10 can only give 9.
  EXPECT_EQ(random.Next(7, 7), 7u);
  EXPECT_EQ(random.Next(9, 3), 9u);
  EXPECT_EQ(random.Next(9, 10), 9u);
}

TEST(GameConfigFile, ABadValueCostsOnlyItselfAndIsLoggedWithWhatIsUsedInstead) {
  LogWatch log;
  const auto config = GameConfig::FromJson(R"({"DEBUG_MODE": true, "FAST_SKIP": "no", "PLATFORM": "ios",
      "AVAILABLE_LANGUAGES": ["a", "b"], "SETTINGS": {"SHOP_PAGE": "https://shop.example", "SHARE_TITLE": 5}})");
  EXPECT_TRUE(config.DEBUG_MODE);
  // The text "no" isn't read as false: a value of the wrong type is dropped and the default, true,
  // stays.
  EXPECT_TRUE(config.FAST_SKIP);
  EXPECT_EQ(config.PLATFORM, PlatformProfile::IOS);
  EXPECT_THAT(config.AVAILABLE_LANGUAGES, testing::ElementsAre("a", "b"));
  EXPECT_EQ(config.Setting("SHOP_PAGE"), "https://shop.example");
  EXPECT_EQ(config.Setting("ABSENT"), "");
  EXPECT_EQ(log.Take(R"(gameconfig.json: FAST_SKIP is "no", not true or false; true is used instead)"), 1);
  EXPECT_EQ(log.Take("gameconfig.json: SETTINGS.SHARE_TITLE is 5, not a text; it is left unset"), 1);
  // Once more when start-up has opened the log.
  EXPECT_NO_THROW(config.RequireFile());
  // The calls to Take above removed the first two messages, so these two are the repeats from
  // RequireFile.
  EXPECT_EQ(log.Take("gameconfig.json: "), 2);

  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"RELEASE_ON": "yes"})", R"(RELEASE_ON is "yes", not true or false; true is used instead)"},
      {R"({"PLATFORM": "toaster"})", R"(PLATFORM is "toaster", not desktop, mobile, ios or switch; desktop is used)"},
      {R"({"AVAILABLE_LANGUAGES": "eng"})", R"(AVAILABLE_LANGUAGES is "eng", not a list of language tags; [] is)"},
      {R"({"SETTINGS": []})", "SETTINGS is [], not an object of texts; no setting is used"},
      // Keys that the game does not know, where a setting would have been meant: at the top and in SETTINGS.
      {R"({"SAVE_SLOTS": 12})", "gameconfig.json: SAVE_SLOTS is not a setting of the game; it is ignored"},
      {R"({"SETTINGS": {"SAVE_PASSPHRASE": "tide"}})",
       "gameconfig.json: SETTINGS.SAVE_PASSPHRASE is not a setting of the game; it is ignored"},
  };
  for (const auto& [json, logged] : cases) {
    SCOPED_TRACE(json);
    const GameConfig odd = GameConfig::FromJson(json);
    // Holds for all cases: the default is either what replaces the bad value or what an untouched
    // setting has.
    EXPECT_EQ(odd.PLATFORM, PlatformProfile::DESKTOP);
    EXPECT_TRUE(odd.RELEASE_ON);
    EXPECT_EQ(log.Take(logged), 1);
  }
}

// A settings file is read only when a sound one could be that large, so that a huge or sparse one costs no memory.
TEST(GameConfigFile, OneLargerThanASoundOneIsNotReadAndTheGameDoesNotStart) {
  LogWatch log;
  const TempFolder folder;
  // Kept so that the assets folder, which the whole process shares, can be put back at the end.
  const std::string assets = engine::Os::AssetsFolder();
  engine::Os::SetAssetsFolder(folder.Path());
  const std::string path = folder.Path() + "/gameconfig.json";
  const std::string settings = R"({"PUBLISHER": "harbour"})";
  // The limit itself is still accepted; one byte more is not.
  for (const uintmax_t size : {GameConfig::MOST_BYTES, GameConfig::MOST_BYTES + 1}) {
    SCOPED_TRACE(size);
    // JSON allows blanks after the object, so the padded file stays valid at exactly MOST_BYTES.
    ASSERT_TRUE(engine::WriteFile(path, settings + std::string(GameConfig::MOST_BYTES - settings.size(), ' ')));
    // Changes nothing in the first round and appends a single zero byte in the second.
    std::filesystem::resize_file(path, size);
    // Drops the loaded settings, so that the next Instance() reads the file just written.
    GameConfig::Unload();
    const GameConfig& config = GameConfig::Instance();
    if (size <= GameConfig::MOST_BYTES) {
      EXPECT_EQ(config.PUBLISHER, "harbour");
      EXPECT_NO_THROW(config.RequireFile());
      continue;
    }
    EXPECT_EQ(config.PUBLISHER, "");
    EXPECT_THAT([&] { config.RequireFile(); },
                testing::ThrowsMessage<engine::FatalError>(testing::HasSubstr(
                    "The game cannot start: " + path + " holds more than 1048576 bytes, far more than a sound one")));
  }
  // Otherwise later tests would go on with the settings from the temporary folder.
  GameConfig::Unload();
  engine::Os::SetAssetsFolder(assets);
}

TEST(GameConfigFile, AFileThatCannotBeReadOrLacksThePassPhraseIsRefusedByName) {
  LogWatch log;
  // Turns a refusal into its message, and the absence of one into a text that matches no expected
  // message.
  const auto refusal = [](const auto& check) {
    try {
      check();
    } catch (const engine::FatalError& error) {
      return std::string(error.what());
    }
    return std::string("(accepted)");
  };
  // Parsing broken JSON doesn't throw. The defaults apply, and the reason is kept until
  // RequireFile reports it.
  const GameConfig broken = GameConfig::FromJson("{oops");
  EXPECT_TRUE(broken.RELEASE_ON);
  EXPECT_THAT(refusal([&] { broken.RequireFile(); }), testing::StartsWith("The game cannot start: gameconfig.json is "
                                                                          "not JSON: "));
  EXPECT_THAT(refusal([] { GameConfig::FromJson("[1]").RequireFile(); }),
              testing::HasSubstr("gameconfig.json holds array, not an object of settings"));
  EXPECT_EQ(log.Take("gameconfig.json"), 2);

  // The escapes stand in raw strings, so it is the JSON parser that decodes them, and the check
  // for blanks sees the real characters.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"SETTINGS": {}})", "gameconfig.json: SETTINGS has no KEY; expected a text"},
      {R"({"SETTINGS": {"KEY": 78}})", "gameconfig.json: SETTINGS.KEY is 78; expected a text"},
      {R"({"SETTINGS": {"KEY": ""}})", "gameconfig.json: SETTINGS.KEY is empty; expected a text"},
      {R"({"SETTINGS": {"KEY": " \t\n  "}})", "gameconfig.json: SETTINGS.KEY holds only blanks; expected a text"},
      // White space of other scripts: an ideographic space, no-break spaces, a line separator.
      {R"({"SETTINGS": {"KEY": "\u3000"}})", "gameconfig.json: SETTINGS.KEY holds only blanks; expected a text"},
      {R"({"SETTINGS": {"KEY": " \u00a0\u202f\u2028\t"}})",
       "gameconfig.json: SETTINGS.KEY holds only blanks; expected a text"},
      {"{oops", "so SETTINGS has no KEY; expected a text"},
  };
  for (const auto& [json, refused] : cases) {
    SCOPED_TRACE(json);
    const GameConfig config = GameConfig::FromJson(json);
    EXPECT_THAT(refusal([&] { config.RequireSetting("KEY", "a text"); }), testing::HasSubstr(refused));
    // KEY is unknown to the game, so parsing also logs that it is ignored, though RequireSetting
    // can still find it. Cases without a KEY have no such entry to take.
    log.Take("SETTINGS.KEY is not a setting of the game");
  }
  log.TakeAll();
  EXPECT_EQ(GameConfig::FromJson(R"({"SETTINGS": {"KEY": "tide"}})").RequireSetting("KEY", ""), "tide");
  log.Take("SETTINGS.KEY is not a setting of the game");
  // Blanks around a text are kept in the value; only a text of nothing but blanks is refused.
  EXPECT_EQ(GameConfig::FromJson(R"({"SETTINGS": {"KEY": "\u3000tide\u00a0"}})").RequireSetting("KEY", ""),
            "\u3000tide\u00a0");
  log.Take("SETTINGS.KEY is not a setting of the game");
}

}  // namespace
