// The extras with a collection of 500: entering the album, the documents, the music player and the achievements,
// and turning their pages.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "data/DataManager.h"
#include "data/StorySource.h"
#include "driver/GameDriver.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "extras/StateAchievements.h"
#include "extras/StateAlbum.h"
#include "extras/StateDocuments.h"
#include "extras/StateMusics.h"
#include "extras/achievements/AchievementsItem.h"
#include "extras/album/AlbumItem.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"
#include "text/LanguageTag.h"
#include "text/LocalizationData.h"

namespace {

constexpr int ITEMS = 500;
// The pictures that the game's bundles hold, for the made-up entries to show.
constexpr const char* PICTURES[] = {"ev_office", "ev_loft",    "ev_causeway", "ev_wave",  "ev_morning", "ev_dark",
                                    "ev008",     "ev030",      "ev_bakery",   "ev_beam",  "ev_ferry",   "ev_lighthouse",
                                    "ev_meadow", "ev_parlour", "ev_saleroom", "ev_sluice"};

std::string Id(int i) { return fmt::format("ITEM{:03}", i); }
std::string Track(int i) { return fmt::format("track{:03}", i); }

// The fixture story, with an album, a dictionary, a music catalogue and achievements of ITEMS entries each, all
// unlocked. The achievements are of a kind that none of these screens tests on entry.
class LongCollections {
 public:
  LongCollections() {
    std::string album = R"({"GROUPS": {)";
    std::string images;
    std::string documents = "{";
    std::string musics = "{";
    std::string achievements = "{";
    std::string strings;
    for (int i = 0; i < ITEMS; ++i) {
      const char* separator = i ? "," : "";
      const std::string picture = fmt::format("pic{:03}", i);
      album += fmt::format(R"({}"{}": {{"IMAGES": "{}"}})", separator, Id(i), picture);
      images += fmt::format(R"({}"{}": {{"CHARACTERS": "ci"}})", separator, picture);
      documents += fmt::format(R"({}"{}": {{"CHARACTER": "lw", "CATEGORY": ["SALTMARROW"]}})", separator, Id(i));
      musics += fmt::format(R"({}"{}": {{"DISC": "red", "REP": "0"}})", separator, Track(i));
      achievements += fmt::format(R"({}"{}": {{"LEVEL": "B", "PSN_ID": "{}", "CATEGORY": "PROFILE", "PARAM1": "lw"}})",
                                  separator, Id(i), i);
      strings += fmt::format(
          "msgid \".ALBUM2.COLLATION.{0}\"\nmsgstr \"{1}\"\n\nmsgid \".ALBUM2.THUMBNAIL.{0}\"\n"
          "msgstr \"{2}\"\n\nmsgid \".DOCUMENTS2.COLLATION.{0}\"\nmsgstr \"{1}\"\n\n"
          "msgid \".DOCUMENTS2.NAME.{0}\"\nmsgstr \"Entry {1}\"\n\n"
          "msgid \".DOCUMENTS2.CONTENTS.{0}\"\nmsgstr \"A line about entry {1}.\"\n\n"
          "msgid \".MUSICS2.NAME.{3}\"\nmsgstr \"Track {1}\"\n\nmsgid \".MUSICS2.COLLATION.{3}\"\nmsgstr \"{1}\"\n\n"
          "msgid \".ACHIEVEMENTS2.NAME.{0}\"\nmsgstr \"Entry {1}\"\n\n"
          "msgid \".ACHIEVEMENTS2.DESCRIPTION.{0}\"\nmsgstr \"Collect entry {1}.\"\n\n",
          Id(i), i, PICTURES[i % std::size(PICTURES)], fmt::format("TRACK{:03}", i));
    }
    album_ = album + R"(}, "IMAGES": {)" + images + R"(}, "EVENTS": []})";
    documents_ = documents + "}";
    musics_ = musics + "}";
    achievements_ = achievements + "}";
    strings_ = strings;
  }

  void Install() const {
    const StorySource bundles = BundleStorySource();
    StoryData().Init([this, bundles](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
      if (asset == "ALBUM") return album_;
      if (asset == "DOCUMENTS") return documents_;
      if (asset == "MUSICS") return musics_;
      if (asset == "ACHIEVEMENTS") return achievements_;
      return bundles(bundle, asset);
    });
    LocalizationData::Global().AddEntries(LanguageTag("eng-Latn-US"), strings_);
    for (int i = 0; i < ITEMS; ++i) {
      Save().UnlockAlbumImage(fmt::format("pic{:03}", i));
      Save().UnlockDocumentsItem(Id(i));
      Save().UnlockMusicsItem(Track(i));
    }
  }

 private:
  std::string album_;
  std::string documents_;
  std::string musics_;
  std::string achievements_;
  std::string strings_;
};

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The pictures of the page on show, on the screens that have any.
template <class Screen>
std::vector<engine::Texture*> Pictures() {
  std::vector<engine::Texture*> pictures;
  const auto add = [&](const engine::Node& node, const char* image) {
    if (node.IsActive()) pictures.push_back(node.Require<engine::RawImage>(image).GetTexture());
  };
  if constexpr (std::is_same_v<Screen, StateAlbum>) {
    for (const auto& cell : Ui().GetState<StateAlbum>().Cells()) add(cell->GetNode(), "Image");
  } else if constexpr (std::is_same_v<Screen, StateAchievements>) {
    for (const auto& row : Ui().GetState<StateAchievements>().Rows()) {
      add(row->GetNode(), "Icon");
      add(row->GetNode(), "BG");
    }
  }
  return pictures;
}

// Aims: entering (the time shown) at most 30 ms, a page at most 10 ms, and no picture of an earlier page kept.
template <class Screen>
void Collection(benchmark::State& state, void (*turn)(Screen&)) {
  GameDriver game;
  std::string diary;
  SmallScreen<UIManager::STATE_EXTRAS>::Add(diary);
  LongCollections().Install();
  double turning = 0;
  int turns = 0;
  double kept = 0;
  double loaded = 0;
  for (auto _ : state) {
    game.GoTo(UIManager::STATE_EXTRAS);
    Ui().ChangeState(Screen::ID);
    // The frame in which the screen is entered is the one to time.
    double frame = 0;
    while (Ui().CurrentState() != Screen::ID) {
      const auto start = std::chrono::steady_clock::now();
      game.Frames();
      frame = Since(start);
    }
    game.WaitForState(Screen::ID);
    std::vector<engine::Ref<engine::Texture>> first_page;
    for (engine::Texture* picture : Pictures<Screen>()) first_page.emplace_back(picture);
    loaded += static_cast<double>(std::ranges::count_if(first_page, [](const auto& texture) { return bool(texture); }));
    for (int i = 0; i < 5; ++i) {
      const auto start = std::chrono::steady_clock::now();
      turn(Ui().GetState<Screen>());
      turning += Since(start);
      ++turns;
    }
    // Pictures of the first page that are still loaded though the page on show does not use them.
    const std::vector<engine::Texture*> shown = Pictures<Screen>();
    kept += static_cast<double>(std::ranges::count_if(first_page, [&](const auto& texture) {
      return texture && std::ranges::find(shown, texture.Get()) == shown.end();
    }));
    state.SetIterationTime(frame);
  }
  state.counters["page_ms"] = benchmark::Counter(turning * 1000 / turns);
  state.counters["first_page_pictures"] = benchmark::Counter(loaded, benchmark::Counter::kAvgIterations);
  state.counters["earlier_pictures_kept"] = benchmark::Counter(kept, benchmark::Counter::kAvgIterations);
}

void Album(benchmark::State& state) {
  Collection<StateAlbum>(state, [](StateAlbum& album) { album.PageDown(); });
}
BENCHMARK(Album)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void Documents(benchmark::State& state) {
  Collection<StateDocuments>(state, [](StateDocuments& documents) { documents.PageDown(); });
}
BENCHMARK(Documents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A page of the music player is a move of the list, which the next frame's update makes.
void Musics(benchmark::State& state) {
  Collection<StateMusics>(state, [](StateMusics& musics) {
    musics.ShowNextPage();
    musics.Update();
  });
}
BENCHMARK(Musics)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void Achievements(benchmark::State& state) {
  Collection<StateAchievements>(state, [](StateAchievements& achievements) { achievements.PageDown(); });
}
BENCHMARK(Achievements)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
