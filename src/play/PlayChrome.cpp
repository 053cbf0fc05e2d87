/*
 * Dresses the desk around the board with writers, backgrounds, slip colours, controls, rank stamps
 * and music. The constructor binds the canvas nodes and builds the control groups that the
 * platform can use. Enter then stores the side count and each side's writer code and theme, which
 * the colouring reads later, so it has to run first. ShowOffer switches the controls by stage; at
 * stages 2 and 3 it leaves the bookmarks to a countdown that later Update calls finish. Each side
 * keeps its skeleton until DisableSp gives it back.
 */
#include "play/PlayChrome.h"

#include "data/DataManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Timer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "play/BoardView.h"
#include "play/MoveRules.h"
#include "save/SaveData.h"
#include "services/ColorTheme.h"
#include "services/SoundManager.h"
#include "services/SpineData.h"
#include "services/SpineManager.h"
#include "services/TweenManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/utility/Story.h"
#include "services/utility/Widgets.h"
#include "shell/Game.h"

using namespace engine;

namespace {

// Indexed by side number, so the order is L, R, M and must match sides_; the letter also starts
// the node names, as in LFigure for side 0.
constexpr char SIDE_NAMES[] = {'L', 'R', 'M'};
// A dark slip lets a little of the desk through; its art is all but black, so that its text and the red of its
// hints still stand out on the lightest desk.
constexpr Color FIXED_BOX{1, 1, 1, 0.8f};
constexpr Color COLOR_HIGHLIGHT_ENABLED = Color::FromBytes(222, 222, 222);
constexpr Color COLOR_PRESSED_ENABLED = Color::FromBytes(200, 200, 200);
constexpr Color MOVABLE_TEXT{0.3137255f, 0.3137255f, 0.3137255f, 1};
constexpr float CHANGEABLE_LIGHTENING = 0.7f;  // of the way from the writer's colour to white
constexpr float RANK_TAG_OUTSET = 40, RANK_TAG_Y = -80;

// Key, path under ControlsInformation, label and button, in the order the bar lists them.
struct TipRow {
  const char* key;
  const char* path;
  const char* label;
  const char* button;
};
// HideSeparatorOfLast walks this table backwards, so its order has to follow the bar. ShowOffer
// looks tips up by these keys, and a key it cannot find is skipped without a word.
constexpr TipRow TIPS[] = {
    {"pick_up", "PickUp", "pick_up", "ABR"}, {"put_down", "PutDown", "put_down", "ABR"},
    {"reset", "Reset", "reset", "L1"},       {"retry", "Retry", "retry", "L1"},
    {"submit", "Submit", "submit", "ABU"},   {"map", "Map", "map", "R1"},
    {"hints", "Hints", "hints", "ABU"},      {"endings", "Endings", "endings", "ABL"},
    {"back", "Letter", "back", "ABD"},
};
// The first string is both the node's name under GeneralPlatformControls and the key in
// bookmarks_; the second is the label.
constexpr const char* BOOKMARKS[][2] = {{"Submit", "button_general_submit"}, {"Hints", "button_general_hints"},
                                        {"Map", "button_general_map"},       {"Endings", "button_general_endings"},
                                        {"Reset", "button_general_reset"},   {"Letter", "button_general_back"}};

// The result ends a sprite name in ShowOffer, so "?" asks for ranktagQ and other ranks are used as
// they stand.
std::string RankTag(std::string_view rank) { return rank == "?" ? "Q" : std::string(rank); }

}  // namespace

// A channel of 0.2 becomes 0.2 + 0.7 * 0.8 = 0.76. Alpha is forced to 1, so the box stays opaque
// whatever alpha the writer's colour has.
Color PlayChrome::ChangeableBoxColor(Color writer) { return Lerp(writer, WHITE, CHANGEABLE_LIGHTENING).WithAlpha(1); }

PlayChrome::PlayChrome(Node& canvas) {
  for (int side = 0; side < 3; ++side) {
    Side& s = sides_[side];
    s.figure = &canvas.Require<Image>(fmt::format("{}Figure", SIDE_NAMES[side]));
    s.background = &canvas.Require<Image>(fmt::format("{}BG", SIDE_NAMES[side]));
    s.rank_tag = &canvas.Require<Image>(fmt::format("CanvasChild/{}RankTag", SIDE_NAMES[side]));
    s.ending_text = &canvas.Require<Text>(fmt::format("CanvasChild/{}Ending", SIDE_NAMES[side]));
    // The ending texts show only in debug mode, though ShowEndingIds fills them regardless.
    s.ending_text->GetNode().SetActive(GameConfig::Instance().DEBUG_MODE);
  }
  pocket_ = &canvas.Require<Image>("CanvasChild/Pocket");
  gpc_root_ = &canvas.Require("CanvasChild/GeneralPlatformControls");
  cpc_root_ = &canvas.Require("CanvasChild/ConsolePlatformControls");
  // A PC gets both groups, whichever is in use; other platforms get one. A group that is not built
  // leaves its map empty, which is why later code looks entries up and tests retry_ before using
  // them.
  const bool general = Utility::UseGeneralPlatformControls();
  if (general || Utility::IsPC()) {
    for (const auto& [name, label] : BOOKMARKS) bookmarks_.emplace(name, Bookmark(gpc_root_->Require(name), label));
    retry_ = &gpc_root_->Require("Retry");
    share_ = &gpc_root_->Require("Share");
    share_->SetActive(Utility::IsMobile());
  }
  if (!general || Utility::IsPC()) {
    const Node& bar = cpc_root_->Require("ControlsInformation");
    for (const TipRow& row : TIPS) tips_.emplace(row.key, ConsoleTip(bar, row.path));
  }
  (general ? cpc_root_ : gpc_root_)->SetActive(false);
}

PlayChrome::~PlayChrome() { DisableSp(); }

void PlayChrome::ShowControls() {
  ShowControlGroupOnComputer(*gpc_root_, *cpc_root_);
  for (auto& [name, bookmark] : bookmarks_) bookmark.Reset();
}

void PlayChrome::Enter(std::string_view level, int rowcount, bool from_letter) {
  rowcount_ = rowcount;
  ShowControls();
  for (const TipRow& row : TIPS) {
    if (auto tip = tips_.find(row.key); tip != tips_.end()) tip->second.SetContent(row.label, row.button);
  }
  for (int side = 0; side < 3; ++side) {
    // All three sides are filled whatever the count: a letter of one side repeats side 0
    // everywhere, a letter of two gives the middle side 1's values. Lookups by any side therefore
    // find a real writer.
    sides_[side].code = Data().GetPersonNameCode(level, std::min(side, rowcount - 1));
    sides_[side].theme = Data().GetColorTheme(std::min(side, rowcount - 1));
  }
  // The writers come in on every visit; only the backgrounds wait for a letter to slide from.
  LoadFig(level, rowcount, true);

  // Backgrounds: a letter of one side fills the desk; two or three split it.
  Side& l = sides_[0];
  Side& r = sides_[1];
  Side& m = sides_[2];
  l.background->GetNode().SetActive(rowcount >= 2);
  r.background->GetNode().SetActive(rowcount >= 2);
  // The middle background serves a letter of three and also a letter of one, where it is the whole
  // desk. UpdateColorTheme relies on this when it colours a single side.
  m.background->GetNode().SetActive(rowcount != 2);
  const float screen_w = Utility::GetRefScreenW();
  if (rowcount == 3) {
    l.background->GetNode().SetWidth(TRIPLE_BG_SHARE * screen_w);
    r.background->GetNode().SetWidth(TRIPLE_BG_SHARE * screen_w);
    m.background->SetAlpha(1);
  } else if (rowcount == 2) {
    l.background->GetNode().SetWidth(screen_w * DOUBLE_BG_WIDTH / REFERENCE_WIDTH);
    r.background->GetNode().SetWidth(screen_w * DOUBLE_BG_WIDTH / REFERENCE_WIDTH * RIGHT_BG_GROWTH);
  }
  if (rowcount >= 2) {
    for (const int side : {0, 1}) {
      Node& bg = sides_[side].background->GetNode();
      // A slide still running from an earlier visit would go on moving the background after the
      // position is set below.
      Tweens().RemoveTweens(bg);
      if (from_letter) {
        // The slide starts one full width outside the resting place, so the widths above must
        // already be set.
        const float width = bg.Size().x;
        bg.SetAnchoredPosition({side == 0 ? -width : width, 0});
        Tweens().AddTweenPosition(bg, {0, 0}, BG_SLIDE_DURATION, 0, Ease::EaseInOutQuad);
      } else {
        bg.SetAnchoredPosition({0, 0});
      }
    }
  }
}

void PlayChrome::LoadFig(std::string_view level, int rowcount, bool animate) {
  // The loop overwrites the skeleton pointers, so the old skeletons must be given back first or
  // nothing would be left to release them by.
  DisableSp();
  // A screen wider than the desk is shorter in layout units; the writers shrink with it, so that no head is cut.
  const float fit = std::min(1.0f, Utility::GetRefScreenH() / REFERENCE_HEIGHT);
  for (int side = 0; side < rowcount; ++side) {
    Side& s = sides_[side];
    const std::string name = Utility::Add2AfterFigure(s.code, Data().GetFigure(side), level);
    const Vec2 target = side == 0   ? Vec2{rowcount >= 2 ? -FIG_OFFSET_X : FIG_OFFSET_X_SINGLE, FIG_OFFSET_Y}
                        : side == 1 ? Vec2{FIG_OFFSET_X, FIG_OFFSET_Y}
                                    : Vec2{0, FIG_OFFSET_Y};
    Node& node = s.figure->GetNode();
    // The prefix of the name decides between a still picture and a skeleton; a name with neither
    // leaves the side's node as it was.
    if (name.starts_with("fig")) {
      s.figure->SetSprite(Resources::Load<Sprite>("ui/" + name));
      s.figure->SetNativeSize();
      node.SetScale(fit);
      node.SetActive(true);
      Tweens().RemoveTweens(node);
      // Only the left and right writers slide in; the middle one is put in place at once. The size
      // is multiplied by the scale, so a picture 600 wide at a fit of 0.9 starts 540 away from its
      // target.
      if (animate && side < 2) {
        const float width = node.Size().x * fit;
        node.SetAnchoredPosition(target + Vec2{side == 0 ? -width : width, 0});
        Tweens().AddTweenPosition(node, target, FIG_ANIM_DURATION, 0, Ease::EaseInOutQuad);
      } else {
        node.SetAnchoredPosition(target);
      }
    } else if (name.starts_with("sp")) {
      // The picture is hidden but still lends the skeleton its parent and its place among the
      // siblings. If no skeleton is found, the side stays without a figure.
      node.SetActive(false);
      s.skeleton = Spines().GetSpine(name);
      if (!s.skeleton) continue;
      Node& figure = s.skeleton->GetNode();
      // On the screen's canvas beside the picture it stands in for, sorted under the slips.
      figure.SetParent(*node.Parent());
      figure.SetSiblingIndex(node.SiblingIndex() + 1);
      s.skeleton->SetSortingOrder(FIGURE_SORTING_ORDER);
      figure.SetScale(SpineData::GetFigureScale(s.code) * FIG_SCALE * fit);
      Spines().EnableSpine(s.skeleton, true);
      Spines().PlayAnimationRandomly(s.skeleton, SpineData::GetAnimInterTime(s.code));
      const Vec2 at = target + SpineData::GetPlayFigureOffset(s.code);
      Tweens().RemoveTweens(figure);
      if (animate && side < 2) {
        // A skeleton starts a fixed distance away, not its own width as a picture does.
        figure.SetAnchoredPosition(at + Vec2{side == 0 ? -SPINE_ANIM_OFFSET : SPINE_ANIM_OFFSET, 0});
        Tweens().AddTweenPosition(figure, at, FIG_ANIM_DURATION, 0, side == 0 ? Ease::EaseInOutQuad : Ease::EaseInSine);
      } else {
        figure.SetAnchoredPosition(at);
      }
    }
  }
  // The loop does not reach sides beyond the count, so a picture left from a letter with more
  // sides would otherwise stay on the desk.
  if (rowcount < 2) sides_[1].figure->GetNode().SetActive(false);
  if (rowcount < 3) sides_[2].figure->GetNode().SetActive(false);
}

void PlayChrome::DisableSp() {
  for (Side& side : sides_) {
    if (side.skeleton) Spines().DestroySpine(side.skeleton);
    // Clearing the pointer makes a second call harmless; LoadFig and the destructor both come
    // through here.
    side.skeleton = nullptr;
  }
}

void PlayChrome::UpdateColorTheme(const Board& board, BoardView& view, int stage, bool animate) {
  // This is passed on as darkening_block_type_1. At stage 0 it changes nothing, because operable
  // already keeps the movable slips bright; at stage 1 it darkens them; at later stages it is
  // false and they are bright again.
  const bool lit = stage == 0 || stage == 1;
  const auto color_of = [&](Image& image, Color color) {
    if (animate) {
      Tweens().AddTweenColor(image, color, {}, COLOR_DURATION);
    } else {
      image.SetColor(color);
    }
  };
  for (int side = 0; side < rowcount_; ++side) {
    const Side& s = sides_[side];
    const Color bg = stage == 0 ? Data().GetPersonBGColor(s.code) : ColorTheme::LIGHT_GRAY;
    const Color fig = stage == 0 ? Data().GetPersonFigColor(s.code) : ColorTheme::DARK_GRAY;
    color_of(rowcount_ == 1 ? *sides_[2].background : *s.background, bg);
    // The right edge of the desk is the second writer's on a split desk, the only writer's otherwise.
    if (side == std::min(1, rowcount_ - 1)) color_of(*pocket_, bg);
    // A side with a skeleton has its picture hidden, so the tint goes to whichever of the two is
    // on show.
    if (s.skeleton) {
      Utility::SetSkeletonColor(*s.skeleton, fig);
    } else {
      Tweens().AddTweenColor(s.figure, fig, {}, COLOR_DURATION);
    }
  }
  const bool operable = stage == 0;
  view.SetColors(board, [&](const BlockLogic& block, Image& box, Text& text, Image& tag, ButtonTints& tints) {
    const std::string& id = block.SentenceID();
    // The first letter of the ID gives the sentence's own side, which does not change when the
    // block is carried elsewhere; the place found next tells the column it lies in now.
    const int side_of_id = id.starts_with('L') ? 0 : id.starts_with('R') ? 1 : 2;
    const std::optional<Board::Place> place = board.Find(block);
    // A block that is not on the board is treated as lying on its own side. The clamp keeps the
    // theme within the letter: in a letter of two, side 2 reads side 1.
    SetColorTheme(block, sides_[std::min(side_of_id, rowcount_ - 1)].theme, place ? place->side : side_of_id, operable,
                  lit, {box, text, tag, tints});
  });
}

void PlayChrome::SetColorTheme(const BlockLogic& block, int cur_theme, int side, bool operable,
                               bool darkening_block_type_1, const Slip& slip) const {
  const std::string& id = block.SentenceID();
  const int side_of_id = id.starts_with('L') ? 0 : id.starts_with('R') ? 1 : 2;
  // The column and the sentence's own side can differ. An L sentence lying in column 1 takes its
  // box colour from sides_[1], but its tag and countdown colours from sides_[0].
  const std::string& column_code = sides_[std::min(side, rowcount_ - 1)].code;
  const std::string& id_code = sides_[std::min(side_of_id, rowcount_ - 1)].code;
  const SlipColors colors{
      .text_color0 = ColorTheme::LIGHT_GRAY,
      .bg_color = cur_theme != ColorTheme::THEME_GRAY ? Data().GetPersonFigColor(column_code) : ColorTheme::DARK_GRAY,
      .cd_color = Data().GetPersonFigColor(id_code),
      .tag_color = Data().GetPersonBGColor(id_code),
  };
  RefreshColor(block, colors, operable, darkening_block_type_1, slip);
}

// Sprite, tag, text and box are all written again for each known type, because the same slip
// changes its look between stages. An Unknown block gets its tag colour and keeps the rest.
void PlayChrome::RefreshColor(const BlockLogic& block, const SlipColors& colors, bool operable,
                              bool darkening_block_type_1, const Slip& slip) {
  slip.tag.SetColor(colors.tag_color);
  // Only a slip that may be picked up answers the pointer.
  const bool bright = operable || !darkening_block_type_1;
  const bool answers = block.Type() == SentenceType::Repositionable && bright;
  if (block.Type() != SentenceType::Unknown) {
    slip.tints.highlighted = answers ? COLOR_HIGHLIGHT_ENABLED : WHITE;
    slip.tints.pressed = answers ? COLOR_PRESSED_ENABLED : WHITE;
  }
  switch (block.Type()) {
    case SentenceType::Fixed:
      slip.box.SetSprite(AssetLink<Sprite>::At("ui-play/blocks@block_b_v5"));
      slip.tag.GetNode().SetActive(false);
      slip.text.SetColor(colors.text_color0);
      slip.box.SetColor(FIXED_BOX);
      break;
    case SentenceType::Repositionable:
      // A movable slip that is not bright borrows the art and colours of a fixed one; its visible
      // tag still tells them apart.
      slip.box.SetSprite(AssetLink<Sprite>::At(bright ? "ui-play/blocks@block_w_v5" : "ui-play/blocks@block_b_v5"));
      slip.tag.GetNode().SetActive(true);
      slip.text.SetColor(bright ? MOVABLE_TEXT : colors.text_color0);
      slip.box.SetColor(bright ? WHITE : FIXED_BOX);
      break;
    case SentenceType::Changeable:
      slip.box.SetSprite(AssetLink<Sprite>::At("ui-play/blocks@block_w_v5"));
      slip.tag.GetNode().SetActive(false);
      // A rewritten sentence waiting out the cool-down takes its writer's colour into its countdown look.
      if (block.InCd() && slip.box.GetMaterial()) {
        // The writer's colour goes into the box's material, so a slip in cool-down that has no
        // material takes the ordinary look below instead.
        slip.text.SetColor(colors.text_color0);
        slip.box.SetColor(WHITE);
        Utility::SetCustomMaterialColor(*slip.box.GetMaterial(), colors.cd_color);
      } else {
        slip.text.SetColor(CHANGEABLE_TEXT);
        slip.box.SetColor(ChangeableBoxColor(colors.bg_color));
      }
      break;
    case SentenceType::Unknown: break;
  }
}

void PlayChrome::ShowOffer(const Offer& offer, const SequenceSave* shown, std::string_view level, int rowcount) {
  // This asks whether bookmarks were built, not whether they are in use, so it also holds on a PC
  // played with a pad.
  const bool general = !bookmarks_.empty();
  const auto bookmark = [&](const char* name, bool active) {
    if (auto found = bookmarks_.find(name); found != bookmarks_.end()) found->second.SetActive(active);
  };
  const auto tip = [&](const char* name, bool active) {
    if (auto found = tips_.find(name); found != tips_.end()) found->second.SetActive(active);
  };
  for (auto& [name, each] : tips_) each.SetActive(false);
  // The stamps are hidden before any return below, so those of an earlier result cannot outlast
  // it.
  for (int side = 0; side < 3; ++side) sides_[side].rank_tag->GetNode().SetActive(false);
  if (offer.stage == 2 || offer.stage == 3) {
    // The bookmarks stay up for now and leave through Update, while the pad's bar goes at once.
    if (general) needs_button_animations_ = 2;
    cpc_root_->SetActive(false);
    return;
  }
  // Stages 2 and 3 switch the bar off, so a return to an earlier stage has to bring it back.
  if (!Utility::UseGeneralPlatformControls()) cpc_root_->SetActive(true);
  const bool result = offer.stage == 1;
  bookmark("Submit", !result);
  bookmark("Hints", result && offer.hints);
  bookmark("Map", offer.map);
  bookmark("Endings", offer.endings);
  bookmark("Reset", !result);
  bookmark("Letter", true);
  if (retry_) retry_->SetActive(result);
  // One bookmark serves both stages: it goes back during play and finishes once there is a result.
  if (auto back = bookmarks_.find("Letter"); back != bookmarks_.end())
    back->second.SetLabel(result ? "button_general_finish" : "button_general_back");
  tip("endings", offer.endings);
  tip("map", offer.map);
  tip("back", true);
  if (auto back = tips_.find("back"); back != tips_.end()) {
    // A result takes precedence over a held block, so "cancel" appears only during play.
    back->second.SetContent(result ? "finish" : offer.holding ? "cancel" : "back", "ABD");
  }
  if (result) {
    tip("hints", offer.hints);
    tip("retry", true);
  } else {
    tip("pick_up", !offer.holding);
    tip("put_down", offer.holding);
    tip("submit", true);
    tip("reset", true);
    for (auto& [name, each] : tips_) {
      // These tips keep their colour while a block is held; the others turn grey, so that putting
      // down and cancelling stand out.
      if (name == "back" || name == "pick_up" || name == "put_down") continue;
      const bool red = name == "submit" || name == "map" || name == "hints";
      each.SetColor(offer.holding ? COLOR_CONSOLE_GRAY : red ? COLOR_CONSOLE_RED : COLOR_CONSOLE_WHITE);
    }
  }
  // This reads which tips are active, so it must follow all the switching above.
  HideSeparatorOfLast();
  if (!result || !shown) return;
  // Ranks: all S on every side reads as double S.
  std::array<std::string, 3> ranks;
  // Any other rank clears this. S beside "?" gives the stamps S and Q, S on both sides gives SS
  // twice, and a single side with S also reads SS.
  bool all_s = true;
  for (int side = 0; side < rowcount; ++side) {
    ranks[side] = Data().GetEndingRank(level, side, shown->rank_id_[side]);
    all_s &= ranks[side] == "S";
  }
  for (int side = 0; side < rowcount; ++side) {
    const std::string tag = all_s ? "SS" : RankTag(ranks[side]);
    Image& image = *sides_[side].rank_tag;
    // A stamp by the top right corner of its column, clear of the words.
    const float x = MoveRules::CalculateBlockX(side, rowcount, Utility::GetUIFittingScaleFactor()) +
                    BoardView::BlockWidthFor(rowcount) / 2 + RANK_TAG_OUTSET;
    // A top margin of 30 lowers the stamp from -80 to -110.
    image.GetNode().SetAnchoredPosition({x, RANK_TAG_Y - offer.top_margin});
    image.SetSprite(AssetLink<Sprite>::At("ui-ranktag/ranktag@ranktag" + tag));
    // A side without a rank has no stamp to show, so its image stays hidden.
    image.GetNode().SetActive(!ranks[side].empty());
  }
}

void PlayChrome::HideSeparatorOfLast() {
  // The first active row from the end is the last one on the bar, and its separator would have
  // nothing after it to part. Without console tips the loop finds nothing.
  for (auto row = std::rbegin(TIPS); row != std::rend(TIPS); ++row) {
    auto found = tips_.find(row->key);
    if (found == tips_.end() || !found->second.IsActive()) continue;
    found->second.SetSeparatorActive(false);
    return;
  }
}

void PlayChrome::Update() {
  if (needs_button_animations_ <= 0) return;
  // From 2, the first call counts down to 1 and returns; the second reaches 0 and runs the rest.
  // After that the test above stops every call until ShowOffer sets the count again.
  if (--needs_button_animations_ != 0) return;
  for (auto& [name, bookmark] : bookmarks_) {
    if (!bookmark.IsActive()) continue;
    bookmark.StartAnimation();
    // The node is switched off only when its animation has run out, and it may be gone by then, so
    // the callback holds a Ref and tests it.
    Ref<Node> node = &bookmark.GetNode();
    After(lifetime_, bookmark.Duration(), [node] {
      if (node) node->SetActive(false);
    });
  }
  // Retry has no animation to wait for and goes at once.
  if (retry_) retry_->SetActive(false);
}

void PlayChrome::LoadMusic(std::string_view level, std::string_view ending_id, int side, bool ending_id_is_s) {
  // Music tied to the ending itself wins; a null answer falls back to the side's track, chosen by
  // whether the ending counts as S.
  const std::string* specific = Data().GetEndingSpecificMusic(level, side, ending_id);
  Sound().PlayMU(specific ? *specific : Data().GetMusic(level, side, ending_id_is_s));
}

void PlayChrome::LoadMusicSS(std::string_view level) { Sound().PlayMU(Data().GetSSMusic(level)); }
// All three pass false, so their fallback is the track for an ending that is not S; LoadMusics
// sends a letter with S on every side to LoadMusicSS.
void PlayChrome::LoadMusicL(std::string_view level, std::string_view ending_l) { LoadMusic(level, ending_l, 0, false); }
void PlayChrome::LoadMusicR(std::string_view level, std::string_view ending_r) { LoadMusic(level, ending_r, 1, false); }
void PlayChrome::LoadMusicM(std::string_view level, std::string_view ending_m) { LoadMusic(level, ending_m, 2, false); }

// One track plays for the whole letter. With S on every side it is the SS track; with S on some,
// it belongs to a side still without S; with none, the data names the side.
void PlayChrome::LoadMusics(std::string_view level, int rowcount) {
  std::array<std::string, 3> ids;
  std::array<bool, 3> s{};
  for (int side = 0; side < rowcount; ++side) {
    ids[side] = Save().GetSelectedEndingId(level, side, true);
    // The default has to be filled in before the S test, which goes by the first letter of the ID.
    if (ids[side].empty()) ids[side] = Utility::GetDefaultEndingId();
    s[side] = ids[side].starts_with('S');
  }
  const auto by_side = [&](int side) {
    side == 0 ? LoadMusicL(level, ids[0]) : side == 1 ? LoadMusicR(level, ids[1]) : LoadMusicM(level, ids[2]);
  };
  if (rowcount == 1) {
    s[0] ? LoadMusicSS(level) : LoadMusicL(level, ids[0]);
  } else if (rowcount == 2) {
    if (s[0] && s[1]) {
      LoadMusicSS(level);
    } else if (s[0] || s[1]) {
      // Exactly one side has S here, so the other is chosen: S on the left plays the right side's
      // music.
      by_side(s[0] ? 1 : 0);
    } else {
      by_side(Data().GetNoSSide(level) != 0 ? 1 : 0);
    }
  } else if (s[0] && s[1] && s[2]) {
    LoadMusicSS(level);
  } else if (s[0] || s[1] || s[2]) {
    // This picks the lowest side number without S. S on L alone, or on L and M, gives side 1; on L
    // and R gives side 2; without S on L it is side 0.
    by_side(s[0] && !s[1] ? 1 : s[0] && s[1] ? 2 : 0);
  } else {
    const int pick = Data().GetNoSSide(level);
    // An answer other than 0 or 1 counts as the middle side.
    by_side(pick == 0 ? 0 : pick == 1 ? 1 : 2);
  }
}

void PlayChrome::ShowEndingIds(const PerSide<std::string>& ids) {
  for (int side = 0; side < 3; ++side) sides_[side].ending_text->SetText(ids[side]);
}

void PlayChrome::AnimateBookmark(std::string_view name) {
  // The name is a key from BOOKMARKS such as "Submit"; an unknown one, or a platform without
  // bookmarks, does nothing.
  if (auto found = bookmarks_.find(name); found != bookmarks_.end()) found->second.StartAnimation();
}
