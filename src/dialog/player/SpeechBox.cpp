/*
 * Shows one line of dialog at a time, either spoken in the box with a head at each end or as
 * narration in the centre text. Speak and Narrate first bring up their own side and put the other
 * away, then set heads, box pieces and colours, and last start a reveal. Both kinds of reveal
 * share a single handle, so a new line ends the one before it. Opacities go through faders, and
 * two flags remember which side is up, so that repeated calls do not restart a fade.
 */
#include "dialog/player/SpeechBox.h"

#include <array>

#include "data/Catalogues.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "markup/LetterParser.h"
#include "services/AssetBundleManager.h"
#include "shell/GameManager.h"
#include "text/InlineIcons.h"
#include "text/LocalizedText.h"
#include "text/TextEffectManager.h"

using namespace engine;

namespace {

constexpr std::string_view PLAY_BUNDLE = "ui-play.bundle";
constexpr std::array<std::string_view, 2> HEAD_ASSETS = {"heads0", "heads1"};
constexpr std::string_view HEADS_CACHE_NAME = "heads";
constexpr std::string_view BOX_ASSET = "dialog_bg";

constexpr Color LISTENER_SHADE{0.3f, 0.3f, 0.3f, 1};
// A head this faint is taken for gone, and one this bright for there.
constexpr float HEAD_GONE = 0.1f;
// Between the two limits a head counts as being in the middle of a fade. At 0.5 neither Brighten
// nor a timed FadeOutHead starts a new one, and the running fade is left to finish.
constexpr float HEAD_THERE = 0.9f;

constexpr float STALLING_TIME = 0.1f;
constexpr DialogOptions SPEECH_CADENCE{.default_text_cycle = 3, .default_blip_cycle = 3};
constexpr MarkupOptions SPEECH_MARKUP{.use_advanced_mode = true, .show_red_hints = true, .show_other_colors = true};

struct NamedColor {
  std::string_view name;
  Color color;
};
// Names have to match exactly. An empty or unknown one gives the caller's fallback, which is white
// for speech and black for narration.
constexpr NamedColor TEXT_COLORS[] = {
    {"white", WHITE},
    {"black", BLACK},
    {"yellow", {1, 0.92156863f, 0.015686275f, 1}},
    {"pink", {1, 0.67f, 0.85f, 1}},
    {"blue", Color::FromBytes(138, 229, 255)},
    {"red", Color::FromBytes(255, 103, 103)},
    {"green", Color::FromBytes(215, 233, 151)},
};

// Who speaks from which end, in which voice, and with which end of the box pointing at them.
struct Speaker {
  std::string_view code;
  bool left;
  TextEffectBlipTone tone;
  std::string_view piece_l, piece_r;
};
// "ci" and "me" share the right head, so only one of them can be seen at a time; "tk" has the left
// one.
constexpr Speaker SPEAKERS[] = {
    {"ci", false, TextEffectBlipTone::High, "dialog_bg_l", "dialog_bg_r2"},
    {"me", false, TextEffectBlipTone::High, "dialog_bg_l", "dialog_bg_r2"},
    {"tk", true, TextEffectBlipTone::Mid, "dialog_bg_l2", "dialog_bg_r"},
};

// The tone can be given by pitch or by the code of a speaker. Any other word, also an empty one,
// makes the aside silent.
TextEffectBlipTone AsideTone(std::string_view word) {
  if (word == "high" || word == "ci") return TextEffectBlipTone::High;
  if (word == "mid" || word == "tk") return TextEffectBlipTone::Mid;
  return TextEffectBlipTone::None;
}

Sprite* BoxPiece(std::string_view name) { return Bundles().LoadAsset<Sprite>(PLAY_BUNDLE, BOX_ASSET, name); }

}  // namespace

Color GetTextColor(std::string_view name, Color fallback) {
  for (const auto& [known, color] : TEXT_COLORS) {
    if (known == name) return color;
  }
  return fallback;
}

SpeechBox::SpeechBox(const Node& base_anchor)
    : box_(base_anchor.Require<CanvasGroup>("DialogBG")),
      head_l_(base_anchor.Require<Image>("DialogBG/DialogHeadL")),
      head_r_(base_anchor.Require<Image>("DialogBG/DialogHeadR")),
      shade_(&base_anchor.Require<Image>("DialogBG/PageShade")),
      piece_l_(&base_anchor.Require<Image>("DialogBG/DialogBGL")),
      piece_c_(&base_anchor.Require<Image>("DialogBG/DialogBGC")),
      piece_r_(&base_anchor.Require<Image>("DialogBG/DialogBGR")),
      content_(&base_anchor.Require<Text>("DialogBG/DialogContent")),
      center_(base_anchor.Require<Text>("CenterText")),
      next_(&base_anchor.Require<Skeleton>("DialogBG/sp_next_w")) {
  Game().inline_icons->SetInlineMaterialForTextWithIcon(*content_);
  ShowNextMarker(false);
}

// A running reveal writes to this object's text and carries the line's callbacks, so it is ended
// before the members are destroyed.
SpeechBox::~SpeechBox() { ForceEndLine(); }

Node& SpeechBox::Box() const { return box_.Get().GetNode(); }
bool SpeechBox::IsNextMarkerShown() const { return next_->IsEnabled(); }
void SpeechBox::ShowNextMarker(bool show) { next_->SetEnabled(show); }

void SpeechBox::SetPiecesAlpha(float alpha) {
  for (Image* piece : {piece_l_.Get(), piece_c_.Get(), piece_r_.Get()}) piece->SetAlpha(alpha);
}

void SpeechBox::ShadeBehind(bool on) { shade_->GetNode().SetActive(on); }
bool SpeechBox::IsShadingBehind() const { return shade_->GetNode().IsActive(); }

// Zero seconds makes each fader drop its running fade and set the opacity at once. The flags are
// reset as well; otherwise the next ShowDialog would take the box for shown and return without
// fading it in.
void SpeechBox::Clear() {
  ForceEndLine();
  head_l_.To(0, 0);
  head_r_.To(0, 0);
  center_.To(0, 0);
  box_.To(0, 0);
  dialog_on_ = story_on_ = false;
}

void SpeechBox::RefreshLanguage() {
  LocalizedText::SafeRefresh(content_->GetNode().Get<LocalizedText>());
  LocalizedText::SafeRefresh(center_.Get().GetNode().Get<LocalizedText>());
  Game().inline_icons->RefreshInlineMaterialForTextWithIcon();
}

void SpeechBox::ShowDialog(float seconds) {
  // A run of spoken lines calls this for each one, and only the first starts the fade.
  if (dialog_on_) return;
  box_.To(1, seconds);
  dialog_on_ = true;
}

void SpeechBox::HideDialog(float seconds) {
  if (!dialog_on_) return;
  box_.To(0, seconds);
  dialog_on_ = false;
}

void SpeechBox::SwitchStory(bool on) {
  if (story_on_ == on) return;
  // Narration comes up by its own reveal, which fades each element in.
  center_.To(on ? 1 : 0, 0);
  story_on_ = on;
}

void SpeechBox::HideHeads() {
  head_l_.To(0, 0);
  head_r_.To(0, 0);
}

void SpeechBox::Speak(const DialogContent& step, Line line) {
  ShowDialog(FADE_TIME_FOR_DIALOG);
  SwitchStory(false);
  TextEffectBlipTone tone;
  if (step.param_2_ == "aside") {
    FadeOutHead(head_l_, FADE_TIME_FOR_DIALOG);
    FadeOutHead(head_r_, FADE_TIME_FOR_DIALOG);
    RefreshDialogBG("dialog_bg_l", "dialog_bg_c", "dialog_bg_r");
    tone = AsideTone(step.param_3_);
  } else {
    const auto speaker = std::ranges::find(SPEAKERS, step.param_2_, &Speaker::code);
    if (speaker == std::end(SPEAKERS)) return;
    Fader<Image>& talking = speaker->left ? head_l_ : head_r_;
    Fader<Image>& listening = speaker->left ? head_r_ : head_l_;
    // Colours are settled from the opacities the heads have now, so a speaker who is already there
    // changes face without fading in again.
    Brighten(talking, listening);
    Sprite* head = GetHeadSprite(step);
    talking.Get().SetSprite(head);
    // Without a sprite an image is a plain rectangle.
    talking.Get().SetEnabled(head != nullptr);
    RefreshDialogBG(speaker->piece_l, "dialog_bg_c", speaker->piece_r);
    tone = speaker->tone;
  }
  content_->SetColor(GetTextColor(step.param_4_, WHITE));
  StartDialogAppear(std::move(line), tone);
}

void SpeechBox::Narrate(const DialogContent& step, Line line) {
  HideDialog(FADE_TIME_FOR_DIALOG);
  SwitchStory(true);
  HideHeads();
  center_.Get().SetText("");
  center_.Get().SetColor(GetTextColor(step.param_4_, BLACK));
  StartTextFadeAppear(std::move(line));
}

// "both" takes the two heads, "all" the heads and the box, and "center" only the narration. A
// speaker's code takes the head on that speaker's side, and other words do nothing.
void SpeechBox::Leave(std::string_view who, float seconds) {
  const bool all = who == "both" || who == "all";
  if (all || who == "ci" || who == "me") FadeOutHead(head_r_, seconds);
  if (all || who == "tk") FadeOutHead(head_l_, seconds);
  if (who == "all") HideDialog(seconds);
  if (who == "center") center_.To(0, seconds);
}

// A timed fade starts only from a head that is fully there. If two asides follow each other
// quickly, the second may find the head at 0.4 and leaves the first fade running instead of
// stretching it. Zero seconds hides the head whatever its state.
void SpeechBox::FadeOutHead(Fader<Image>& head, float seconds) {
  if (seconds <= 0) {
    head.To(0, 0);
  } else if (head.Alpha() >= HEAD_THERE) {
    head.To(0, seconds);
  }
}

// SetColor replaces the opacity too, so each head's present one is put into the new colour. A
// listener at 1 turns dark grey and stays visible, while one at 0 stays hidden. Only a speaker
// below 0.1 is faded in.
void SpeechBox::Brighten(Fader<Image>& speaker, Fader<Image>& listener) {
  speaker.Get().SetColor(WHITE.WithAlpha(speaker.Alpha()));
  if (speaker.Alpha() < HEAD_GONE) speaker.To(1, FADE_TIME_FOR_HEAD);
  listener.Get().SetColor(LISTENER_SHADE.WithAlpha(listener.Alpha()));
}

// The name is built from the speaker's code and the step's third parameter, so "tk" and "smile"
// give "head_tk_smile". The assets are tried in order and the first match wins. A missing name is
// logged once for each box, however often steps ask for it.
Sprite* SpeechBox::GetHeadSprite(const DialogContent& step) {
  const std::string name = fmt::format("head_{}_{}", step.param_2_, step.param_3_);
  for (const std::string_view asset : HEAD_ASSETS) {
    if (Sprite* sprite = Bundles().LoadAsset<Sprite>(PLAY_BUNDLE, asset, name, HEADS_CACHE_NAME)) return sprite;
  }
  if (missing_heads_.insert(name).second) LogError("Dialog: there is no head \"{}\"", name);
  return nullptr;
}

void SpeechBox::RefreshDialogBG(std::string_view l, std::string_view c, std::string_view r) {
  piece_l_->SetSprite(BoxPiece(l));
  piece_c_->SetSprite(BoxPiece(c));
  piece_r_->SetSprite(BoxPiece(r));
  Node& left = piece_l_->GetNode();
  Node& right = piece_r_->GetNode();
  Node& centre = piece_c_->GetNode();
  // Without a sprite there is no native size to take, so the end keeps the width it had.
  if (piece_l_->GetSprite()) left.SetWidth(piece_l_->NativeSize().x);
  if (piece_r_->GetSprite()) right.SetWidth(piece_r_->NativeSize().x);
  const float l_width = left.Size().x;
  const float r_width = right.Size().x;
  // The centre fills what the ends leave, and moves by half their difference to meet both. If the
  // box were 1000 wide with ends of 100 and 160, the centre would be 740 wide and sit at -30,
  // reaching from -400 to 340 about the middle.
  centre.SetWidth(BOX_WIDTH - l_width - r_width);
  centre.SetAnchoredPosition({(l_width - r_width) / 2, centre.AnchoredPosition().y});
}

::Reveal SpeechBox::Prepare(Text& widget, Line line) {
  // A step shows one line; the rest of its text is dropped.
  const ContentDisplay shown = Utility::ParseLetterContent(line.text, SPEECH_MARKUP).front();
  shown.content_->WrapForText(widget);
  // The widget is emptied after wrapping, so the former line is gone before the reveal begins to
  // fill in the new one.
  widget.SetText("");
  ::Reveal reveal = shown.ToReveal();
  reveal.event_callbacks = std::move(line.events);
  reveal.stalling_time = STALLING_TIME;
  reveal.end_callback = std::move(line.on_end);
  return reveal;
}

void SpeechBox::StartDialogAppear(Line line, TextEffectBlipTone tone) {
  // Has to come before the handle is overwritten; afterwards the old reveal could no longer be
  // reached through it and might go on writing to the same text.
  ForceEndLine();
  // The shared cadence is constant, so a copy takes the speaker's tone for this line alone.
  DialogOptions cadence = SPEECH_CADENCE;
  cadence.default_blip_tone = tone;
  text_eff_handle_ = TextEffectManager::DialogAppear(*content_, Prepare(*content_, std::move(line)), cadence);
}

// Narration takes no cadence and no tone. It ends the former line in the same way, even if that
// was speech in the box.
void SpeechBox::StartTextFadeAppear(Line line) {
  ForceEndLine();
  text_eff_handle_ = TextEffectManager::FadeAppear(center_.Get(), Prepare(center_.Get(), std::move(line)));
}

// This and the two calls below act on the line started last, whether it is speech or narration,
// because there is just one handle.
bool SpeechBox::IsRevealing() const { return TextEffectManager::IsPlaying(text_eff_handle_); }
void SpeechBox::ForceSkipDialog() { TextEffectManager::SkipEffect(text_eff_handle_); }
void SpeechBox::ForceEndLine() { TextEffectManager::EndEffect(text_eff_handle_); }
