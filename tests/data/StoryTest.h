// The fixture story, bound to progress that a test sets by hand.
#pragma once

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "data/DataManager.h"
#include "engine/core/Strings.h"
#include "support/LogWatch.h"
#include "support/StoryFiles.h"

// Progress as a set of facts such as "unlocked 0001" or "achieved 0001:L S1".
class FakeProgress : public ProgressView, public ProgressWriter {
 public:
  std::set<std::string> facts;
  std::map<std::string, std::string> selected;  // by level-side key
  std::map<std::string, std::string> shown;     // by profile group
  std::map<std::string, float> achievements;
  int rep = 0;
  // The save record judges the filters of a side's endings whenever it is asked for the selection.
  std::function<void(std::string_view, int)> on_selection_asked;

  // Locked unless a fact says otherwise, so empty progress has every level locked.
  bool GetLock(std::string_view id) const override { return !Has("unlocked {}", id); }
  bool GetLetterRead(std::string_view id, int side) const override { return Has("read {}", Key(id, side)); }
  bool HasHistory(std::string_view id) const override { return Has("submitted {}", id); }
  bool GetDoubleS(std::string_view id) const override { return Has("mended {}", id); }
  int GetDoubleSCount() const override { return 0; }
  int GetRankState(std::string_view id, int side, std::string_view ending) const override {
    return Has("achieved {} {}", Key(id, side), ending) ? ENDING_ACHIEVED : 0;
  }
  std::string GetSelectedEndingId(std::string_view id, int side, bool consider_temp_values) const override {
    // Fails the test if the selection is asked for without the temporary values.
    EXPECT_TRUE(consider_temp_values);
    // Runs before the lookup, so a selection changed by the callback already shows in this answer.
    if (on_selection_asked) on_selection_asked(id, side);
    return At(selected, Key(id, side));
  }
  int GetRep() const override { return rep; }
  bool GetStoryRead(std::string_view id) const override { return Has("seen {}", id); }
  // The first argument is ignored: a group has one shown item, whoever it is asked for.
  std::string GetProfilesGroup(std::string_view, std::string_view group) const override { return At(shown, group); }
  float GetAchievementItem(std::string_view id) const override { return At(achievements, id); }
  bool CheckMusicsOpened() const override { return Has("opened music"); }
  bool CheckAlbumOpened() const override { return Has("opened album"); }
  bool CheckDocumentsOpened() const override { return Has("opened documents"); }
  bool CheckProfilesOpened() const override { return Has("opened profiles"); }
  // Shares the "unlocked" facts with levels and documents, so an id used for two of them would
  // open both.
  bool CheckAlbumImageUnlocked(std::string_view id) const override { return Has("unlocked {}", id); }
  bool CheckDocumentsItemUnlocked(std::string_view id) const override { return Has("unlocked {}", id); }
  bool CheckDocumentsItemNew(std::string_view id) const override { return Has("new {}", id); }

  void SetLock(std::string_view id, bool block) override {
    // Locking again is ignored: a fact once inserted stays until the test removes it.
    if (!block) facts.insert(fmt::format("unlocked {}", id));
  }
  bool SetProfilesGroup(std::string_view, std::string_view group, std::string_view item) override {
    shown[std::string(group)] = item;
    return true;
  }
  bool SetAchievementItem(const AchievementsData& achievement, float completed, float total) override {
    // Stored as a share of the total and capped: 1 of 4 gives 0.25, 5 of 4 gives 1.
    achievements[achievement.Id] = std::min(completed / total, 1.0f);
    return true;
  }

 private:
  // Gives keys such as "0001:L". Facts and selections that a test writes by hand must have the
  // same form to be found.
  static std::string Key(std::string_view id, int side) { return LevelSide{std::string(id), side}.ToString(); }
  bool Has(std::string_view pattern, const auto&... parts) const {
    // The pattern arrives as an argument, so fmt cannot check it while compiling and has to be
    // told so with runtime(). A fact spelled differently in a test is simply not found.
    return facts.contains(fmt::format(fmt::runtime(pattern), parts...));
  }
  template <typename T>
  static T At(const std::map<std::string, T>& map, std::string_view key) {
    const auto found = map.find(std::string(key));
    // A missing key gives the type's empty value, "" or 0.
    return found == map.end() ? T() : found->second;
  }
};

// "L1 L2/R1" is a board with two columns.
inline Arrangement Board(std::string_view text) {
  Arrangement board;
  size_t side = 0;
  for (const std::string_view column : engine::Split(text, '/')) {
    for (const std::string_view id : engine::Split(column, ' ')) {
      // Empty pieces are passed over, but the side moves on after each column, even one that held
      // no id.
      if (!id.empty()) board.at(side).emplace_back(id);
    }
    ++side;
  }
  return board;
}

class StoryTest : public testing::Test {
 protected:
  StoryTest() {
    // The same object serves as reader and writer, so what DataManager writes is there at its next
    // question and open to the test's own checks.
    data.SetProgress(&progress, &progress);
    data.Init(files);
  }

  // Loads the story again with one asset changed.
  void Patch(const std::string& asset, std::string_view patch) { data.Init(files.Patch(asset, patch)); }

  // Declared first, so the log is watched before the story loads and until the others are gone.
  // DataManager comes last and is destroyed before the progress it points to.
  LogWatch log;
  StoryFiles files;
  FakeProgress progress;
  DataManager data;
};
