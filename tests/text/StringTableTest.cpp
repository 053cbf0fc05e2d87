/*
 * Checks the way from a language tag and a PO text to the string shown: parsing tags, reading
 * entries, looking up a key, falling back to another language and sorting by the result. The tag
 * and reader tests are plain functions over text. The StringTables tests share global settings and
 * tables, which the TestStrings base fills before each test and resets after it. Tests that move
 * the assets folder put it back themselves.
 */
#include <gmock/gmock.h>

#include "engine/core/Files.h"
#include "engine/platform/Os.h"
#include "support/LogWatch.h"
#include "support/TempFolder.h"
#include "text/Collation.h"
#include "text/Localize.h"
#include "text/POReader.h"
#include "text/TestStrings.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(LanguageTag, ReadsWhatItRecognisesInTheRightOrder) {
  using enum Language;
  // The last part becomes the variant if it is not recognised, while an unknown part in the
  // middle, such as foo, is dropped. A later region replaces an earlier one, so eng-GB-US is US,
  // and a region that comes before the script is lost, so cmn-CN-Hans has none. A trailing dash
  // gives an empty variant, which differs from no variant.
  const std::pair<const char*, LanguageTag> cases[] = {
      {"CMN-hans-cn", LanguageTag(cmn, Script::Hans, Region::CN)},
      {"cmn-Hans-CN-local", LanguageTag(cmn, Script::Hans, Region::CN, "local")},
      {"cmn-foo-CN-local", LanguageTag(cmn, {}, Region::CN, "local")},
      {"cmn-CN-Hans", LanguageTag(cmn, Script::Hans)},
      {"eng-GB-US", LanguageTag(eng, Region::US)},
      {"xyz-eng", LanguageTag(eng)},
      {"eng-", LanguageTag(eng, {}, {}, "")},
      {"abc-xyz", LanguageTag(Uninitialized, {}, {}, "xyz")},
  };
  for (const auto& [text, tag] : cases) {
    EXPECT_TRUE(LanguageTag::Parse(text) == tag) << text;
    // Tags that compare equal must also hash equal, or a map keyed by tag would miss them.
    EXPECT_EQ(LanguageTag::Parse(text).GetHashCode(), tag.GetHashCode()) << text;
  }
  LogWatch log;
  EXPECT_EQ(LanguageTag::Parse("").ToTagString(), "Uninitialized");
  EXPECT_EQ(log.Take("tag_string is empty"), 1);
  EXPECT_EQ(LanguageTag("CMN-hans-cn-x").ToTagString(), "cmn-Hans-CN-x");
  // A region with no name is written as its number.
  EXPECT_EQ(LanguageTag(eng, static_cast<Region>(7)).ToTagString(), "eng-7");
}

// Equals takes a missing and an empty variant as the same, but still tells a user-defined name
// apart. The operator compares the fields and so sees the difference.
TEST(LanguageTag, EqualsGoesByTextAndTheOperatorByField) {
  const LanguageTagEx plain(LanguageTag("eng"));
  const LanguageTagEx empty_variant(LanguageTag("eng-"));
  EXPECT_TRUE(plain.Equals(empty_variant));
  EXPECT_FALSE(plain == empty_variant);
  EXPECT_FALSE(plain.Equals({}));
  EXPECT_FALSE(plain.Equals(LanguageTagEx(LanguageTag("eng"), "mine")));
}

TEST(POReader, ReadsEntries) {
  using Expected = std::vector<StringTable::Entry>;
  // The key is the msgid followed by the msgctxt, so b and a give ba. LF, CRLF and a lone CR each
  // end a line. A string runs to the last quote on its line and a backslash left at its end is
  // dropped; an indented continuation is ignored. An unknown escape such as \q keeps its
  // backslash, and \\n is a backslash and an n, not a line break. Plural entries are skipped. In
  // the last case the trailing msgctxt keeps the second k from being stored, so it does not count
  // as a duplicate.
  const std::pair<const char*, Expected> cases[] = {
      {"# only a comment\n\n", {}},
      {"msgctxt \"a\"\r\nmsgid \"b\"\rmsgstr \"c\"", {{"ba", "c"}}},
      {"msgid \"\"\n\"k\"\nmsgstr \"a\\\"\n\"n\\n\"\n \"ignored\"", {{"k", "an\n"}}},
      {R"(msgid "k")"
       "\n"
       R"(msgstr "a\qb\\n\t\"")",
       {{"k", "a\\qb\\n\t\""}}},
      {"msgid \"k\"\nmsgid_plural \"ks\"\nmsgstr[0] \"x\"", {}},
      {"msgid \"k\"\nmsgstr \"1\"\nmsgid \"k\"\nmsgstr \"2\"\nmsgctxt \"c\"", {{"k", "1"}}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(POReader::Load(text).Entries(), expected) << text;
  }
}

// The same repeated key as above, but without the trailing msgctxt, is an error that names the
// key. An unclosed string is reported with the line it stands on, and a value with no quotes at
// all also fails.
TEST(POReader, FailsOnADuplicateOrAMissingQuote) {
  EXPECT_THAT([] { POReader::Load("msgid \"k\"\nmsgstr \"1\"\nmsgid \"k\"\nmsgstr \"2\""); },
              ThrowsMessage<POError>(HasSubstr("\"k\"")));
  EXPECT_THAT([] { POReader::Load("msgid \"k\"\nmsgstr \"1"); }, ThrowsMessage<POError>(HasSubstr("line 2")));
  EXPECT_THROW(POReader::Load("msgid k"), POError);
}

// The base is built before the log watch and destroyed after it, so messages from setting up and
// resetting the tables are not seen by the watch.
class StringTables : public testing::Test, protected TestStrings {
 protected:
  LogWatch log;
};

// File and sheet are found in any case, but the key must match exactly. An entry with a dot inside
// its key has too many parts and cannot be reached, however the caller splits the name.
TEST_F(StringTables, OnlyTheKeyKeepsItsCase) {
  Add(ENGLISH, {{"UI.LEVELS.Key", "found"}, {"UI.LEVELS.too.long", "skipped"}});
  EXPECT_EQ(TryLocalize("ui", "levels", "Key"), "found");
  EXPECT_EQ(TryLocalize("UI", "levels", "KEY"), std::nullopt);
  EXPECT_EQ(TryLocalize("UI", "levels", "too.long"), std::nullopt);
  EXPECT_EQ(TryLocalize("UI", "levels.too", "long"), std::nullopt);

  // The first part of a key is not used, and a later text replaces an earlier one.
  LocalizationData::GlobalLocalizationData().AddEntries(LanguageTag(ENGLISH),
                                                        "msgid \"x.UI.LEVELS.Key\"\nmsgstr \"again\"");
  EXPECT_EQ(TryLocalize("UI", "levels", "Key"), "again");
  // Adding an empty table first shows that a language which already has a table still takes texts
  // later.
  Add(SIMPLIFIED, {});
  LocalizationData::GlobalLocalizationData().AddEntries(LanguageTag(SIMPLIFIED),
                                                        "msgid \"x.UI.LEVELS.Key\"\nmsgstr \"first\"");
  EXPECT_EQ(TryLocalize(LanguageTag(SIMPLIFIED), "UI", "levels", "Key"), "first");
}

// Reading fails as a whole, so no part of the broken table is kept. TryLocalize looks only in the
// language asked for and finds nothing, while Localize goes on to English.
TEST_F(StringTables, ATableThatDoesNotReadLeavesItsLanguageEmpty) {
  Add(ENGLISH, {{"A.B.k", "eng"}});
  EXPECT_THROW(
      LocalizationData::GlobalLocalizationData().AddEntries(LanguageTag(JAPANESE), "msgid \".A.B.k\"\nmsgstr \"x"),
      POError);
  EXPECT_EQ(TryLocalize(LanguageTag(JAPANESE), "A", "B", "k"), std::nullopt);
  EXPECT_EQ(Localize(LanguageTag(JAPANESE), "A", "B", "k"), "eng");
}

// Traditional Chinese has no table here. For the first key Simplified wins over English because it
// shares the language. For the second, Japanese and English are equally far away, and English wins
// because it stands last in LANGUAGES_FALLBACK. When no table has the key, the result is a visible
// placeholder with file and sheet in upper case. The lookup with platform support does not fall
// back at all.
TEST_F(StringTables, FallbackPrefersTheClosestLanguageThenTheLastListed) {
  Add(ENGLISH, {{"A.B.both", "eng"}, {"A.B.unrelated", "eng"}});
  Add(JAPANESE, {{"A.B.unrelated", "jpn"}});
  Add(SIMPLIFIED, {{"A.B.both", "hans"}});
  Choose(TRADITIONAL);
  EXPECT_EQ(Localize("a", "b", "both"), "hans");
  EXPECT_EQ(Localize("a", "b", "unrelated"), "eng");
  EXPECT_EQ(Localize("a", "b", "none"), "?[LanguageTag: cmn-Hant-CN]?A?B?none?");
  EXPECT_EQ(LocalizeWithPlatformSupport("a", "b", "both"), std::nullopt);
}

// The fixture has already chosen English, so the table tagged local is preferred. Contains ignores
// that table, and once the language is cleared even an explicit request for English gives the
// plain text.
TEST_F(StringTables, TheLocalVariantComesFirstOnceThereAreOptions) {
  Add(ENGLISH, {{"A.B.k", "plain"}});
  Add("eng-Latn-US-local", {{"A.B.k", "local"}, {"A.B.extra", "x"}});
  EXPECT_EQ(Localize("A", "B", "k"), "local");
  EXPECT_FALSE(LocalizationData::GlobalLocalizationData().Contains("A", "B", "extra"));
  TextSettings::SetLanguage({});
  EXPECT_EQ(Localize(LanguageTag(ENGLISH), "A", "B", "k"), "plain");
}

// The settings are added one on top of another without clearing the earlier ones, so this also
// fixes their precedence: PSV over console, console over mobile, mobile over the plain key.
TEST_F(StringTables, EachPlatformReadsItsOwnVariant) {
  Add(ENGLISH, {{"A.B.k", "plain"}, {"A.B.k/MOBILE", "mobile"}, {"A.B.k/CONSOLE", "console"}, {"A.B.k/PSV", "psv"}});
  GameConfig& config = GameConfig::Instance();
  EXPECT_EQ(LocalizeWithPlatformSupport("A", "B", "k"), "plain");
  config.PLATFORM = PlatformProfile::MOBILE;
  EXPECT_EQ(LocalizeWithPlatformSupport("A", "B", "k"), "mobile");
  config.CONSOLE_INPUT_TEST = true;
  EXPECT_EQ(LocalizeWithPlatformSupport("A", "B", "k"), "console");
  config.PSV_UI_TEST = true;
  EXPECT_EQ(LocalizeWithPlatformSupport("A", "B", "k"), "psv");
}

// A bare zh counts as Simplified, and zh_TW gets Traditional although the offered tag has another
// region. The jam case shows that the whole language code is compared: it begins with ja but is
// not Japanese. Anything unrelated gets English.
TEST_F(StringTables, ALocaleGetsTheClosestOfferedLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"zh_TW", TRADITIONAL}, {"zh_CN", SIMPLIFIED}, {"zh", SIMPLIFIED}, {"ja_JP", JAPANESE},
      {"fr_FR", ENGLISH},     {"jam_JM", ENGLISH},   {"C", ENGLISH},
  };
  for (const auto& [locale, tag] : cases) {
    const LanguageTagEx wanted(LocalizationUtil::TagForLocale(locale));
    EXPECT_EQ(LocalizationUtil::FindBestAvailableLanguage(wanted).language_tag_->ToTagString(), tag) << locale;
  }
  EXPECT_EQ(LocalizationUtil::LanguagesMatchScore(LanguageTag(SIMPLIFIED), LanguageTag("zho-Hans")), 6);
}

TEST_F(StringTables, StartUpStopsWhenNoLanguageIsOnOffer) {
  EXPECT_NO_THROW(LocalizationUtil::RequireLanguages());
  // French has a variant but is not among the languages the fixture makes available, and English
  // is in the fallback list without an entry under LANGUAGE, so neither can be offered.
  LocalizationUtil::SetLanguageData(R"({"LANGUAGE": [{"NAME": "fra", "VARIANTS": ["fra-Fren-FR"]}],
                                        "LANGUAGES_FALLBACK": ["fra-Fren-FR", "eng-Latn-US"]})");
  EXPECT_THAT(LocalizationUtil::RequireLanguages, ThrowsMessage<engine::FatalError>(HasSubstr("AVAILABLE_LANGUAGES")));
  LocalizationUtil::SetLanguageData(R"({"LANGUAGE": [{"NAME": "eng"}]})");
  EXPECT_THAT(LocalizationUtil::RequireLanguages, ThrowsMessage<engine::FatalError>(HasSubstr("VARIANTS")));
  EXPECT_EQ(log.Take("LANGUAGE"), 1);
}

TEST_F(StringTables, AUserDefinedNameCannotLeaveItsFolder) {
  const TempFolder root;
  const std::string po = "msgid \".A.B.k\"\nmsgstr \"mine\"";
  // The file outside the folder really exists and is sound, so the first load can fail only
  // because of the name, not because nothing is there.
  ASSERT_TRUE(engine::WriteFile(root.Path() + "/outside.po.txt", po));
  ASSERT_TRUE(engine::WriteFile(root.Path() + "/assets/cornish.po.txt", po));
  const std::string assets = engine::Os::AssetsFolder();
  engine::Os::SetAssetsFolder(root.Path() + "/assets");

  const LanguageTag tag("und-User-AA");
  EXPECT_FALSE(LocalizationData::GlobalLocalizationData().LoadUserDefinedFile(LanguageTagEx(tag, "../outside")));
  EXPECT_EQ(log.Take("Failed to load"), 1);
  EXPECT_EQ(TryLocalize(tag, "A", "B", "k"), std::nullopt);
  // The name has a capital while the file does not, so the file name is made from the name in
  // lower case.
  EXPECT_TRUE(LocalizationData::GlobalLocalizationData().LoadUserDefinedFile(LanguageTagEx(tag, "Cornish")));
  EXPECT_EQ(TryLocalize(tag, "A", "B", "k"), "mine");
  engine::Os::SetAssetsFolder(assets);
}

TEST_F(StringTables, AUserDefinedTableLargerThanAnyLanguagesIsNotRead) {
  const TempFolder root;
  const std::string po = "msgid \".A.B.k\"\nmsgstr \"mine\"\n";
  const std::string path = root.Path() + "/cornish.po.txt";
  const std::string assets = engine::Os::AssetsFolder();
  engine::Os::SetAssetsFolder(root.Path());
  const LanguageTag tag("und-User-AA");
  // A sound table, but one blank line too long.
  const std::string blank(LocalizationData::USER_DEFINED_MOST_BYTES + 1 - po.size(), '\n');
  ASSERT_TRUE(engine::WriteFile(path, po + blank));
  EXPECT_FALSE(LocalizationData::GlobalLocalizationData().LoadUserDefinedFile(LanguageTagEx(tag, "Cornish")));
  EXPECT_EQ(log.Take(path + " holds more than 16777216 bytes, far more than a language's strings"), 1);
  EXPECT_EQ(TryLocalize(tag, "A", "B", "k"), std::nullopt);
  ASSERT_TRUE(engine::WriteFile(path, po + blank.substr(1)));
  EXPECT_TRUE(LocalizationData::GlobalLocalizationData().LoadUserDefinedFile(LanguageTagEx(tag, "Cornish")));
  EXPECT_EQ(TryLocalize(tag, "A", "B", "k"), "mine");
  engine::Os::SetAssetsFolder(assets);
}

// Comparing by word puts both spellings of tide clock before tidebell, since the word tide ends
// sooner, and the accent leaves Éel among the words with E. Seven lookups for seven ids mean that
// each text is fetched once, not once per comparison.
TEST_F(StringTables, CollationGoesWordByWordInTheLanguagesOrder) {
  std::vector<std::string> ids = {"Zephyr", "tide  clock", "tidebell", "Éel", "tide", "apple", "tide clock"};
  int lookups = 0;
  Collation([&](const std::string& id) { return ++lookups, id; }).Sort(ids);
  EXPECT_THAT(ids, ElementsAre("apple", "Éel", "tide", "tide  clock", "tide clock", "tidebell", "Zephyr"));
  EXPECT_EQ(lookups, 7);

  // In English ñ is an n with an accent, so u before z decides and ñu comes first. In Spanish ñ is
  // a letter after n, so nz comes first. The culture is itself read from the string table, which
  // is why the collation is made again after the change.
  Add(ENGLISH, {{"F.COLLATION.a", "ñu"}, {"F.COLLATION.b", "nz"}});
  EXPECT_LT(Collation::OfFile("F").Compare("a", "b"), 0);
  Add(ENGLISH, {{"UI.COMMON.CULTURE_INFO", "es-ES"}});
  EXPECT_GT(Collation::OfFile("F").Compare("a", "b"), 0);
}

}  // namespace
