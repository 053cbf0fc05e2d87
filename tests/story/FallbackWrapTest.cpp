// The letters that are not translated are shown in English, and under the rules of a language written without spaces
// their lines still end between words.
#include <cctype>

#include "engine/SystemFonts.h"
#include "engine/ui/Text.h"
#include "story/RealStory.h"
#include "text/ProcessedRichText.h"
#include "text/TextSettings.h"
#include "text/WrapRules.h"

using namespace testing;

namespace {

constexpr const char* TRANSLATED[] = {"0001", "0002", "0003"};
constexpr int FONT_SIZE = 40;
// Narrow enough that most passages take several lines.
constexpr float WIDTH = 12 * FONT_SIZE;
constexpr size_t CONTEXT = 16;

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '\''; }

class FallbackWrap : public RealStory {
 protected:
  FallbackWrap() {
    text_.SetFont(&font_);
    text_.SetFontSize(FONT_SIZE);
    node_.SetSizeDelta({WIDTH, 2000});
  }

  // The places where the wrap ended a line inside a word, each with a little of what surrounds it.
  std::vector<std::string> BreaksInsideWords(ProcessedRichText& rich) {
    rich.WrapForText(text_);
    const std::string& wrapped = rich.WrappedText();
    std::vector<std::string> faults;
    for (size_t i = 1; i + 1 < wrapped.size(); ++i) {
      if (wrapped[i] == '\n' && IsWordCharacter(wrapped[i - 1]) && IsWordCharacter(wrapped[i + 1])) {
        const size_t from = i > CONTEXT ? i - CONTEXT : 0;
        faults.push_back(wrapped.substr(from, 2 * CONTEXT));
      }
    }
    return faults;
  }

  engine::Font font_ = MakeTestFont();
  engine::Node& node_ = scene_.Root().AddChild("Line");
  engine::Text& text_ = node_.Add<engine::Text>();
};

TEST_F(FallbackWrap, EnglishLettersBreakBetweenWordsInJapaneseAndChinese) {
  for (const char* language : {"jpn-Jpan-JP", "cmn-Hans-CN", "cmn-Hant-CN"}) {
    SCOPED_TRACE(language);
    TextSettings::SetLanguage(LanguageTagEx(LanguageTag(language)));
    ProcessedRichText::ReloadWrapEngine(LanguageTag(language));
    ASSERT_TRUE(WrapRules::Current().CorrectsBreaks());
    int wrapped_lines = 0;
    for (const std::string& level_id : data_.GetLevelIDs()) {
      if (std::ranges::find(TRANSLATED, level_id) != std::end(TRANSLATED)) continue;
      for (const auto& [id, content] : data_.GetDialogContents()) {
        if (!id.starts_with(level_id + "_") || !HasMarkup(content)) continue;
        for (const ContentDisplay& line : LinesOf(content)) {
          const auto faults = BreaksInsideWords(*line.content_);
          EXPECT_THAT(faults, IsEmpty()) << id;
          wrapped_lines += std::ranges::count(line.content_->WrappedText(), '\n') > 0;
        }
      }
    }
    // Enough lines were long enough to wrap that a wrap which never breaks cannot pass.
    EXPECT_GT(wrapped_lines, 50);
  }
}

}  // namespace
