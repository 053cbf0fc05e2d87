/*
 * Sets up what lies behind a letter's text in widgets that Parts passes by reference, so they must
 * outlive its use. LoadFigure turns a writer's code into a figure name, whose prefix chooses
 * between a flat picture and a skeleton, and leaves the choice in sp_ or figure_is_picture_.
 * ResetFigure, UpdateColorTheme and FigureNode act on whichever of the two is set. The title is
 * independent of the figure and keeps its tweens so that the next call can end them.
 */
#include "letter/Backdrop.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AssetBundleManager.h"
#include "services/SpineData.h"
#include "services/SpineManager.h"
#include "services/utility/Screen.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/GameManager.h"

using namespace engine;

namespace {

constexpr std::string_view LETTER_BUNDLE = "ui-letter.bundle";
constexpr std::string_view FIGURE_FOLDER = "resources/ui/";
constexpr float WIDE_ASPECT = 1.95f;
// The wide size is 0.85 of this one both ways, 500 to 425 and 1000 to 850, the same factor as
// WIDE_SKELETON_SCALE. Change them together to keep pictures and skeletons alike.
constexpr Vec2 FIGURE_SIZE{500, 1000};
constexpr Vec2 WIDE_FIGURE_SIZE{425, 850};
constexpr float WIDE_SKELETON_SCALE = 0.85f;

struct Doodle {
  std::string_view level;
  int side;
  // A pointer to member lets the table be constant while each Backdrop reaches its own node
  // through it.
  Node* Backdrop::Parts::*part;
};
constexpr Doodle DOODLES[] = {
    {"0029", 1, &Backdrop::Parts::doodle_142857},
    {"0030", 0, &Backdrop::Parts::doodle_scribble},
    {"0048", 0, &Backdrop::Parts::doodle_smile},
};

// The title comes in from the left as its line draws under it, and both fade away again.
// The title slides in from the left to its end, and its line ahead of it from further left.
constexpr float TITLE_POS_X_START = -200;
constexpr float TITLE_POS_X_END = 80;
constexpr float TITLE_POS_Y = -109;
constexpr float TITLE_LINE_POS_X_END = -50;
constexpr float TITLE_LINE_POS_Y = -158;
constexpr float TITLE_LINE_LEAD = 200;
constexpr Vec2 TITLE_START{TITLE_POS_X_START, TITLE_POS_Y};
constexpr Vec2 TITLE_END{TITLE_POS_X_END, TITLE_POS_Y};
constexpr Vec2 TITLE_LINE_START{TITLE_POS_X_START - TITLE_LINE_LEAD, TITLE_LINE_POS_Y};
constexpr Vec2 TITLE_LINE_END{TITLE_LINE_POS_X_END, TITLE_LINE_POS_Y};
constexpr Vec2 TITLE_LINE_REST{TITLE_POS_X_START, TITLE_LINE_POS_Y};
constexpr float TITLE_LINE_MARGIN = 300;

}  // namespace

Backdrop::Backdrop(Parts parts) : parts_(parts) {
  for (const Doodle& doodle : DOODLES) {
    if (Node* node = parts_.*doodle.part) node->SetActive(false);
  }
}

Backdrop::~Backdrop() { ReleaseFigure(); }

Texture* Backdrop::LoadLetterBackground(const std::string& name_code) {
  if (name_code.empty()) return nullptr;
  const std::string& name = Data().GetPersonLetterBackground(name_code);
  Texture* background = Bundles().LoadAsset<Texture>(LETTER_BUNDLE, name);
  if (!background && reported_.insert(name).second) LogError("The letter paper {} is missing", name);
  if (!sp_) parts_.figure.SetEnabled(true);
  return background;
}

Image* Backdrop::FigureImage() const { return &parts_.figure; }
Node& Backdrop::FigureNode() const { return sp_ ? sp_->GetNode() : parts_.figure.GetNode(); }

void Backdrop::ReleaseFigure() {
  // The destructor comes here too, perhaps after the game's managers are gone; then only the
  // reference is dropped.
  if (sp_ && GameManager::Instance() && GameManager::Instance()->spine_manager) Spines().DestroySpine(sp_.Get());
  sp_ = nullptr;
}

void Backdrop::LoadFigure(const std::string& name_code, const std::string& level_id) {
  // Released before the check for an empty code, so a side without a writer loses the last
  // writer's skeleton as well.
  ReleaseFigure();
  figure_is_picture_ = false;
  if (name_code.empty()) {
    parts_.figure.GetNode().SetActive(false);
    return;
  }
  const std::string figure = Utility::Add2AfterFigure(name_code, Data().GetPersonFig(name_code), level_id);
  const bool wide = Utility::GetScreenAspect() > WIDE_ASPECT;
  if (figure.starts_with("fig")) {
    figure_is_picture_ = true;
    parts_.figure.SetSprite(AssetLink<Sprite>::At(std::string(FIGURE_FOLDER) + figure));
    parts_.figure.GetNode().SetActive(true);
    parts_.figure.SetEnabled(true);
    parts_.figure.SetColor(Color{0, 0, 0, FIG_ALPHA});
    parts_.figure.GetNode().SetSize(wide ? WIDE_FIGURE_SIZE : FIGURE_SIZE);
  } else if (figure.starts_with("sp")) {
    parts_.figure.GetNode().SetActive(false);
    Skeleton* skeleton = Spines().GetSpine(figure);
    // The picture is hidden by now and sp_ is still null, so nothing shows and FigureNode answers
    // the hidden picture's node.
    if (!skeleton) return;
    sp_ = skeleton;
    Node& node = skeleton->GetNode();
    node.SetParentInPlace(parts_.skeleton_anchor);
    node.SetLocalPosition(SpineData::GetLetterFigureOffset(name_code));
    // A figure scale of 1 gives 0.486 here, and 0.486 x 0.85 = 0.4131 on a wide screen.
    float scale = SpineData::GetFigureScale(name_code) * FIG_SCALE;
    if (wide) scale *= WIDE_SKELETON_SCALE;
    node.SetScale(scale);
    node.SetActive(true);
    skeleton->SetEnabled(true);
    skeleton->SetSortingOrder(parts_.figure_sorting_order);
    skeleton->SetColor(SpineData::GetLetterColor(name_code));
    Spines().PlayAnimationRandomly(skeleton, SpineData::GetAnimInterTime(name_code));
  }
}

void Backdrop::ResetFigure() {
  parts_.figure.GetNode().SetAnchoredPosition(FIG_OFFSET);
  if (figure_is_picture_) parts_.figure.SetAlpha(FIG_ALPHA);
  if (sp_) Spines().EnableSpine(sp_.Get(), true);
}

void Backdrop::UpdateColorTheme(const std::string& name_code) {
  if (sp_) {
    sp_->SetColor(SpineData::GetLetterColor(name_code));
  } else if (figure_is_picture_) {
    parts_.figure.SetColor(Color{0, 0, 0, FIG_ALPHA});
  }
}

void Backdrop::RefreshDoodle(const std::string& level_id, int side) {
  for (const Doodle& doodle : DOODLES) {
    // Level and side must both match: 0029 shows its doodle on side 1 and none on side 0. The same
    // pass hides the others.
    if (Node* node = parts_.*doodle.part) node->SetActive(level_id == doodle.level && side == doodle.side);
  }
}

void Backdrop::SetTitle(const std::string& title) {
  parts_.title.SetText(title);
  Node& line = parts_.title_line.GetNode();
  // Measured after SetText, as the width depends on the new words: a title 400 wide gets a line of
  // 700.
  line.SetWidth(parts_.title.PreferredWidth() + TITLE_LINE_MARGIN);
}

void Backdrop::TitleAnimation(bool show) {
  // Tweens left running would write the same positions and alphas as the new ones, or bring a
  // hidden title back.
  for (TweenHandle& tween : title_tweens_) {
    if (tween) tween->ended = true;
  }
  title_tweens_.clear();
  Node& title = parts_.title.GetNode();
  Node& line = parts_.title_line.GetNode();
  parts_.title.SetAlpha(0);
  parts_.title_line.SetAlpha(0);
  if (!show) {
    title.SetAnchoredPosition(TITLE_START);
    line.SetAnchoredPosition(TITLE_LINE_REST);
    return;
  }
  title.SetAnchoredPosition(TITLE_START);
  line.SetAnchoredPosition(TITLE_LINE_START);
  TweenManager& tweens = Tweens();
  // The line is in by 1 s and fades from 2 s to 4 s; the title is in by 2.2 s and fades from 2.3 s
  // to 4.3 s. Keep each fade out later than the end of its fade in, or two tweens drive one alpha.
  title_tweens_ = {
      tweens.AddTweenPosition(&line, TITLE_LINE_END, 1, 0, Ease::EaseOutQuad),
      tweens.AddTweenPosition(&title, TITLE_END, 2, 0.2f, Ease::EaseOutQuad),
      tweens.AddTweenAlpha(&parts_.title_line, 1, 1),
      tweens.AddTweenAlpha(&parts_.title, 1, 2, 0.2f),
      tweens.AddTweenAlpha(&parts_.title_line, 0, 2, 2),
      tweens.AddTweenAlpha(&parts_.title, 0, 2, 2.3f),
  };
}
