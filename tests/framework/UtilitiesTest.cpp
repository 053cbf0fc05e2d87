#include <gmock/gmock.h>

#include "framework/Core.h"
#include "framework/GameConfig.h"
#include "framework/GenericPool.h"
#include "framework/MersenneTwister.h"
#include "framework/StringInfoUtility.h"
#include "framework/StringUtil.h"
#include "support/LogWatch.h"

namespace {

using namespace VantorPlatform;

TEST(FileNames, LoseWhatNoFileSystemTakes) {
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
  EXPECT_EQ(StringUtil::GetTime33HashCode("ab"), 3299);
  EXPECT_EQ(StringUtil::GetTime33HashCode("\U00010000"), 0xD800 * 33 + 0xDC00);
  EXPECT_EQ(StringUtil::GetTime33HashCode("ui-letter.bundle"), -230340189);
}

TEST(TextElements, KeepMarksWithTheirBase) {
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
  ListPool<int>::Release(nullptr);
  list = ListPool<int>::Get();
  EXPECT_TRUE(list->empty());
  EXPECT_GE(list->capacity(), 100u);

  auto stack = StackPool<int>::Get();
  stack->push(1);
  StackPool<int>::Release(std::move(stack));
  EXPECT_TRUE(StackPool<int>::Get()->empty());
}

TEST(MersenneTwister, FollowsTheReferenceAndSurvivesEmptyRanges) {
  MersenneTwister random(5489);
  EXPECT_EQ(random.Next(), 14514284786278117030u);
  EXPECT_EQ(random.Next(0), 0u);
  EXPECT_EQ(random.Next(7, 7), 7u);
  EXPECT_EQ(random.Next(9, 3), 9u);
  EXPECT_EQ(random.Next(9, 10), 9u);
}

TEST(GameConfigFile, ABadValueCostsOnlyItself) {
  LogWatch log;
  const auto config = GameConfig::FromJson(R"({"DEBUG_MODE": true, "FAST_SKIP": "no", "PLATFORM": "ios",
      "AVAILABLE_LANGUAGES": ["a", "b"], "SETTINGS": {"SHOP": "https://shop.example"}})");
  EXPECT_TRUE(config.DEBUG_MODE);
  EXPECT_TRUE(config.FAST_SKIP);
  EXPECT_EQ(config.PLATFORM, PlatformProfile::IOS);
  EXPECT_THAT(config.AVAILABLE_LANGUAGES, testing::ElementsAre("a", "b"));
  EXPECT_EQ(config.Setting("SHOP"), "https://shop.example");
  EXPECT_EQ(config.Setting("ABSENT"), "");
  EXPECT_EQ(log.Take("FAST_SKIP should be true or false"), 1);

  EXPECT_EQ(GameConfig::FromJson(R"({"PLATFORM": "toaster"})").PLATFORM, PlatformProfile::DESKTOP);
  EXPECT_TRUE(GameConfig::FromJson("{oops").RELEASE_ON);
  EXPECT_EQ(log.Take("gameconfig.json"), 2);
}

}  // namespace
