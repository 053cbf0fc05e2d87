// What the board shows round its sentences: the writers and their colours, the music, the ranks and the controls.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "play/Board.h"
#include "save/records/SaveTypes.h"
#include "shell/Controls.h"

namespace engine {
struct ButtonTints;
class Image;
class Node;
class Skeleton;
class Text;
}  // namespace engine

struct SequenceSave;

class PlayChrome {
 public:
  static constexpr float FIG_OFFSET_X = 725, FIG_OFFSET_X_SINGLE = -510, FIG_OFFSET_Y = -90;
  static constexpr float FIG_ANIM_DURATION = 0.5f;
  static constexpr float FIG_SCALE = 0.586f;
  static constexpr float SPINE_ANIM_OFFSET = 300;
  static constexpr int FIGURE_SORTING_ORDER = 105;
  static constexpr float COLOR_DURATION = 0.2f;
  static constexpr float BG_SLIDE_DURATION = 0.5f;
  static constexpr float TRIPLE_BG_SHARE = 0.363f;
  static constexpr float DOUBLE_BG_WIDTH = 1016, REFERENCE_WIDTH = 1920, RIGHT_BG_GROWTH = 1.05f;
  static constexpr float REFERENCE_HEIGHT = 1080;
  static constexpr engine::Color COLOR_CONSOLE_RED = engine::Color::FromBytes(216, 4, 0);
  static constexpr engine::Color COLOR_CONSOLE_GRAY{1, 1, 1, 0.5f};
  static constexpr engine::Color COLOR_CONSOLE_WHITE{1, 1, 1, 1};
  static constexpr const char* RANKTAG_BUNDLE = "ui-ranktag.bundle";

  // What the bars offer in a stage.
  struct Offer {
    int stage = 0;
    bool holding = false;
    bool hints = false;
    bool map = false;
    bool endings = false;
    float top_margin = 0;  // how far the board starts below its usual top
  };

  // A sentence that an ending may rewrite sits on a light slip in its writer's colour, so that its dark red hint
  // and its ink both read.
  static engine::Color ChangeableBoxColor(engine::Color writer);
  static constexpr engine::Color CHANGEABLE_TEXT = engine::Color::FromBytes(0x2b, 0x26, 0x22);

  explicit PlayChrome(engine::Node& canvas);
  ~PlayChrome();

  // On each entry: the writers slide in, and `from_letter` slides the sides' backgrounds in too.
  void Enter(std::string_view level, int rowcount, bool from_letter);
  // The bar of the controls in use, with the bookmarks at rest; called again when the last pad has gone, and the
  // bookmarks show as the stage left them.
  void ShowControls();
  void ShowOffer(const Offer& offer, const SequenceSave* shown, std::string_view level, int rowcount);
  // Backgrounds, figures and blocks in the writers' colours while arranging or shown a result, grey otherwise.
  void UpdateColorTheme(const Board& board, class BoardView& view, int stage, bool animate);
  void LoadMusics(std::string_view level, int rowcount);
  // Once a frame: the bookmarks leave a moment after a countdown begins.
  void Update();
  void DisableSp();
  void ShowEndingIds(const PerSide<std::string>& ids);
  void AnimateBookmark(std::string_view name);

 private:
  // The parts of a slip that take its colours.
  struct Slip {
    engine::Image& box;
    engine::Text& text;
    engine::Image& tag;
    engine::ButtonTints& tints;
  };
  struct SlipColors {
    engine::Color text_color0;  // the ink on a dark slip
    engine::Color bg_color;     // the writer's colour that a rewritable slip is lightened from
    engine::Color cd_color;     // the countdown look of a rewritten slip
    engine::Color tag_color;
  };
  // `cur_theme` is the colour theme of the sentence's writer and `side` the column the slip stands in.
  void SetColorTheme(const BlockLogic& block, int cur_theme, int side, bool operable, bool darkening_block_type_1,
                     const Slip& slip) const;
  static void RefreshColor(const BlockLogic& block, const SlipColors& colors, bool operable,
                           bool darkening_block_type_1, const Slip& slip);
  void LoadFig(std::string_view level, int rowcount, bool animate);
  void LoadMusic(std::string_view level, std::string_view ending_id, int side, bool ending_id_is_s);
  void LoadMusicSS(std::string_view level);
  void LoadMusicL(std::string_view level, std::string_view ending_l);
  void LoadMusicR(std::string_view level, std::string_view ending_r);
  void LoadMusicM(std::string_view level, std::string_view ending_m);
  void HideSeparatorOfLast();

  struct Side {
    engine::Ref<engine::Image> figure;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> rank_tag;
    engine::Ref<engine::Text> ending_text;
    engine::Skeleton* skeleton = nullptr;
    std::string code = "lw";
    int theme = 0;
  };
  std::array<Side, 3> sides_;
  // The pocket under the stack of bookmarks takes the colour of the desk at the right edge, where it stands.
  engine::Ref<engine::Image> pocket_;
  engine::Ref<engine::Node> gpc_root_;
  engine::Ref<engine::Node> cpc_root_;
  std::map<std::string, Bookmark, std::less<>> bookmarks_;
  engine::Ref<engine::Node> retry_;
  engine::Ref<engine::Node> share_;
  std::map<std::string, ConsoleTip, std::less<>> tips_;
  int rowcount_ = 1;
  int needs_button_animations_ = 0;
  engine::Tracked lifetime_;
};
