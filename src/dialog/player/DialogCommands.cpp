// The command words of dialog steps, and what each does.
#include <cmath>
#include <limits>

#include "data/Catalogues.h"
#include "data/DataManager.h"
#include "dialog/MessageManager.h"
#include "dialog/StateStory.h"
#include "dialog/player/ClickToPlay.h"
#include "dialog/player/Performances.h"
#include "dialog/player/ScriptRunner.h"
#include "dialog/player/SpeechBox.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/Const.h"
#include "services/CursorManager.h"
#include "services/SoundManager.h"
#include "services/utility/Screen.h"
#include "services/utility/Story.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"

using namespace engine;

namespace {

// The defaults here apply when a step leaves its time empty, not when the time is unreadable.
constexpr float DEFAULT_FADE = SpeechBox::FADE_TIME_FOR_DIALOG;
constexpr float DEFAULT_CG_FADE = Performances::FADE_TIME_FOR_CG;
constexpr float DEFAULT_STOP_FADE = 0.1f;
constexpr float LOOP_FADE_IN = 0.2f;
// A strength of 0.5 becomes 25; fractions are cut off.
constexpr int BLUR_PER_STRENGTH = 50;
constexpr float TITLE_SECONDS = 0.5f;
constexpr float OPEN_EYES_SECONDS = 5;
constexpr float LOSE_RECORDING_SECONDS = 1.2f;
// NaN marks a point as missing because no real coordinate can equal it. It has to be tested with
// isnan, since NaN does not compare equal even to itself.
constexpr Vec2 NOT_GIVEN{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};

// The opening keeps its music running if it already plays.
constexpr std::string_view OPENING = "STORY00_0";
constexpr std::string_view OPENING_MUSIC = "STORY";
// This jump leads on by whether the player has saved a game of their own.
constexpr std::string_view FORK = "STORY01_5";
constexpr std::string_view FORK_WITH_SAVES = "STORY01_5A";
constexpr std::string_view FORK_WITHOUT_SAVES = "STORY01_5B";

}  // namespace

// One row of the command table. A handler returns true when its step has taken hold and
// RefreshDialog should stop there, and false when the step is to be skipped for the next one.
struct ScriptRunner::Command {
  std::string_view word;
  // Handlers of words without a "_nodelay" form ignore the argument.
  bool (ScriptRunner::*handler)(bool delay);
  // The plain words wait for their effect; "_nodelay" goes on at the next frame.
  bool delay = true;
};

// clang-format off
constexpr ScriptRunner::Command ScriptRunner::COMMANDS[] = {
    {"default", &ScriptRunner::RefreshDialogDefault},
    {"story", &ScriptRunner::RefreshDialogStory},
    {"leave", &ScriptRunner::RefreshDialogLeave},
    {"fadein", &ScriptRunner::RefreshDialogFadeInAndDelay},
    {"fadein_nodelay", &ScriptRunner::RefreshDialogFadeInAndDelay, false},
    {"fadeout", &ScriptRunner::RefreshDialogFadeOutAndDelay},
    {"fadeout_nodelay", &ScriptRunner::RefreshDialogFadeOutAndDelay, false},
    {"blur", &ScriptRunner::RefreshDialogBlurAndDelay},
    {"blur_nodelay", &ScriptRunner::RefreshDialogBlurAndDelay, false},
    {"picfadein", &ScriptRunner::RefreshDialogPicFadeInAndDelay},
    {"picfadein_nodelay", &ScriptRunner::RefreshDialogPicFadeInAndDelay, false},
    {"picfadeout", &ScriptRunner::RefreshDialogPicFadeOutAndDelay},
    {"picfadeout_nodelay", &ScriptRunner::RefreshDialogPicFadeOutAndDelay, false},
    {"pictesk", &ScriptRunner::RefreshDialogPicTesk},
    {"delay", &ScriptRunner::RefreshDialogDelay},
    {"openeye", &ScriptRunner::RefreshDialogOpenEye},
    {"loserec", &ScriptRunner::RefreshDialogLoseRec},
    {"bgm", &ScriptRunner::RefreshDialogBgm},
    {"sound", &ScriptRunner::RefreshDialogSound},
    {"moveopen", &ScriptRunner::RefreshDialogMoveOpen},
    {"clicktoplay", &ScriptRunner::RefreshDialogClickToPlay},
    {"switch", &ScriptRunner::RefreshDialogSwitch},
    {"flag", &ScriptRunner::RefreshDialogFlag},
    {"goto", &ScriptRunner::RefreshDialogGoto},
};
// clang-format on

void ScriptRunner::RefreshDialog() {
  // Looks for the next step that takes hold. Only a skipped step advances the index here; a step
  // that holds leaves it pointing at itself, so cur_dc_ and the index agree while the step plays.
  for (;; ++cur_dc_id_index_) {
    // Running past the last step is how a dialog ends, also when all the remaining steps were
    // skipped.
    if (cur_dc_id_index_ < 0 || cur_dc_id_index_ >= static_cast<int>(cur_dc_ids_->size())) return parts_.close();
    // Each step tried gets a new token, so an answer to a choice shown by an earlier step no
    // longer matches and is ignored.
    ++step_token_;
    const std::string& dc_id = (*cur_dc_ids_)[cur_dc_id_index_];
    cur_dc_ = Data().GetDialogContent(dc_id);
    if (!cur_dc_) {
      LogError("Dialog {}: there is no step \"{}\"", cur_story_id_, dc_id);
      continue;
    }
    const auto command = std::ranges::find(COMMANDS, cur_dc_->param_1_, &Command::word);
    // An unknown word shows nothing, and waits like a finished line.
    if (command != std::end(COMMANDS) && !(this->*command->handler)(command->delay)) continue;
    break;
  }
  // Reached only when a step holds, including one with an unknown word.
  parts_.box.ShowNextMarker(false);
}

// Reads a step's arguments. A number that does not read is logged, and the step is then skipped rather than played
// with a made-up value; a slot that does not read is the first.
class ScriptRunner::Arguments {
 public:
  explicit Arguments(const ScriptRunner& runner) : runner_(runner) {}

  // An empty text means "not given" and yields the fallback without complaint. A text such as
  // "abc" is logged and yields 0, which must not be used: the caller has to ask Ok first.
  float Number(const std::string& text, float fallback) {
    if (text.empty()) return fallback;
    if (const auto number = ParseFloat(text)) return *number;
    return Refuse(text, "a number");
  }
  // The range is not checked here; RefreshPicture does that.
  static int Slot(const std::string& text) { return ParseInt(text).value_or(0); }
  // In the picture frame.
  Vec2 Point(const std::string& text, Vec2 fallback) {
    if (text.empty()) return fallback;
    const auto xy = Split(text, CONST::LETTER_CONTENT_PARAMETER_VECTOR_VALUES_SEPARATOR);
    // Exactly two parts are required, so one or three are refused like a part that is no number.
    const auto x = xy.size() == 2 ? ParseFloat(xy[0]) : std::nullopt;
    const auto y = xy.size() == 2 ? ParseFloat(xy[1]) : std::nullopt;
    if (x && y) return {*x, *y};
    Refuse(text, "two numbers x,y");
    return fallback;
  }
  Vec2 Size(const std::string& text, Vec2 fallback) {
    if (text.empty()) return fallback;
    const auto wh = Split(text, CONST::LETTER_CONTENT_PARAMETER_VECTOR_VALUES_SEPARATOR);
    // Only checks that the text can be read; the conversion, also of the two words, is left to
    // ParsePictureSize.
    const bool numbers = wh.size() == 2 && ParseFloat(wh[0]) && ParseFloat(wh[1]);
    if (numbers || text == "full_stretch" || text == "full_cut") return Utility::ParsePictureSize(text);
    Refuse(text, "a size w,h, full_stretch or full_cut");
    return fallback;
  }
  // A missing text is logged but does not change Ok, so handlers test the optional as well.
  std::optional<std::string> Text() {
    auto text = runner_.StepText();
    if (!text) LogError("Dialog {}: step \"{}\" has no text", runner_.cur_story_id_, runner_.cur_dc_->dc_id_);
    return text;
  }
  // Stays false after one refusal. A handler can therefore read all its arguments first, which
  // logs each bad one, and decide once before it changes anything.
  bool Ok() const { return ok_; }

 private:
  float Refuse(const std::string& text, std::string_view expected) {
    LogError("Dialog {}: step \"{}\" has \"{}\" where {} belongs", runner_.cur_story_id_, runner_.cur_dc_->dc_id_, text,
             expected);
    ok_ = false;
    return 0;
  }

  const ScriptRunner& runner_;
  bool ok_ = true;
};

bool ScriptRunner::RefreshDialogDefault(bool) {
  auto text = Arguments(*this).Text();
  // An empty line is skipped like a missing one, though only the missing one is logged.
  if (!text || text->empty()) return false;
  // There is no Wait here: the box is given OnDialogEnded to call, since the length of a line is
  // not known in advance.
  parts_.box.Speak(*cur_dc_, {std::move(*text), parts_.performances.GetStage().Callbacks(),
                              WhileCurrent([this] { OnDialogEnded(); })});
  return true;
}

bool ScriptRunner::RefreshDialogStory(bool) {
  auto text = Arguments(*this).Text();
  if (!text || text->empty()) return false;
  parts_.box.Narrate(*cur_dc_, {std::move(*text), parts_.performances.GetStage().Callbacks(),
                                WhileCurrent([this] { OnDialogEnded(); })});
  return true;
}

bool ScriptRunner::RefreshDialogLeave(bool) {
  Arguments read(*this);
  const float seconds = read.Number(cur_dc_->param_3_, DEFAULT_FADE);
  if (!read.Ok()) return false;
  parts_.box.Leave(cur_dc_->param_2_, seconds);
  // Waits exactly as long as the fade handed to the box.
  Wait(seconds);
  return true;
}

bool ScriptRunner::RefreshDialogFadeInAndDelay(bool delay) {
  Arguments read(*this);
  const auto name = read.Text();
  const float seconds = read.Number(cur_dc_->param_2_, DEFAULT_CG_FADE);
  // Without a size the picture gets the whole picture frame.
  const Vec2 size = read.Size(cur_dc_->param_5_, Performances::PICTURE_FRAME);
  if (!name || !read.Ok()) return false;
  parts_.performances.PerformCg(*name, size, seconds);
  Wait(delay ? seconds : 0);
  return true;
}

bool ScriptRunner::RefreshDialogFadeOutAndDelay(bool delay) {
  Arguments read(*this);
  const float seconds = read.Number(cur_dc_->param_2_, DEFAULT_CG_FADE);
  const Vec2 size = read.Size(cur_dc_->param_5_, Performances::PICTURE_FRAME);
  if (!read.Ok()) return false;
  // Fading out is a change to a picture with no name, so it takes the same path and the same
  // defaults as fading in.
  parts_.performances.PerformCg("", size, seconds);
  Wait(delay ? seconds : 0);
  return true;
}

bool ScriptRunner::RefreshDialogBlurAndDelay(bool delay) {
  Arguments read(*this);
  // With neither argument given, this blurs at full strength, 50, and in no time.
  const float strength = read.Number(cur_dc_->param_2_, 1);
  const float seconds = read.Number(cur_dc_->param_3_, 0);
  if (!read.Ok()) return false;
  parts_.performances.Blur(static_cast<int>(strength * BLUR_PER_STRENGTH), seconds);
  Wait(delay ? seconds : 0);
  return true;
}

bool ScriptRunner::RefreshDialogPicFadeInAndDelay(bool delay) { return RefreshPicture(true, delay); }
bool ScriptRunner::RefreshDialogPicFadeOutAndDelay(bool delay) { return RefreshPicture(false, delay); }

// Serves both picture words. Only a picture that comes up needs a text to name it; one that goes
// passes an empty name, which still counts as present in the test below.
bool ScriptRunner::RefreshPicture(bool show, bool delay) {
  Arguments read(*this);
  const auto name = show ? read.Text() : std::optional<std::string>("");
  const float seconds = read.Number(cur_dc_->param_2_, DEFAULT_FADE);
  // NOT_GIVEN as the fallback lets an omitted place be told from an explicit one at the origin.
  const auto given = read.Point(cur_dc_->param_3_, NOT_GIVEN);
  const int slot = read.Slot(cur_dc_->param_4_);
  const Vec2 size = read.Size(cur_dc_->param_5_, {0, 0});
  if (!name || !read.Ok()) return false;
  // Without a place, a picture comes up in the middle, and one that goes leaves from where it is.
  Vec2 position = std::isnan(given.x) ? (show ? Vec2(0, 0) : NOT_GIVEN) : parts_.performances.FromPictureFrame(given);
  // Comes before the slot check, so the title ends even if the slot turns out to be out of range.
  parts_.performances.EndTitle();
  // A slot outside 0 to PICTURES_COUNT - 1 is logged and draws nothing, but the step still holds
  // and waits its time. An unreadable number, in contrast, skips the step together with its wait.
  if (slot < 0 || slot >= Stage::PICTURES_COUNT) {
    LogError("Dialog {}: step \"{}\" has no picture slot {}", cur_story_id_, cur_dc_->dc_id_, slot);
  } else {
    parts_.performances.PerformPicture(slot, *name, seconds, position, size);
  }
  Wait(delay ? seconds : 0);
  return true;
}

bool ScriptRunner::RefreshDialogPicTesk(bool) {
  parts_.performances.PlayTitle();
  Wait(TITLE_SECONDS);
  return true;
}

bool ScriptRunner::RefreshDialogDelay(bool) {
  Arguments read(*this);
  // An omitted time reads as 0.
  const float seconds = read.Number(cur_dc_->param_2_, 0);
  if (!read.Ok()) return false;
  Wait(seconds);
  return true;
}

bool ScriptRunner::RefreshDialogOpenEye(bool) {
  const auto name = Arguments(*this).Text();
  if (!name) return false;
  // The story box is switched off before the performance starts, and only once the name is known
  // to be there, so a skipped step leaves it alone.
  parts_.box.SwitchStory(false);
  parts_.performances.OpenEyes(*name);
  Wait(OPEN_EYES_SECONDS);
  return true;
}

bool ScriptRunner::RefreshDialogLoseRec(bool) {
  Arguments read(*this);
  const auto name = read.Text();
  const Vec2 size = read.Size(cur_dc_->param_5_, {0, 0});
  if (!name || !read.Ok()) return false;
  parts_.performances.LoseRecording(*name, size);
  Wait(LOSE_RECORDING_SECONDS);
  return true;
}

bool ScriptRunner::RefreshDialogBgm(bool) {
  Arguments read(*this);
  const auto track = read.Text();
  const float fade_out = read.Number(cur_dc_->param_2_, DEFAULT_FADE);
  if (!track || !read.Ok()) return false;
  // Both must match: another track in the opening, or this track in another dialog, is played with
  // the flag set to true.
  const bool keeps_running = cur_story_id_ == OPENING && *track == OPENING_MUSIC;
  Sound().PlayMU(*track, !keeps_running, fade_out, 0, true);
  // The script does not wait for the music or its fade-out, only for the minimum delay.
  Wait(MINIMUM_DELAY);
  return true;
}

bool ScriptRunner::RefreshDialogSound(bool) {
  Arguments read(*this);
  const auto effect = read.Text();
  // The time is read only for "stop", so whatever stands in param_3_ cannot cause a "loop" or a
  // plain sound to be skipped.
  const float fade = cur_dc_->param_2_ == "stop" ? read.Number(cur_dc_->param_3_, DEFAULT_STOP_FADE) : 0;
  if (!effect || !read.Ok()) return false;
  if (cur_dc_->param_2_ == "loop") {
    Sound().PlaySE(*effect, LOOP_FADE_IN, true);
  } else if (cur_dc_->param_2_ == "stop") {
    Sound().StopSE(*effect, fade);
  } else {
    // Anything other than "loop" or "stop", including nothing at all, plays the effect once.
    Sound().PlaySE(*effect);
  }
  Wait(MINIMUM_DELAY);
  return true;
}

bool ScriptRunner::RefreshDialogMoveOpen(bool) {
  // Set up before the checks, so the dialog goes on by whichever way the handler is left, also
  // outside the level menu and after an error.
  Wait(MINIMUM_DELAY);
  if (Ui().CurrentState() != UIManager::STATE_MENULEVEL) return true;
  const auto pieces = Split(cur_dc_->param_2_, CONST::LEVEL_ID_SIDE_SEPARATOR);
  const std::string level_id(pieces.empty() ? "" : pieces[0]);
  // Without a suffix after the separator the side is 0.
  const int side = pieces.size() > 1 ? Utility::SuffixToSide(pieces[1]) : 0;
  if (level_id.empty()) {
    LogError("Dialog {}: step \"{}\" names no letter", cur_story_id_, cur_dc_->dc_id_);
  } else if (parts_.move_open) {
    parts_.move_open(level_id, side);
  }
  return true;
}

bool ScriptRunner::RefreshDialogClickToPlay(bool) {
  const auto scene = Arguments(*this).Text();
  if (!scene) return false;
  // Has to come before Begin: ClickToPlay looks its tables up by this id and uses the result
  // without testing it.
  if (!parts_.hotspots.HasScene(*scene)) {
    LogError("Dialog {}: step \"{}\" names \"{}\", which has no hotspots", cur_story_id_, cur_dc_->dc_id_, *scene);
    return false;
  }
  parts_.box.HideHeads();
  // The last argument is true only while the scene's own dialog plays, not one that names the
  // scene from elsewhere. No Wait follows, so the step lasts until something else moves the dialog
  // on.
  parts_.hotspots.Begin(*scene, start_story_id_, cur_story_id_ == *scene);
  parts_.box.HideDialog(0);
  return true;
}

// Reads one option from each line of the step's text. Nothing is returned both when the text is
// missing and when it holds only line breaks, so callers get a list with at least one entry or
// skip the step.
std::optional<std::vector<std::string>> ScriptRunner::Options() {
  const auto text = Arguments(*this).Text();
  if (!text) return std::nullopt;
  std::vector<std::string> options;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
    // Empty pieces are dropped, which takes care of blank lines and of "\r\n": "Stay\r\nGo" splits
    // into "Stay", an empty piece and "Go", and gives two options.
    if (end > 0) options.emplace_back(rest.substr(0, end));
    // The last line has no break after it, so end + 1 would be one past the end; the limit keeps
    // remove_prefix within the text.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  if (options.empty()) {
    LogError("Dialog {}: the choice \"{}\" offers nothing", cur_story_id_, cur_dc_->dc_id_);
    return std::nullopt;
  }
  return options;
}

bool ScriptRunner::RefreshDialogSwitch(bool) {
  auto options = Options();
  if (!options) return false;
  // The token is copied into the callback. If the dialog has tried another step before the answer
  // arrives, the two differ and the answer is dropped instead of steering the wrong step.
  Messages().AddOptionsMessage(std::move(*options), [this, token = step_token_](const std::string&, int index) {
    if (token == step_token_) SwitchDialog(index);
  });
  Cursor().ShowCustomCursor(false);
  options_shown_ = true;
  return true;
}

bool ScriptRunner::RefreshDialogFlag(bool) {
  // Checked before the options are read, so no choice is put up whose answer would have no flag to
  // go to.
  if (cur_dc_->param_2_.empty()) {
    LogError("Dialog {}: the choice \"{}\" names no flag", cur_story_id_, cur_dc_->dc_id_);
    return false;
  }
  auto options = Options();
  if (!options) return false;
  Messages().AddOptionsMessage(
      std::move(*options),
      [this, token = step_token_](const std::string& key, int index) {
        // The same guard as in RefreshDialogSwitch: an answer that comes after the step has
        // changed sets no flag.
        if (token == step_token_) SetFlag(key, index);
      },
      cur_dc_->param_2_);
  Cursor().ShowCustomCursor(false);
  options_shown_ = true;
  return true;
}

bool ScriptRunner::RefreshDialogGoto(bool) {
  auto target = Arguments(*this).Text();
  if (!target) return false;
  // An ordinary target is simply played. The fork's own id is not; it stands for one of two
  // dialogs, and in a replay the jump is not followed at all.
  if (*target != FORK) {
    ReplaceDialog(*target);
  } else if (!IsReplay()) {
    target = std::string(Game().CheckManualGame() ? FORK_WITH_SAVES : FORK_WITHOUT_SAVES);
    // The story state is told the chosen id as well, so that it does not keep the fork's own; if
    // there is no such state, only the dialog changes.
    if (auto* story = static_cast<StateStory*>(Ui().GetState(UIManager::STATE_STORY))) story->SetStoryID(*target);
    ReplaceDialog(*target);
  }
  // Shared by all three cases; in a replay at the fork it is all that the step does.
  Wait(MINIMUM_DELAY);
  return true;
}
