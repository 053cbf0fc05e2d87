// The extras with a collection of 500: entering the album and the documents, and turning their pages.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "data/DataManager.h"
#include "data/StorySource.h"
#include "driver/GameDriver.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "extras/StateAlbum.h"
#include "extras/StateDocuments.h"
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

// The fixture story, with an album and a dictionary of ITEMS entries each, all unlocked.
class LongCollections {
 public:
  LongCollections() {
    std::string album = R"({"GROUPS": {)";
    std::string images;
    std::string documents = "{";
    std::string strings;
    for (int i = 0; i < ITEMS; ++i) {
      const char* separator = i ? "," : "";
      const std::string picture = fmt::format("pic{:03}", i);
      album += fmt::format(R"({}"{}": {{"IMAGES": "{}"}})", separator, Id(i), picture);
      images += fmt::format(R"({}"{}": {{"CHARACTERS": "ci"}})", separator, picture);
      documents += fmt::format(R"({}"{}": {{"CHARACTER": "lw", "CATEGORY": ["SALTMARROW"]}})", separator, Id(i));
      strings += fmt::format(
          "msgid \".ALBUM2.COLLATION.{0}\"\nmsgstr \"{1}\"\n\nmsgid \".ALBUM2.THUMBNAIL.{0}\"\n"
          "msgstr \"{2}\"\n\nmsgid \".DOCUMENTS2.COLLATION.{0}\"\nmsgstr \"{1}\"\n\n"
          "msgid \".DOCUMENTS2.NAME.{0}\"\nmsgstr \"Entry {1}\"\n\n"
          "msgid \".DOCUMENTS2.CONTENTS.{0}\"\nmsgstr \"A line about entry {1}.\"\n\n",
          Id(i), i, PICTURES[i % std::size(PICTURES)]);
    }
    album_ = album + R"(}, "IMAGES": {)" + images + R"(}, "EVENTS": []})";
    documents_ = documents + "}";
    strings_ = strings;
  }

  void Install() const {
    const StorySource bundles = BundleStorySource();
    StoryData().Init([this, bundles](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
      if (asset == "ALBUM") return album_;
      if (asset == "DOCUMENTS") return documents_;
      return bundles(bundle, asset);
    });
    LocalizationData::Global().AddEntries(LanguageTag("eng-Latn-US"), strings_);
    for (int i = 0; i < ITEMS; ++i) {
      Save().UnlockAlbumImage(fmt::format("pic{:03}", i));
      Save().UnlockDocumentsItem(Id(i));
    }
  }

 private:
  std::string album_;
  std::string documents_;
  std::string strings_;
};

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    if constexpr (std::is_same_v<Screen, StateAlbum>) {
      for (const auto& cell : Ui().GetState<StateAlbum>().Cells()) {
        first_page.emplace_back(cell->GetNode().template Require<engine::RawImage>("Image").GetTexture());
      }
    }
    loaded += static_cast<double>(std::ranges::count_if(first_page, [](const auto& texture) { return bool(texture); }));
    for (int i = 0; i < 5; ++i) {
      const auto start = std::chrono::steady_clock::now();
      turn(Ui().GetState<Screen>());
      turning += Since(start);
      ++turns;
    }
    // Pictures of the first page that are still loaded though the page on show does not use them.
    std::vector<engine::Texture*> shown;
    if constexpr (std::is_same_v<Screen, StateAlbum>) {
      for (const auto& cell : Ui().GetState<StateAlbum>().Cells()) {
        shown.push_back(cell->GetNode().template Require<engine::RawImage>("Image").GetTexture());
      }
    }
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

}  // namespace
