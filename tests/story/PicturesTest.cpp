// Every picture that a scene or a letter puts on the stage is in the bundle that the stage loads it from.
#include <filesystem>
#include <set>

#include "data/StoryIds.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Os.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonData.h"
#include "markup/LetterParser.h"
#include "services/AssetBundleManager.h"
#include "services/Environment.h"
#include "services/Utility.h"
#include "shell/SharedPictures.h"
#include "story/RealStory.h"
#include "text/LetterEvents.h"
#include "text/LocalizationUtil.h"
#include "text/Localize.h"

using namespace testing;

namespace {

// A full picture may be in either of these; IsCg accepts a name that one of them holds.
constexpr const char* CG_BUNDLES[] = {"cg-demo.bundle", "cg-retail.bundle"};
constexpr const char* PICTURE_BUNDLE = "ui-story.bundle";

// Sorts the names of the story's pictures by where they are loaded from: full_ is looked up in the
// two CG bundles and small_ in the story bundle. Both start empty for each test, so a test that
// reads them must call Collect first.
class Pictures : public RealStory {
 protected:
  // Scene steps name their picture as their text; letters and speeches name theirs in tags.
  void Collect() {
    for (const auto& [id, content] : data_.GetDialogContents()) {
      const std::string& command = content.param_1_;
      // "picfadein" does not start with "fadein", so a command puts its text in one set at most.
      // The prefixes also take in any longer command that begins the same way.
      if (command.starts_with("picfadein")) small_.insert(content.GetDialogContentString(false));
      if (command.starts_with("fadein") || command == "openeye" || command == "loserec") {
        full_.insert(content.GetDialogContentString(false));
      }
      // Not an else of the commands above: a step that names a picture as its text is still
      // searched for tags if it has markup.
      if (!HasMarkup(content)) continue;
      for (const ContentDisplay& line : LinesOf(content)) {
        for (const LetterEventPtr& event : line.letter_event_params_) {
          // EventAs gives null for an event of another kind. An empty Target names no picture, so
          // it is kept out of the set instead of being looked up and reported as missing.
          if (const auto cg = EventAs<LetterEventParamsCgPerformance>(event); cg && !cg->Target.empty()) {
            full_.insert(cg->Target);
          }
          if (const auto picture = EventAs<LetterEventParamsPicturePerformance>(event);
              picture && !picture->Target.empty()) {
            small_.insert(picture->Target);
          }
        }
      }
    }
  }

  // Answers with a bool and expects nothing itself, because for an album picture a miss is no
  // failure when the name is a film's.
  static bool IsCg(const std::string& name) {
    auto& bundles = *AssetBundles::AssetBundleManager::Instance();
    return std::ranges::any_of(
        CG_BUNDLES, [&](const char* bundle) { return bundles.LoadAsset<engine::Texture>(bundle, name) != nullptr; });
  }

  // As sets, these look up a picture once however many scenes name it.
  std::set<std::string> full_;
  std::set<std::string> small_;
};

TEST_F(Pictures, EveryPictureThatTheStoryShowsExists) {
  Collect();
  // A few that are known to be named, so that a parser that finds nothing cannot pass.
  EXPECT_THAT(full_, IsSupersetOf({"ev_office", "ev_wave", "ev_lighthouse"}));
  EXPECT_THAT(small_, IsSupersetOf({"pic_moon", "pic_cog"}));
  // These are expectations, not assertions, so one run lists all the missing names.
  for (const std::string& name : full_) EXPECT_TRUE(IsCg(name)) << name;
  auto& bundles = *AssetBundles::AssetBundleManager::Instance();
  for (const std::string& name : small_) {
    EXPECT_NE(bundles.LoadAsset<engine::Texture>(PICTURE_BUNDLE, name), nullptr) << name;
  }
}

TEST_F(Pictures, EveryPlateInTheDocumentsExists) {
  auto& bundles = *AssetBundles::AssetBundleManager::Instance();
  int plates = 0;
  for (const std::string& id : data_.GetDocumentsItems()) {
    for (const ContentDisplay& line :
         Utility::ParseLetterContent(TryLocalize("DOCUMENTS2", "contents", id).value_or(""), {})) {
      if (line.img_.empty()) continue;
      // Counted so that the check after the loop fails if the parser stops finding plates;
      // otherwise the test would pass without having looked anything up.
      ++plates;
      EXPECT_NE(bundles.LoadAsset<engine::Texture>("ui-dictionary.bundle", line.img_), nullptr)
          << id << " " << line.img_;
    }
  }
  EXPECT_GT(plates, 0);
}

TEST_F(Pictures, EveryAlbumGroupHasItsThumbnail) {
  auto& bundles = *AssetBundles::AssetBundleManager::Instance();
  const auto expect_thumbnail = [&](const std::string& name) {
    EXPECT_NE(bundles.LoadAsset<engine::Texture>("cg-thumbnails.bundle", name), nullptr) << name;
  };
  // Belongs to no group, so the loop below would not ask for it.
  expect_thumbnail("locked");
  for (const std::string& group : data_.GetAlbumItems()) {
    // The ALBUM2 table may name another thumbnail for a group; without an entry the group's own id
    // is the name.
    expect_thumbnail(TryLocalize("ALBUM2", "thumbnail", group).value_or(group));
  }
}

TEST_F(Pictures, EveryAlbumPictureExistsOrIsAFilm) {
  for (const std::string& group : data_.GetAlbumItems()) {
    for (const std::string& image : data_.GetAlbumItem(group)->Images) {
      EXPECT_TRUE(IsFilm(image) || IsCg(image)) << group << " " << image;
      // Only films go on to the file check, since they are loose files in the assets folder and
      // not in a bundle.
      if (!IsFilm(image)) continue;
      // A film may have a cut of its own for a language.
      for (const LanguageTagEx& language : LocalizationUtil::LanguagesFallback()) {
        ::Environment::Current().language = language.language_tag_->ToTagString();
        // GetVideoName is not passed a language, so the one under test is set in the Environment
        // first. With the two lines swapped, each round would check the name for the language
        // before it.
        const std::string file = engine::Os::AssetsFolder() + "/Data/" + Utility::GetVideoName(image) + ".mp4";
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
      }
    }
  }
}

TEST_F(Pictures, EveryPortraitThatTheMapCanAskForExists) {
  auto& bundles = *AssetBundles::AssetBundleManager::Instance();
  // Portraits are sprites within the one asset "headers", so the lookup needs that name as well as
  // the portrait's own.
  const auto expect_portrait = [&](const std::string& name) {
    EXPECT_NE(bundles.LoadAsset<engine::Sprite>("ui-headers.bundle", "headers", name), nullptr) << name;
  };
  for (const std::string& person : data_.GetPersonNameCodes()) {
    for (const bool name_known : {false, true}) {
      for (const bool face_known : {false, true}) {
        // All four pairs of flags are tried, because the suffix depends on both: a person may be
        // known by name, by face, by both or by neither.
        expect_portrait(SharedPictures::GetHeaderImageName(person, false, name_known, face_known));
      }
    }
  }
  for (const char* person : {person::IVO, person::MAUD}) {
    // One pair of flags is enough here: a second portrait keeps the suffix 2 even with both flags
    // false, as "header_lw2_2" does in the test of the names.
    expect_portrait(SharedPictures::GetHeaderImageName(person, true, true, true));
  }
  // Not built from any person's code, so it is asked for by its full name.
  expect_portrait("header_who");
}

TEST_F(Pictures, EveryPortraitThatTheProfilesListCanAskForExists) {
  auto& bundles = *AssetBundles::AssetBundleManager::Instance();
  const auto expect_tile = [&](const std::string& person, bool second, bool face_known, bool selected) {
    const std::string name = SharedPictures::GetProfilesListImageName(person, second, face_known, selected);
    EXPECT_NE(bundles.LoadAsset<engine::Texture>("ui-profiles-list.bundle", name), nullptr) << name;
  };
  for (const std::string& person : data_.GetPersonNameCodes()) {
    const bool has_second = person == person::IVO || person == person::MAUD;
    // For a person with no second portrait this is {false, false}, which repeats the same checks
    // and never asks for a tile that need not exist.
    for (const bool second : {false, has_second}) {
      for (const bool face_known : {false, true}) {
        for (const bool selected : {false, true}) expect_tile(person, second, face_known, selected);
      }
    }
  }
}

TEST_F(Pictures, EveryPersonHasTheLayersOfTheirProfilePage) {
  auto& bundles = *AssetBundles::AssetBundleManager::Instance();
  const auto expect_layer = [&](const std::string& name) {
    EXPECT_NE(bundles.LoadAsset<engine::Texture>("ui-profiles-contents.bundle", name), nullptr) << name;
  };
  for (const std::string& person : data_.GetProfilesCharacters()) {
    // The background goes by a name kept in the person's data, while the avatar and the overlay go
    // by the person's code.
    expect_layer("profiles_bg_" + data_.GetPersonProfileBg(person));
    expect_layer("profiles_avatar_" + person);
    expect_layer("profiles_overlay_" + person);
  }
  // The two who change in the course of the story.
  for (const char* second : {"profiles_avatar_jz2", "profiles_avatar_alicia2", "profiles_overlay_jz2",
                             "profiles_overlay_alicia2a", "profiles_overlay_alicia2b", "profiles_overlay_alicia2c"}) {
    // Written out in full because the two do not match: "jz" has one second overlay, "alicia" has
    // three, a to c.
    expect_layer(second);
  }
  // An overlay drawn anew for the Chinese release stands in for one that every other release shows.
  for (const std::string& person : data_.GetProfilesCharacters()) {
    // Tries two shades with four endings, eight names for each person, many of which need not
    // exist.
    for (const char* shade : {"", "_full"}) {
      for (const char* second : {"", "2", "2b", "2c"}) {
        const std::string overlay = "profiles_overlay_" + person + second + shade;
        // The "_cn" file is the condition and the plain one the requirement: if
        // "profiles_overlay_jz2_full_cn" is there, "profiles_overlay_jz2_full" must be too. A
        // missing "_cn" is no failure.
        if (bundles.LoadAsset<engine::Texture>("ui-profiles-contents.bundle", overlay + "_cn")) expect_layer(overlay);
      }
    }
  }
}

// A figure is a still picture ("fig...") or a skeleton that idles ("sp..."), and some change as the story goes on.
TEST_F(Pictures, EveryFigureOnTheBoardAndBehindTheLettersExists) {
  auto& bundles = *AssetBundles::AssetBundleManager::Instance();
  std::set<std::string> figures;
  for (const std::string& level_id : data_.GetLevelIDs()) {
    for (const LevelData::Side& side : Level(level_id).sides_) {
      // A side without a name code has no person, so no figure is expected of it.
      if (side.namecode_.empty()) continue;
      // Both the figure as adjusted for this letter and the plain one are wanted. Where the two
      // are equal, the set keeps one.
      figures.insert(Utility::Add2AfterFigure(side.namecode_, side.figure_, level_id));
      figures.insert(side.figure_);
    }
  }
  // Makes sure that the skeleton branch below has at least one figure to check.
  EXPECT_THAT(figures, Contains(StartsWith("sp_")));
  for (const std::string& figure : figures) {
    // Still pictures come from the resources under "ui/", skeletons from a bundle, so the prefix
    // decides which loader is asked.
    if (figure.starts_with("fig")) {
      EXPECT_NE(engine::Resources::Load<engine::Sprite>("ui/" + figure), nullptr) << figure;
    } else {
      // Whatever is not a "fig" lands here, so a name of some third kind fails on its prefix and
      // not only as a missing skeleton.
      EXPECT_TRUE(figure.starts_with("sp_")) << figure;
      EXPECT_NE(bundles.LoadAsset<engine::SkeletonData>("spines.bundle", figure), nullptr) << figure;
    }
  }
}

TEST_F(Pictures, EveryCorrespondentHasTheirPaper) {
  auto& bundles = *AssetBundles::AssetBundleManager::Instance();
  for (const std::string& person : data_.GetPersonNameCodes()) {
    // The paper's name comes from the person's data and need not resemble their code, so a failure
    // prints both.
    const std::string& paper = data_.GetPersonLetterBackground(person);
    EXPECT_NE(bundles.LoadAsset<engine::Texture>("ui-letter.bundle", paper), nullptr) << person << " " << paper;
  }
}

}  // namespace
