/*
 * Loads the data, opens a new save and sets US English for each test, then clears the save,
 * language and environment again, since they are shared by the whole process. InitialOrder builds
 * the arrangement that a letter starts with, Judge turns an arrangement into one ending per side,
 * and Record writes such a result to the live save. LinesOf fills in a step's text before parsing
 * it.
 */
#include "story/RealStory.h"

#include "markup/EscapeReport.h"
#include "markup/LetterParser.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/Environment.h"
#include "services/Utility.h"
#include "story/Submissions.h"
#include "text/TextSettings.h"

RealStory::RealStory() {
  data_.Init();
  DataSaver::CreateNewDataInstance();
  TextSettings::SetLanguage(LanguageTagEx(LanguageTag("eng-Latn-US")));
}

RealStory::~RealStory() {
  DataSaver::DeInitialize();
  TextSettings::Reset();
  Environment::Reset();
}

Arrangement RealStory::InitialOrder(const LevelData& level) const {
  Arrangement order;
  for (int side = 0; side < level.rowcount_; ++side) {
    for (int number = 1; number <= level.sides_[side].count_; ++number) {
      // Numbers start at 1: a side with suffix L and a count of 3 gets L1, L2, L3.
      order[side].push_back(fmt::format("{}{}", Utility::SideToSuffix(side), number));
    }
  }
  return order;
}

std::vector<std::string> RealStory::Judge(const LevelData& level, const Arrangement& order) const {
  std::vector<std::string> endings;
  for (int side = 0; side < level.rowcount_; ++side) {
    const auto& packs = level.sides_[side].condition_packs_;
    const auto first =
        std::ranges::find_if(packs, [&](const auto& pack) { return pack.condition_.Judge(data_, side, order); });
    // Packs are tried in order and the first that holds wins, so their order in the data decides
    // between two that both hold.
    endings.push_back(first == packs.end() ? "" : first->endingID_);
  }
  return endings;
}

void RealStory::Record(const LevelData& level, const Arrangement& order, const std::vector<std::string>& endings) {
  RecordSubmission(level.level_id_, level.rowcount_, order, endings);
}

bool RealStory::HasMarkup(const DialogContent& content) {
  return content.param_1_ == "letter" || content.param_1_ == "default" || content.param_1_ == "story";
}

bool RealStory::ShowsCg(const DialogContent& step) {
  return step.param_1_.starts_with("fadein") || step.param_1_ == "openeye" || step.param_1_ == "loserec";
}

bool RealStory::IsFilm(std::string_view image_id) { return image_id == "opening" || image_id.starts_with("staff_"); }

std::vector<ContentDisplay> RealStory::LinesOf(const DialogContent& content) const {
  const std::string text = Utility::HackLetterContent(content.GetDialogContentString(false), content.dc_id_);
  return Utility::ParseLetterContent(
      text, {.use_advanced_mode = true, .show_red_hints = true, .show_other_colors = true, .is_mode_display = true},
      content.dc_id_);
}
