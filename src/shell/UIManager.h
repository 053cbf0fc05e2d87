// Holds the screens, keeps one of them current, and owns what they share: the overlay, the CG cameras, the red line.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "shell/StateBase.h"

namespace engine {
class Image;
class RawImage;
}  // namespace engine

class CgCamera;
class LoadingSpinner;
class RedLine;
class SaveAnimation;

// A change of screen runs: LeaveState, its fade, LeftState, loading if the two screens call for it, EnterState.
class UIManager : public engine::Component, public StateIds {
 public:
  // Loads what the screen `to` needs.
  using Loader = std::function<engine::Routine(int from, int to)>;

  // Who started the red line, and so who goes on once it has covered the screen.
  enum class RedLineSource {
    False,
    Letter_Prev,
    Letter_Next,
    Ending_Prev,
    Ending_Next,
    AllEndings_Prev,
    AllEndings_Next
  };

  // What the screen that started the red line does once the line has covered it.
  using RedLineContinuation = std::function<void(StateBase& screen)>;

  // The screen that starts the red line from each source, and so the one that goes on after it.
  static int RedLineScreen(RedLineSource source);

  UIManager();
  ~UIManager() override;

  // Screens are initialised, updated and released in the order in which they were registered.
  // A screen registered under an id that has one already takes its place, as a test's stand-in does.
  StateBase& Register(int id, std::unique_ptr<StateBase> screen);
  void SetLoader(Loader loader) { loader_ = std::move(loader); }
  void SetRedLineContinuation(RedLineSource source, RedLineContinuation continuation);
  // Initialises the screens and changes to the opening pages.
  void Init();
  void Release();

  // Ignored when it names the current or the pending screen, or while one of the main screens fades. During a change
  // it only alters the target. A request for the map becomes one for a story scene when one is due.
  void ChangeState(int new_state);
  void ReturnToPreviousState() { ChangeState(previous_state_); }
  int CurrentState() const { return state_; }
  int NextState() const { return next_state_; }
  int PreviousState() const { return previous_state_; }
  bool IsChangingState() const { return phase_ != Phase::Idle; }

  // Null for an id with no screen.
  StateBase* GetState(int id) const;
  template <class Screen>
  Screen& GetState() const {
    return static_cast<Screen&>(*GetState(Screen::ID));
  }
  // Null unless that screen is the current one.
  template <class Screen>
  Screen* GetIfCurrent() const {
    return state_ == Screen::ID ? &GetState<Screen>() : nullptr;
  }

  // Of the current screen: empty, nothing and zero before there is one.
  std::string GetLevelID() const;
  void OnCanvasClick();
  // Where the screen keeps its size, a phone or a console, it is measured once and then kept.
  engine::Vec2 GetCanvasScale();

  // Shortcuts that prepare a screen. ReadStory leaves the change to its caller.
  void SelectLetter(const std::string& level_id, const std::string& name_code);
  void StartLevel();
  void ReadStory(const std::string& story_id, std::function<void()> callback, bool in_album);

  // The lower (1) and the upper (2) picture layer: what each films, and the viewer that shows the film, blurred.
  engine::RawImage& ImgCg1() const;
  engine::RawImage& ImgCg2() const;
  // Starts filming into the viewer; the update follows a change in the size of the screen.
  void EnableRenderTexture1(engine::RawImage& viewer);
  void EnableRenderTexture2(engine::RawImage& viewer);
  void UpdateRenderTexture1(engine::RawImage& viewer);
  void UpdateRenderTexture2(engine::RawImage& viewer);
  void DisableRenderTexture1();
  void DisableRenderTexture2();
  // The strength of each layer's blur; 0 is sharp.
  int CameraEffect1GaussianBlurValue() const;
  void CameraEffect1GaussianBlurValue(int value);
  int CameraEffect2GaussianBlurValue() const;
  void CameraEffect2GaussianBlurValue(int value);

  // Keeps the overlay's alpha.
  void SetOverlayColor(engine::Color color);
  // Above 0 the overlay also stops the pointer.
  void SetOverlayAlpha(float alpha);
  bool IsSavingInBlack() const;

  // While the line shows, a second source is ignored.
  void ShowRedLine(bool show, RedLineSource source = RedLineSource::False);
  bool IsRedLineShowing() const;
  // Goes on with the screen that started the line, if it is still the current one.
  void ReadNextLetterContinue();

  // The title's debug buttons.
  void TestAchievementMessage();
  void TestFinal();
  // Each call tries the next of the pad's rumble presets.
  void TestVibration();

  // Forgets the progress of the current screen's letter.
  void OnLetterClearLevelData();

  void OnStart() override;
  void Update() override;

 private:
  enum class Phase { Idle, Leaving, WaitingForFadingOut, Loading };

  bool IsHeldBack() const;
  int ChooseTarget(int new_state) const;
  void FinishLeaving();
  bool IsLoadingNecessary() const;
  void StartLoading();
  engine::Routine LoadResourcesAsync();
  void StopLoading();
  void EnterState();

  std::unique_ptr<CgCamera> cg_1_;
  std::unique_ptr<CgCamera> cg_2_;
  std::unique_ptr<LoadingSpinner> spinner_;
  std::unique_ptr<SaveAnimation> save_animation_;
  std::unique_ptr<RedLine> redline_;
  RedLineSource redline_source_ = RedLineSource::False;
  std::map<RedLineSource, RedLineContinuation> redline_continuations_;
  engine::Ref<engine::Image> img_overlay_background_;
  // Negative until it is measured.
  engine::Vec2 canvas_scale_{-1, -1};
  static inline int vib_state_count_ = 0;

  std::vector<std::pair<int, std::unique_ptr<StateBase>>> states_;
  Loader loader_;
  engine::RoutineHandle crt_loading_;
  Phase phase_ = Phase::Idle;
  int state_ = STATE_SMALLEST;
  int next_state_ = STATE_SMALLEST;
  int previous_state_ = STATE_SMALLEST;
};
