/*
 * Writes a three-letter story as JSON text and starts the save system on it, with user data in a
 * temporary folder and a clock that moves only on request. The constructor sets up folder, clock
 * and story before it calls Restart, since starting the save system relies on them. Wait then
 * drives time and the save's own update together, and Submit and Achieve build on that. The
 * destructor undoes the process-wide changes so that the next test starts afresh.
 */
#include "save/SaveFixture.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>

#include "engine/core/Time.h"
#include "framework/Core.h"
#include "save/SaveHooks.h"

namespace {

constexpr char HOME_VARIABLE[] = "XDG_DATA_HOME";

// The CHANGE lists decide the timing: S1 and A1 replace a sentence and therefore cool down, while
// B1 and BAD1 change nothing and count at once.
constexpr char ENDINGS[] = R"({
  "S1": {"ID": "S1", "RANK": "S", "REP": 3, "CHANGE": [{"TYPE": "REPLACE", "DATA": "L1_1"}]},
  "A1": {"ID": "A1", "RANK": "A", "REP": 2, "CHANGE": [{"TYPE": "REPLACE", "DATA": "L1_1"}]},
  "B1": {"ID": "B1", "RANK": "B", "REP": 1, "CHANGE": []},
  "BAD1": {"ID": "BAD1", "RANK": "Bad", "REP": 0, "CHANGE": []}})";

std::string PersonJson(std::string_view code) {
  return fmt::format(R"({{"NAMECODE": "{}", "FIG": "", "FIGURE_COLOR": 1, "LETTER": "", "WINDOW_COLOR": "0,0,0",
    "FIG_COLOR": "0,0,0", "BG_COLOR": "0,0,0", "LINE_START_POINT": "0,0"}})",
                     code);
}

// The extras go in just before the closing brace of their pack, so each must begin with a comma,
// as in ', "FILTER": ...'.
std::string Packs(char side, std::string_view s1_extra = {}, std::string_view a1_extra = {}) {
  return fmt::format(R"({{"SIDE": "{0}", "ID": 1, "ENDING": "S1", "CONDITION": "L1" {1}}},
    {{"SIDE": "{0}", "ID": 2, "ENDING": "A1", "CONDITION": "L1" {2}}},
    {{"SIDE": "{0}", "ID": 3, "ENDING": "B1", "CONDITION": "L1"}},
    {{"SIDE": "{0}", "ID": 4, "ENDING": "BAD1", "CONDITION": "L1"}})",
                     side, s1_extra, a1_extra);
}

// Takes one writer for each side, and their number becomes the row count. Three is the limit,
// because "LRM" has a letter for three sides.
std::string LevelJson(std::string_view id, const std::vector<std::string>& writers, const std::string& packs) {
  std::string sides;
  for (size_t side = 0; side < writers.size(); ++side) {
    sides +=
        fmt::format(R"("{0}NAMECODE": "{1}", "{0}COUNT": 1, "{0}ENDING": {2},)", "LRM"[side], writers[side], ENDINGS);
  }
  // The json delimiter is needed because "REP(0)" contains a parenthesis followed by a quote,
  // which would end a plain raw string. Each side's text ends in a comma, so it can stand directly
  // before UNLOCK.
  return fmt::format(R"json({{"LEVELID": "{}", "ROWCOUNT": {}, {} "UNLOCK": "REP(0)", "CONDITION": [{}],
    "SENTENCE": {{"L1": {{"CONTENT_ID": "a", "TYPE": 2}}, "L1_1": {{"CONTENT_ID": "b", "TYPE": 2}}}}}})json",
                     id, writers.size(), sides, packs);
}

std::optional<std::string> StoryAsset(std::string_view, std::string_view asset) {
  const std::map<std::string_view, std::string> assets = {
      {"BASICDATA", fmt::format(R"({{"BASIC": {{"LEVELCOUNT": 3}}, "PERSON": [{}, {}, {}]}})", PersonJson("lw"),
                                PersonJson("dh"), PersonJson("ci"))},
      {"LEVELS", R"(["0001", "0002", "0003"])"},
      {"0001", LevelJson("0001", {"lw"}, Packs('L'))},
      {"0002",
       LevelJson("0002", {"lw", "dh"},
                 Packs('L', R"json(, "FILTER": "CURRENT(0001,0,S1)", "FALLBACK": "A1")json") + "," + Packs('R'))},
      {"0003", LevelJson("0003", {"dh"},
                         Packs('L', R"json(, "FILTER": "REP(5)", "FALLBACK": "A1")json",
                               R"json(, "FILTER": "REP(5)", "FALLBACK": "S1")json"))},
      {"DIALOG", R"({"CONTENT": {}})"},
      {"BGM", R"({"LEVELBGM": [], "VOICE": []})"},
      {"MUSICS", R"({"ferry": {"DISC": "red", "REP": "2"}})"},
      {"ALBUM", R"({"GROUPS": {"QUAY": {"IMAGES": "dawn\ndusk"}}, "EVENTS": ["STORY00_0"],
                    "IMAGES": {"dawn": {"CHARACTERS": "lw"}, "dusk": {"CHARACTERS": "lw,dh"}}})"},
      {"DOCUMENTS", R"({"TIDE": {"CATEGORY": ["PORT"]}})"},
      {"PROFILES", R"json({"JOB_1": {"CHARACTER": "lw", "GROUP": "JOB", "TRIGGER": "0001:L",
                                     "CONDITION": "ACHIEVE(0001,0,S1)"}})json"},
      {"ACHIEVEMENTS", R"({"LISTENER": {"LEVEL": "B", "CATEGORY": "OPEN", "PARAM1": "MUSICS"},
                           "FINISHER": {"LEVEL": "G", "CATEGORY": "TRUE_ENDING"}})"},
  };
  const auto found = assets.find(asset);
  // An asset the story does not define is answered with an empty object, so the result always
  // holds a value.
  return found == assets.end() ? "{}" : found->second;
}

}  // namespace

SaveFixture::SaveFixture() {
  // Copied into a string at once, since setenv may invalidate the pointer that getenv returned.
  if (const char* previous = std::getenv(HOME_VARIABLE)) previous_home_ = previous;
  setenv(HOME_VARIABLE, home.Path().c_str(), 1);
  engine::Time::UseFakeClock();
  data.Init(StoryAsset);
  Restart();
}

SaveFixture::~SaveFixture() {
  // Comes first, while the temporary folder still exists: members are destroyed after this body
  // has run.
  DataSaver::DeInitialize();
  SaveHooks::Current() = {};
  // Tells a variable that was unset from one that was empty, and puts back whichever it was.
  previous_home_ ? setenv(HOME_VARIABLE, previous_home_->c_str(), 1) : unsetenv(HOME_VARIABLE);
}

void SaveFixture::Restart() {
  engine::Routine start = DataSaver::Initialize();
  // Runs the start-up routine to its end in one go, without letting time pass between its steps.
  while (start.Step()) {
  }
}

void SaveFixture::Wait(double seconds) {
  // The whole span passes as a single frame with one update, so Wait(5) is one long frame and not
  // many short ones.
  engine::Time::BeginFrame(seconds);
  LiveSave().Update();
}

void SaveFixture::ClearFlags() {
  DataSaver::MarkGameDataSaved();
  DataSaver::MarkSystemDataSaved();
}

// The ending ids double as block names: {"S1"} gives a left side of "S1" and a second side of one
// empty block. The third ending does not enter the arrangement, so sets that differ only there
// share an order.
PerSide<bool> SaveFixture::Submit(std::string_view level_id, const PerSide<std::string>& endings) {
  return LiveSave().SetNewEnding(level_id, {{{endings[0]}, {endings[1]}, {}}}, endings);
}

void SaveFixture::Achieve(std::string_view level_id, const PerSide<std::string>& endings) {
  Submit(level_id, endings);
  // Five seconds is the full cool-down. For an ending without one the wait changes nothing in the
  // result.
  Wait(5);
  LiveSave().UpdateLevel(level_id);
}

std::filesystem::path SaveFixture::PathOf(std::string_view name) const {
  return VantorPlatform::Core::GetAbsoluteFilePathToUserData(name);
}
