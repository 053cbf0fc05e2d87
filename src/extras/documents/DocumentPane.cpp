/*
 * Turns a document's marked-up text into a column of Text nodes cut into pages. Load parses the
 * text, matches the number of nodes to the parsed lines, fills them and stacks them from the top;
 * ShowPage then only switches nodes on and off. Nodes and parsed lines correspond by index, except
 * that the first node is kept even when there are no lines, since the others are copied from it.
 */
#include "extras/documents/DocumentPane.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "letter/LetterLine.h"
#include "markup/LetterParser.h"
#include "services/AssetBundleManager.h"
#include "shell/Game.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"
#include "text/ProcessedRichText.h"

using namespace engine;

namespace {

constexpr char PICTURES[] = "ui-dictionary.bundle";
constexpr Vec2 UPPER_LEFT{0, 1};
constexpr Vec2 UPPER_CENTRE{0.5f, 1};

}  // namespace

// Shared by all panes. It holds the last positive line height met, which also serves lines that
// bring no setting of their own.
float DocumentPane::LINE_HEIGHT = 0;

DocumentPane::DocumentPane(Text& first_line) { txt_lines_.emplace_back(&first_line); }

void DocumentPane::Reset() {
  while (txt_lines_.size() > 1) {
    txt_lines_.back()->GetNode().Destroy();
    txt_lines_.pop_back();
  }
  cd_lines_.clear();
}

void DocumentPane::Load(const std::string& item_id) {
  // An empty id gives a blank document and skips the lookup.
  const std::string text = item_id.empty() ? "\n" : Localize("DOCUMENTS2", "contents", item_id);
  cd_lines_ = Utility::ParseLetterContent(text, {});
  const size_t count = cd_lines_.size();
  Node& first = txt_lines_.front()->GetNode();
  // The second condition spares the first node when the text parses to no lines at all.
  while (txt_lines_.size() > count && txt_lines_.size() > 1) {
    txt_lines_.back()->GetNode().Destroy();
    txt_lines_.pop_back();
  }
  while (txt_lines_.size() < count) txt_lines_.emplace_back(&first.Parent()->Instantiate(first).Require<Text>());
  for (auto& line : txt_lines_) {
    // A node kept from the last document may have been hidden with its page, so it is switched on
    // before layout and measuring.
    line->GetNode().SetActive(true);
    LocalizedText::SafeRefresh(line->GetNode().Get<LocalizedText>());
    line->SetText("");
    // Undoes a fade that SetPictureAlpha may have left on a reused node.
    if (Material* material = line->GetMaterial()) material->SetColor("_Color", Color{1, 1, 1, 1});
  }
  UpdateLayouts(*first.Parent());
  for (size_t i = 0; i < count; ++i) {
    Text& line = *txt_lines_[i];
    const ContentDisplay& cd = cd_lines_[i];
    if (cd.content_) cd.content_->WrapForText(line);
    const bool picture = !cd.img_.empty();
    if (picture) {
      Texture* texture = Bundles().LoadAsset<Texture>(PICTURES, cd.img_);
      if (Material* material = line.GetMaterial()) {
        material->SetTexture("Icon Texture", texture);
        material->SetTexture("_IconTex", texture);
      }
    }
    // A picture is a square quad stretched to its shape about the middle of the pane.
    line.GetNode().SetScale(Vec2{picture ? cd.img_ratio_ : 1, 1});
    line.GetNode().SetPivot(picture ? UPPER_CENTRE : UPPER_LEFT);
    line.SetAlignment(picture ? TextAlignment::UpperCenter : TextAlignment::UpperLeft);
    // The keywords of a document are drawn as links too; only a letter follows them.
    if (auto* links = line.GetNode().Get<LetterLine>()) {
      links->SetDictionaryItems(cd);
      links->EnableHyperlinkAreas();
    }
  }
  // Lines run down from the top of the pane; a break starts the next page at the top again.
  content_page_index_ = 0;
  content_page_count_ = 1;
  float top = AREA_TOP;
  for (size_t i = 0; i < count; ++i) {
    Text& line = *txt_lines_[i];
    line.GetNode().SetAnchoredPosition({0, top});
    if (auto* settings = line.GetNode().Get<LocalizedText>(); settings && settings->LineHeight > 0) {
      LINE_HEIGHT = settings->LineHeight;
    }
    // Tested before the break is counted, so a line that carries a break still belongs to the page
    // it ends. PageOf follows the same rule.
    line.GetNode().SetActive(content_page_count_ == 1);
    if (cd_lines_[i].ff_) {
      ++content_page_count_;
      top = AREA_TOP;
    } else {
      // An empty line still takes up one row. Three rows at a line height of 40 move the next line
      // down by 120; without a known line height the text's preferred height is used. Truncating
      // keeps the steps whole.
      const auto rows = static_cast<float>(std::max<size_t>(1, line.Lines().size()));
      top -= std::trunc(LINE_HEIGHT > 0 ? LINE_HEIGHT * rows : line.PreferredHeight());
    }
  }
}

int DocumentPane::PageOf(int line) const {
  int page = 0;
  for (int i = 0; i < line; ++i) page += cd_lines_[i].ff_;
  return page;
}

// The page is not checked against the page count: a number outside the range leaves every line
// hidden.
void DocumentPane::ShowPage(int page) {
  content_page_index_ = page;
  // Runs over the parsed lines, because the first node may exist without one.
  for (int i = 0; i < static_cast<int>(cd_lines_.size()); ++i) {
    txt_lines_[i]->GetNode().SetActive(PageOf(i) == page);
  }
}

void DocumentPane::SetPictureAlpha(float alpha) {
  for (size_t i = 0; i < cd_lines_.size(); ++i) {
    if (cd_lines_[i].img_.empty()) continue;
    // Squaring makes the fade start slowly: 0.5 gives an alpha of 0.25, while 0 and 1 stay as they
    // are. Lines of plain text are passed over above.
    if (Material* material = txt_lines_[i]->GetMaterial()) material->SetColor("_Color", Color{1, 1, 1, alpha * alpha});
  }
}
