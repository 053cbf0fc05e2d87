// The stories as the game meets them: built into bundles, with their strings.
#include <gmock/gmock.h>

#include "data/DataManager.h"
#include "engine/platform/Os.h"
#include "engine/scene/Scene.h"
#include "services/AssetBundleManager.h"
#include "support/LogWatch.h"
#include "text/LocalizationData.h"

namespace {

class BuiltStory : public testing::TestWithParam<const char*> {
 protected:
  // The parameter is a folder beside the program. The switch must come before a test calls Init,
  // which is given no files of its own.
  BuiltStory() { engine::Os::SetAssetsFolder(engine::Os::ProgramFolder() + "/" + GetParam()); }
  ~BuiltStory() override {
    // The strings are global, so they are emptied here lest the next test find this story's texts.
    LocalizationData::GlobalLocalizationData() = {};
    engine::Os::SetAssetsFolder(usual_folder_);
  }

  void ExpectText(const std::string& content_id) {
    EXPECT_NE(data.GetDialogContent(content_id), nullptr) << content_id;
    EXPECT_THAT(Sentence({"", content_id}).GetSentenceString(), IsWritten()) << content_id;
  }
  // A text that begins with "?[" counts as missing.
  static testing::Matcher<std::string> IsWritten() { return testing::Not(testing::StartsWith("?[")); }

  LogWatch log;
  engine::Scene scene;
  DataManager data;

 private:
  // Initialised before the constructor's body runs, so it holds the folder from before the switch,
  // for the destructor to put back.
  std::string usual_folder_ = engine::Os::AssetsFolder();
};

TEST_P(BuiltStory, LoadsWithNoErrorAndEveryLetterHasItsTexts) {
  data.Init();
  for (const std::string& id : data.GetLevelIDs()) {
    // An ASSERT, because the level's data is dereferenced on the next line.
    ASSERT_TRUE(data.HasLevel(id));
    for (const auto& [name, sentence] : data.GetLevelData(id)->sentences_) ExpectText(sentence.contentID_);
    for (int side = 0; side < data.GetRowCount(id); ++side) {
      EXPECT_THAT(data.GetTitle(id, side), IsWritten());
      EXPECT_THAT(data.GetPersonSignName(data.GetPersonNameCode(id, side)), IsWritten());
      EXPECT_TRUE(data.HasDialog(data.GetDialogID(id, side))) << id;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stories, BuiltStory, testing::Values("assets", "fixtures/story"));

}  // namespace
