/*
 * Scrolls two slanted lanes of text to the left without end. ResetLanternText fills all four texts
 * with one string, measures it, and sets each lane's angle and the distance between its two
 * copies. UpdateLanternText moves both copies of a lane by the same step, so that distance holds
 * until one leaves the screen and is put behind the other. Each step uses the length and angles
 * set by ResetLanternText, which therefore has to run first.
 */
#include "front/TitleMarquee.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "services/utility/Screen.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

// The slopes of the two lanes on a 16:9 screen; a wider screen flattens them.
constexpr float H_SLOPE = 0.06354298f;
constexpr float V_SLOPE = 4.46706f;
constexpr float WIDE_ASPECT = 1.7778f;
constexpr float PI_AS_WRITTEN = 3.14f;

constexpr char MARK = '.';

constexpr const char* NAMES[2][2] = {{"Text/TextH1", "Text/TextH2"}, {"Text/TextV1", "Text/TextV2"}};

// A measured line ends at its last mark, so the spaces after the last copy are measured on their own; without them
// the next text would start right after the quote.
float TrailingGap(Text& text) {
  // The text itself serves as the ruler, so its own string is kept and put back at the end.
  const std::string shown = text.GetText();
  text.SetText(std::string(TitleMarquee::GAP, ' ') + MARK);
  const float with_gap = text.PreferredWidth();
  text.SetText(std::string(1, MARK));
  // The mark's width cancels out, leaving that of the 30 spaces.
  const float gap = with_gap - text.PreferredWidth();
  text.SetText(shown);
  return gap;
}

Vec2 At(const Text& text) { return text.GetNode().AnchoredPosition(); }
void Place(Text& text, Vec2 position) { text.GetNode().SetAnchoredPosition(position); }

}  // namespace

TitleMarquee::TitleMarquee(Node& canvas) : canvas_(&canvas) {
  for (int lane = 0; lane < 2; ++lane) {
    lanes_[lane].first = &canvas.Require<Text>(NAMES[lane][0]);
    lanes_[lane].second = &canvas.Require<Text>(NAMES[lane][1]);
    lanes_[lane].lt_first = &canvas.Require<LocalizedText>(NAMES[lane][0]);
    lanes_[lane].lt_second = &canvas.Require<LocalizedText>(NAMES[lane][1]);
  }
}

void TitleMarquee::ResetLanternText(const std::string& quote) {
  shown_.clear();
  for (int copy = 0; copy < COPIES; ++copy) shown_ += quote + std::string(GAP, ' ');
  for (Lane& lane : lanes_) {
    lane.lt_first->Refresh();
    lane.lt_second->Refresh();
    lane.first->SetText(shown_);
    lane.second->SetText(shown_);
  }
  UpdateLayouts(*canvas_);
  // Covers three quotes and three gaps, the last gap included, and serves both lanes.
  lantern_len_ = lanes_[0].first->PreferredWidth() + TrailingGap(*lanes_[0].first);

  // A 21:9 screen gives about 1.31, which lowers the flat lane from 3.6 to 2.8 degrees and the
  // steep one from 77.4 to 73.6.
  const float aspect = Utility::GetScreenAspect() / WIDE_ASPECT;
  const float angles[2] = {std::atan(H_SLOPE / aspect), std::atan(V_SLOPE / aspect)};
  const Vec2 starts[2] = {{LANTERN_HSTARTX, LANTERN_HSTARTY}, {LANTERN_VSTARTX, LANTERN_VSTARTY}};
  for (int index = 0; index < 2; ++index) {
    Lane& lane = lanes_[index];
    const float degrees = angles[index] * 180 / PI_AS_WRITTEN;
    lane.first->GetNode().SetRotation(degrees);
    lane.second->GetNode().SetRotation(degrees);
    lane.cos = std::cos(angles[index]);
    lane.sin = std::sin(angles[index]);
    Place(*lane.first, starts[index]);
    Place(*lane.second, starts[index] + Vec2{lantern_len_ * lane.cos, lantern_len_ * lane.sin});
  }
}

void TitleMarquee::UpdateLanternText(float delta_time) {
  for (Lane& lane : lanes_) StepLane(lane, delta_time);
}

void TitleMarquee::StepLane(Lane& lane, float delta_time) const {
  const Vec2 length{lantern_len_ * lane.cos, lantern_len_ * lane.sin};
  // The copy that has run off the left joins the end of the other.
  if (At(*lane.first).x + length.x < 0) {
    // Joining before the step below lets both copies take the same step, so their distance stays
    // one length.
    Place(*lane.first, At(*lane.second) + length);
  } else if (At(*lane.second).x + length.x < 0) {
    Place(*lane.second, At(*lane.first) + length);
  }
  // On a 16:9 screen, 0.02 seconds moves a copy 2 units along its slope: in the flat lane about
  // 1.996 in x and 0.127 in y.
  const Vec2 step{delta_time * LANTERN_SPEED * lane.cos, delta_time * LANTERN_SPEED * lane.sin};
  Place(*lane.first, At(*lane.first) - step);
  Place(*lane.second, At(*lane.second) - step);
}

Vec2 TitleMarquee::Position(int text) const {
  // Texts 0 to 3 are H1, H2, V1 and V2: 3 gives lane 1 and its second copy.
  const Lane& lane = lanes_[text / 2];
  return At(text % 2 == 0 ? *lane.first : *lane.second);
}
