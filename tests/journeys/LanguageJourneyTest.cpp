// A player who does not read English plays the whole story in their own language, and never meets English on a
// letter, a board or an ending.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/StoryIds.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "journeys/StoryPlayer.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"
#include "text/POReader.h"

namespace {

using S = UIManager;
namespace fs = std::filesystem;

constexpr std::string_view ENGLISH = "eng-latn-us";
constexpr std::string_view HIDDEN = "<color=#00000000>";
// Shorter pieces, such as a name or a rank letter, may well be the same in two languages.
constexpr int FEWEST_LETTERS = 5;
constexpr int FEWEST_LETTERS_SHOWN = 20;

int Letters(std::string_view text) {
  return static_cast<int>(std::ranges::count_if(text, [](unsigned char c) { return std::isalpha(c) || c >= 0x80; }));
}

// Without tags of either kind, with one blank between words.
std::string Plain(std::string_view text) {
  std::string plain;
  char closing = 0;
  for (char c : text) {
    if (closing) {
      if (c == closing) closing = 0;
    } else if (c == '<' || c == '[') {
      closing = c == '<' ? '>' : ']';
    } else if (c == ']') {
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (!plain.empty() && plain.back() != ' ') plain += ' ';
    } else {
      plain += c;
    }
  }
  while (!plain.empty() && plain.back() == ' ') plain.pop_back();
  return plain;
}

// A language's own texts by key, as its files hold them, before the build fills any gap.
std::map<std::string, std::string> OwnTexts(std::string_view language) {
  std::map<std::string, std::string> texts;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(STRINGS_FOLDER) / language)) {
    if (entry.path().extension() != ".po") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const StringTable table = POReader::Load(text.str());
    for (const auto& [key, value] : table.Entries()) texts.emplace(key, value);
  }
  return texts;
}

// The lines of a text as the screens break it, without their tags.
std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::string rest = text;
  for (const std::string_view mark : {"[br]", "[p]", "[sff]", "[ac]", "\n"}) {
    for (size_t at; (at = rest.find(mark)) != std::string::npos;) rest.replace(at, mark.size(), "\x1f");
  }
  std::istringstream lines(rest);
  for (std::string line; std::getline(lines, line, '\x1f');) {
    if (std::string plain = Plain(line); Letters(plain) >= FEWEST_LETTERS) pieces.push_back(std::move(plain));
  }
  return pieces;
}

bool Shows(const engine::Node& node, const engine::Text& text) {
  if (!node.IsActiveInScene() || text.Alpha() <= 0) return false;
  for (const engine::Node* at = &node; at; at = at->Parent()) {
    if (const auto* group = at->Get<engine::CanvasGroup>(); group && group->Alpha() <= 0) return false;
  }
  return true;
}

class EveryLanguage : public testing::TestWithParam<const char*> {};

TEST_P(EveryLanguage, TheWholeStoryShowsNoEnglishOnALetterABoardOrAnEnding) {
  std::string language = GetParam();
  std::ranges::transform(language, language.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto english = OwnTexts(ENGLISH);
  const auto own = OwnTexts(language);
  std::set<std::string> own_pieces;
  for (const auto& [key, text] : own) std::ranges::move(Pieces(text), std::inserter(own_pieces, own_pieces.end()));
  // English's lines of every text that the language has put otherwise. What it does not have at all are names of
  // pictures and sounds, which the content build lets it take from English.
  std::set<std::string> english_only;
  for (const auto& [key, text] : english) {
    if (const auto found = own.find(key); found == own.end() || found->second == text) continue;
    for (std::string& piece : Pieces(text)) {
      if (!own_pieces.contains(piece)) english_only.insert(std::move(piece));
    }
  }
  ASSERT_FALSE(english_only.empty());

  StoryPlayer game({.fixture = "", .language = GetParam()});
  std::set<int> looked_at;
  std::set<std::string> checked;
  // English's line, and where it was met.
  std::map<std::string, std::string> english_seen;
  const auto look = [&] {
    const int state = game.State();
    if (state != S::STATE_LETTER && state != S::STATE_PLAY && state != S::STATE_ENDING) return;
    if (Ui().IsChangingState()) return;
    looked_at.insert(state);
    engine::Scene::Current().Root().Visit([&](const engine::Node& node) {
      const auto* text = node.Get<engine::Text>();
      if (!text || !Shows(node, *text)) return;
      // Of a line still being revealed, what shows so far; it may end inside a word, or on a word that two
      // languages share, so only a long stretch of it counts.
      const std::string& whole = text->GetText();
      const size_t hidden = whole.find(HIDDEN);
      const bool revealed = hidden == std::string::npos || Plain(whole.substr(hidden)).empty();
      const std::string shown = Plain(whole.substr(0, hidden));
      if (Letters(shown) < FEWEST_LETTERS || own_pieces.contains(shown) || !checked.insert(shown).second) return;
      for (const std::string& piece : english_only) {
        const bool part_of_english = Letters(shown) >= FEWEST_LETTERS_SHOWN && piece.find(shown) != piece.npos;
        if ((revealed && shown.find(piece) != shown.npos) || part_of_english) {
          english_seen.emplace(piece, game.Situation());
          break;
        }
      }
    });
  };
  game.StartNewGame();
  int calls = 0;
  game.PlayUntil("the good closing", [&] {
    if (++calls % 3 == 0) look();
    return Save().GetStoryRead(story::GOOD_CLOSING);
  });
  EXPECT_THAT(looked_at, testing::ElementsAre(S::STATE_PLAY, S::STATE_LETTER, S::STATE_ENDING));
  EXPECT_GT(checked.size(), 500u);
  EXPECT_THAT(english_seen, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLanguage,
                         testing::Values("fra-Fren-FR", "esp-Span-ES", "rus-Russ-RU", "jpn-Jpan-JP", "cmn-Hans-CN",
                                         "cmn-Hant-CN"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::ranges::replace(name, '-', '_');
                           return name;
                         });

}  // namespace
