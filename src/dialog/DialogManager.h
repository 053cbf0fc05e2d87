// Plays dialog scripts on a canvas above every screen: story scenes, tutorials, and the speech inside letters.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"

namespace engine {
class Node;
}

class ClickToPlay;
class PadHandler;
class Performances;
class ScriptRunner;
class SpeechBox;

// Opens and closes dialogs and takes the player's input; the ScriptRunner plays the steps in between.
class DialogManager : public engine::Tracked {
 public:
  using Callback = std::function<void()>;

  // The canvas stays up this long after a close, while the box fades.
  static constexpr float CANVAS_LINGER = 0.35f;

  DialogManager();
  ~DialogManager();

  void Init();
  void Update();

  // Plays a dialog of the story data on a cleared stage. A story scene first waits for its screen to fade in. The
  // callback runs at the close, which may come before this returns; a dialog that is replaced loses its callback.
  void StartDialog(const std::string& id, Callback callback = {});
  // Plays these contents, and leaves the picture layers to the screen below. It takes the place of a running dialog
  // without complaint: a letter's lines come when the letter is ready for them.
  void StartDialog(std::vector<std::string> dcids, Callback callback = {});
  // Shades the screen behind the box until the dialog ends, for a box over a page of text.
  void ShadeBehindBox();
  bool IsInDialog() const;

  // Completes the line, goes on to the next step, or picks the spot under the pointer.
  void OnClick();
  // Both close the dialog at once.
  void OnSkip();
  void OnQuitEvent();
  void EnableQuitButton(bool enable);

  void OnButtonConfirm();
  // Quits a replay.
  void OnButtonCancel();
  // The pad moves the hand over a picture with these.
  void OnDPLPrsd();
  void OnDPLRlzd();
  void OnDPRPrsd();
  void OnDPRRlzd();
  void OnDPDPrsd();
  void OnDPDRlzd();
  void OnDPUPrsd();
  void OnDPURlzd();
  void OnLStickX(float value);
  void OnLStickY(float value);

  const ScriptRunner& Script() const { return *script_; }
  const ClickToPlay& Hotspots() const { return *click_to_play_; }
  const SpeechBox& Box() const { return *box_; }
  const Performances& Pictures() const { return *performances_; }

  // Told the id of every dialog as it starts, before its first step; the empty string for a list of contents.
  engine::Signal<const std::string&> started;

 private:
  void PollInput();
  void HidePointer();
  void CloseDialog();
  void DisActiveCanvasGroup();

  engine::Ref<engine::Node> canvas_;
  engine::Ref<engine::Node> quit_button_;
  engine::Ref<engine::Node> skip_button_;
  std::unique_ptr<SpeechBox> box_;
  std::unique_ptr<Performances> performances_;
  std::unique_ptr<ClickToPlay> click_to_play_;
  std::unique_ptr<ScriptRunner> script_;
  std::unique_ptr<PadHandler> pad_;
  Callback callback_;
  // Whether the game's pointer showed before the dialog hid it; closing gives it back to the screen below.
  bool pointer_was_shown_ = false;
  engine::Timer hide_timer_;
};
