// The speech box, with a head at each end for the two who talk, and the narration that stands alone mid-screen.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "dialog/player/Fader.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "text/LetterEvents.h"
#include "text/TextEffectManager.h"

namespace engine {
class Node;
class Sprite;
class Skeleton;
}  // namespace engine

struct DialogContent;

class SpeechBox : public engine::Tracked {
 public:
  static constexpr float FADE_TIME_FOR_HEAD = 0.1f;
  static constexpr float FADE_TIME_FOR_DIALOG = 0.5f;
  static constexpr float DIALOG_OFFSETY = 175;
  // The three pieces of the box together.
  static constexpr float BOX_WIDTH = 1229;
  // A story scene lets its pictures show through the box.
  static constexpr float STORY_BOX_ALPHA = 0.8039f;

  // What a line runs when its reveal reaches one of its events, and when it is complete.
  struct Line {
    std::string text;
    LetterEventCallbacks events;
    std::function<void()> on_end;
  };

  // Finds its widgets below "BaseAnchor".
  explicit SpeechBox(const engine::Node& base_anchor);
  ~SpeechBox();

  // Everything out of sight and no line running.
  void Clear();
  // Of the pieces alone, for what shows through them.
  void SetPiecesAlpha(float alpha);
  // A shade over all that lies behind the box, for a tutorial read over a page of text.
  void ShadeBehind(bool on);
  bool IsShadingBehind() const;
  void RefreshLanguage();

  // A line spoken by the step's speaker; one whom the box does not know changes nothing.
  void Speak(const DialogContent& step, Line line);
  void Narrate(const DialogContent& step, Line line);
  // "ci", "me", "tk", "both" or "all" leave the box, "center" the narration.
  void Leave(std::string_view who, float seconds);
  void ShowDialog(float seconds);
  void HideDialog(float seconds);
  void SwitchStory(bool on);
  void HideHeads();

  bool IsRevealing() const;
  // Hurries the line to its end, which follows as usual.
  void ForceSkipDialog();
  // The whole line at once, and no end.
  void ForceEndLine();
  void ShowNextMarker(bool show);

  engine::Node& Box() const;
  engine::Text& SpeechText() const { return *content_; }
  engine::Text& CenterText() const { return center_.Get(); }
  engine::Image& HeadLeft() const { return head_l_.Get(); }
  engine::Image& HeadRight() const { return head_r_.Get(); }
  float BoxAlpha() const { return box_.Alpha(); }
  bool IsNextMarkerShown() const;

 private:
  void Brighten(Fader<engine::Image>& speaker, Fader<engine::Image>& listener);
  engine::Sprite* GetHeadSprite(const DialogContent& step);
  void RefreshDialogBG(std::string_view l, std::string_view c, std::string_view r);
  static void FadeOutHead(Fader<engine::Image>& head, float seconds);
  void StartDialogAppear(Line line, TextEffectBlipTone tone);
  void StartTextFadeAppear(Line line);
  // The first line of the text, wrapped for the widget, which is emptied.
  static ::Reveal Prepare(engine::Text& widget, Line line);

  Fader<engine::CanvasGroup> box_;
  Fader<engine::Image> head_l_;
  Fader<engine::Image> head_r_;
  engine::Ref<engine::Image> shade_;
  engine::Ref<engine::Image> piece_l_;
  engine::Ref<engine::Image> piece_c_;
  engine::Ref<engine::Image> piece_r_;
  engine::Ref<engine::Text> content_;
  Fader<engine::Text> center_;
  engine::Ref<engine::Skeleton> next_;
  bool dialog_on_ = false;
  bool story_on_ = false;
  int text_eff_handle_ = 0;
  std::set<std::string> missing_heads_;
};

// The colour that a step asks its text to have, by name.
engine::Color GetTextColor(std::string_view name, engine::Color fallback);
