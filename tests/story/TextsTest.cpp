// Every text that the story names exists and is well formed, in every language.
#include <regex>
#include <set>

#include "data/StoryIds.h"
#include "engine/core/Strings.h"
#include "markup/BlockFilter.h"
#include "markup/EscapeReport.h"
#include "markup/LetterParser.h"
#include "services/Utility.h"
#include "story/RealStory.h"
#include "support/Solutions.h"
#include "text/LocalizationUtil.h"
#include "text/Localize.h"
#include "text/TextSettings.h"

using namespace testing;
using engine::ToUpper;

namespace {

// Adds to the loaded story a walk through the languages and lookups that report a failure
// themselves, so the tests below can call Text or ExpectClean without looking at a result.
class Texts : public RealStory {
 protected:
  // The language is set for the whole process, so texts must be looked up afresh inside the
  // callback. An ASSERT that fails there returns from the callback alone, and the walk goes on to
  // the next language. The last variant stays set until the fixture is torn down.
  void InEveryLanguage(const std::function<void()>& check) {
    for (const auto& [language, variants] : LocalizationUtil::AvailableLanguages()) {
      for (const LanguageTagEx& variant : variants) {
        TextSettings::SetLanguage(variant);
        SCOPED_TRACE(TextSettings::CurrentLanguageTag().ToString());
        check();
      }
    }
  }

  // Without fallback, because the dialog player has none.
  static std::string Text(std::string_view file, std::string_view sheet, const std::string& key) {
    // A missing text and an empty one fail alike; the caller gets an empty string and carries on.
    const std::string text = TryLocalize(file, sheet, key).value_or("");
    EXPECT_NE(text, "") << file << '.' << sheet << '.' << key;
    return text;
  }

  // A bracket that the player can see is a misspelt tag.
  static void ExpectClean(std::string_view shown) { EXPECT_EQ(shown.find_first_of("[]"), shown.npos) << shown; }
  static void ExpectClean(const std::vector<ContentDisplay>& lines) {
    for (const ContentDisplay& line : lines) ExpectClean(line.content_->OriginalText());
  }

  // The dialogs that a step may lead to.
  std::vector<std::string> Exits(const std::string& dialog_id, const DialogContent& step) const {
    if (step.param_1_ == "goto") {
      const std::string target = step.GetDialogContentString(true);
      // QUIT stands for two dialogs, so both are returned and QUIT itself is not looked up.
      if (target == story::QUIT) return {story::QUIT_WITH_SAVE, story::QUIT_WITHOUT_SAVE};
      return {target};
    }
    std::vector<std::string> exits;
    if (step.param_1_ == "switch") {
      const std::string options = step.GetDialogContentString(true);
      // One option per line, each leading to the dialog's own id plus a letter: three options in
      // dialog X give XA, XB and XC.
      for (size_t i = 0; i < engine::Split(options, '\n').size(); ++i) exits.push_back(dialog_id + char('A' + i));
    }
    return exits;
  }
};

TEST_F(Texts, EveryPassageAndSpeechParses) {
  InEveryLanguage([&] {
    for (const auto& [id, content] : data_.GetDialogContents()) {
      if (!HasMarkup(content)) continue;
      SCOPED_TRACE(id);
      Text("DIALOG", "content", id);
      const auto lines = LinesOf(content);
      ExpectClean(lines);
      // A letter may run to several lines; the other kinds must give exactly one, so an empty
      // result fails too.
      EXPECT_TRUE(content.param_1_ == "letter" || lines.size() == 1) << "a speech box shows only the first line";
    }
  });
}

TEST_F(Texts, TheYardReportsHaveTheirBlanksFilled) {
  const auto report = [&](const Column& walk, const char* content_id) {
    // Must come before LinesOf, which is given only the content and not the walk: this call is
    // what makes the walk known for filling the blanks.
    Utility::HackLetterContents(walk, 1, level::CUSTOMS_YARD, 0);
    return LinesOf(*data_.GetDialogContent(content_id)).front().content_->OriginalText();
  };
  const auto& solutions = SolutionsOf(level::CUSTOMS_YARD);
  const auto into_the_wall = std::ranges::find(solutions, ending::YARD_EDGE, [](auto& s) { return s.endings[0]; });
  // Without this, a missing solution would make the lambda below dereference end().
  ASSERT_NE(into_the_wall, solutions.end());
  InEveryLanguage([&] {
    // Filled means a letter from A to D followed by a digit from 1 to 4, such as B3, and no
    // opening brace left over.
    const auto filled = AllOf(ContainsRegex("[A-D][1-4]"), Not(HasSubstr("{")));
    EXPECT_THAT(report(InitialOrder(Level(level::CUSTOMS_YARD))[0], "0047_L10"), filled);
    EXPECT_THAT(report(into_the_wall->order[0], "0047_L10_2"), filled);
  });
}

TEST_F(Texts, EverySentenceHasATextForItsBlock) {
  InEveryLanguage([&] {
    for (const std::string& level_id : data_.GetLevelIDs()) {
      // Covers every sentence the level knows, not just those laid out at the start. In level
      // 0047, sentence L10 must have the content id 0047_L10.
      for (const auto& [id, sentence] : Level(level_id).sentences_) {
        // The letter screens work out the content id; only the board looks it up.
        EXPECT_EQ(sentence.contentID_, level_id + "_" + id);
        ASSERT_NE(data_.GetDialogContent(sentence.contentID_), nullptr) << sentence.contentID_;
        const std::string block = FilterSymbolsForBlock(sentence.GetSentenceString(), "<color=#ff0000ff>");
        EXPECT_THAT(block, AllOf(Not(IsEmpty()), Not(HasSubstr("[")))) << sentence.contentID_;
      }
    }
  });
}

TEST_F(Texts, EveryLetterOpensWithMusicAndThenReadsAsTheBoardBegins) {
  InEveryLanguage([&] {
    for (const std::string& id : data_.GetLevelIDs()) {
      for (int side = 0; side < data_.GetRowCount(id); ++side) {
        const std::string dialog_id = data_.GetDialogID(id, side);
        SCOPED_TRACE(dialog_id);
        Text("DIALOG", "content", dialog_id + "TITLE");
        const auto& passages = data_.GetDialog(dialog_id);
        ASSERT_THAT(passages, Not(IsEmpty()));
        EXPECT_NE(LinesOf(*data_.GetDialogContent(passages.front())).front().GetInitialMusic(), "");

        // The dialog must list its opening passage and then the sentences as InitialOrder lays
        // them out: for level 0047 starting with L1 and L2, that is the opening, 0047_L1, 0047_L2.
        // A change made to only one of the two lists fails here.
        std::vector<std::string> expected{passages.front()};
        const Arrangement order = InitialOrder(Level(id));
        for (const std::string& sentence : order[side]) expected.push_back(id + "_" + sentence);
        EXPECT_EQ(passages, expected);
      }
    }
  });
}

TEST_F(Texts, EveryDialogHasItsStepsAndEveryJumpLands) {
  InEveryLanguage([&] {
    for (const auto& [dialog_id, steps] : data_.GetDialogs()) {
      EXPECT_THAT(steps, Not(IsEmpty())) << dialog_id;
      for (const std::string& step_id : steps) {
        const DialogContent* step = data_.GetDialogContent(step_id);
        ASSERT_NE(step, nullptr) << step_id;
        // Exits counts the options in the step's text, so a stray line break there asks for one
        // more dialog.
        for (const std::string& exit : Exits(dialog_id, *step)) EXPECT_TRUE(data_.HasDialog(exit)) << step_id;
      }
    }
  });
}

TEST_F(Texts, EverySceneAndTutorialThatTheGameStartsIsWritten) {
  using namespace story;
  using namespace tutorial;
  // These lists are kept by hand: a new scene or tutorial is not checked until it is named here.
  for (const char* id :
       {PROLOGUE, OPENING, SECOND, MIDPOINT, FOURTH, SWITCHING, COUNTDOWN, INTERLUDE, GOOD_CLOSING, GOOD_FAREWELL,
        GOOD_EPILOGUE, SEARCH, SEARCH_FOUND, SEARCH_AFTER, SECOND_THOUGHTS, NAMING, BAD_CLOSING, BAD_EPILOGUE}) {
    EXPECT_TRUE(data_.HasDialog(id)) << id;
  }
  for (const char* id : {T00, T02, T04, T05, T06, T06B, T07, T07B, T08, T09, T11, T12, T13, T14, T15, T16,
                         T17, T18, T19, T20, T21, T22,  T23, T24,  T25, T26, T27, T28, T29, T30, T70, T71}) {
    EXPECT_TRUE(data_.HasDialog(id)) << id;
  }
  // A dialog for each hotspot, and one more for a miss.
  for (const char spot : std::string_view("ABCDEF")) EXPECT_TRUE(data_.HasDialog(std::string(SEARCH) + spot)) << spot;
  for (const char spot : std::string_view("ABCDEFGHIJK")) {
    // The id is made a std::string first, because adding a char to a character pointer would move
    // the pointer instead of appending.
    EXPECT_TRUE(data_.HasDialog(std::string(INTERLUDE) + spot)) << spot;
  }
  EXPECT_TRUE(data_.HasDialog(std::string(INTERLUDE_SPOT_J) + 'B'));
}

TEST_F(Texts, EveryCollectionItemHasItsTexts) {
  InEveryLanguage([&] {
    for (const std::string& id : data_.GetMusicsItems()) {
      // Music ids are upper-cased to form the key; the other collections use theirs as they stand.
      for (const char* sheet : {"name", "collation"}) Text("MUSICS2", sheet, ToUpper(id));
    }
    for (const std::string& id : data_.GetAlbumItems()) {
      for (const char* sheet : {"thumbnail", "collation"}) Text("ALBUM2", sheet, id);
    }
    for (const std::string& id : data_.GetEventsItems()) Text("ALBUM2", "events", id);
    for (const std::string& id : data_.GetAchievementsItems()) {
      for (const char* sheet : {"name", "description"}) Text("ACHIEVEMENTS2", sheet, id);
    }
    for (const std::string& id : data_.GetDocumentsItems()) {
      for (const char* sheet : {"name", "collation"}) Text("DOCUMENTS2", sheet, id);
      const auto lines = Utility::ParseLetterContent(Text("DOCUMENTS2", "contents", id), {});
      ExpectClean(lines);
      EXPECT_THAT(lines, Each(Field(&ContentDisplay::ff_, false)))
          << id << " has no room for a second page in a letter";
    }
  });
}

TEST_F(Texts, EveryPersonHasASignatureAProfileAndSubtitles) {
  InEveryLanguage([&] {
    for (const std::string& person : data_.GetPersonNameCodes()) {
      Text("UI", "letter", "PERSON_SIGN_" + ToUpper(person));
      // Works in both directions: everyone but GAP must have a profile group, and GAP must have
      // none.
      EXPECT_EQ(data_.GetProfilesGroups(person).empty(), person == person::GAP) << person;
      for (const std::string& group : data_.GetProfilesGroups(person)) {
        for (const ProfilesData& item : *data_.GetProfilesItems(person, group)) {
          ExpectClean(Utility::ParseLetterContent(Text("PROFILES2", "contents", item.Id), {.use_advanced_mode = true}));
        }
      }
      for (const std::string& level_id : data_.GetPersonLevelIDs(person)) {
        const std::string& voice = data_.GetHelpVoice(level_id, data_.GetPersonSide(level_id, person));
        // An empty voice needs no subtitle; a voice named abc needs SUBTITLE_ABC.
        if (!voice.empty()) Text("UI", "levels", "SUBTITLE_" + ToUpper(voice));
      }
    }
  });
}

// Every tag and every step that does something on screen or in the speakers is shown at work somewhere in the story.
TEST_F(Texts, EveryMarkupTagAndDialogCommandWithAnEffectIsUsed) {
  std::set<std::string, std::less<>> tags;
  std::set<std::string, std::less<>> commands;
  const auto scan = [&](const std::optional<std::string>& text) {
    // Takes the name from an opening or a closing tag, with at most one digit at its end: [pic2]
    // gives pic2, [/shake] gives shake, [size=3] gives size.
    static const std::regex TAG(R"(\[/?([a-z_]+\d?))");
    // A named copy, because the regex iterators and their matches point into it. A missing text
    // becomes an empty string and adds nothing.
    const std::string source = text.value_or("");
    for (auto found = std::sregex_iterator(source.begin(), source.end(), TAG); found != std::sregex_iterator();
         ++found) {
      tags.insert((*found)[1]);
    }
  };
  for (const auto& [id, step] : data_.GetDialogContents()) {
    commands.insert(step.param_1_);
    // Unlike Text, this accepts a missing key, so a step without a /CONSOLE variant is no failure.
    // Only the fixture's starting language is scanned.
    for (const char* variant : {"", "/CONSOLE"}) scan(TryLocalize("DIALOG", "content", id + variant));
  }
  for (const std::string& id : data_.GetDocumentsItems()) scan(TryLocalize("DOCUMENTS2", "contents", id));
  for (const std::string& person : data_.GetPersonNameCodes()) {
    for (const std::string& group : data_.GetProfilesGroups(person)) {
      for (const ProfilesData& item : *data_.GetProfilesItems(person, group)) {
        scan(TryLocalize("PROFILES2", "contents", item.Id));
      }
    }
  }
  constexpr char TAGS[] =
      "br ac ff aff sff p delay font size speed shadow_off shadow_on cr co em dic mu se es sse ses cg pic pic1 pic2 "
      "shake blur pictremble spictremble startstabs stopstabs tcycle bcycle btone icon img condition endingis "
      "endingisnot flagis flagisnot showinaction hideinaction local global";
  // The check runs one way: a listed tag must occur in some text, but a tag that occurs without
  // being listed passes unnoticed.
  for (const std::string_view tag : engine::Split(TAGS, ' ')) EXPECT_TRUE(tags.contains(tag)) << "[" << tag << "]";
  constexpr char COMMANDS[] =
      "letter default story leave fadein fadein_nodelay fadeout fadeout_nodelay picfadein picfadein_nodelay "
      "picfadeout picfadeout_nodelay blur blur_nodelay openeye loserec pictesk delay bgm sound moveopen switch flag "
      "goto clicktoplay";
  // Compared as whole words with the param_1_ values gathered above, so fadein_nodelay does not
  // count as fadein.
  for (const std::string_view command : engine::Split(COMMANDS, ' ')) {
    EXPECT_TRUE(commands.contains(command)) << command;
  }
}

}  // namespace
