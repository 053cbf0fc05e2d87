#include "engine/Application.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/assets/Bundle.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Os.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Layout.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A frame that has been drawn is let off this early, so that where the swap waits for the display, the display alone
// sets the pace.
constexpr std::chrono::microseconds SWAP_ALLOWANCE{400};

// Once the picture has stood still for a while, the game is stepped less often until it moves or the player does.
constexpr int FRAMES_BEFORE_RESTING = 60;
constexpr int FRAMES_A_STEP_AT_REST = 4;

// Left to itself, the game steps and draws every other frame of the display: what moves then is decoration (pulses,
// marquees, waves, breathing figures), which looks the same at 30 frames a second. Input, a held button and a film
// keep the display's rate, and so does anything for a while after the last input, since transitions start from it.
constexpr int FRAMES_A_STEP_DECORATING = 2;
constexpr std::chrono::milliseconds FULL_RATE_AFTER_INPUT{1500};

// Redraws nothing in the window.
constexpr DrawList::Box NOWHERE{};

}  // namespace

void RegisterEngineComponents() {
  RegisterWidgets();
  RegisterComponent<AudioSource>("AudioSource");
}

Application::Application(const std::string& title, std::optional<Resolution> size) : window_(title, size) {
  Os::RequestQuit(false);
  RegisterEngineComponents();
  scene_.emplace().Root().SetSize(Display::Size());
  ui_.emplace();
  nothing_ = std::make_unique<DrawList>();
}

Application::~Application() {
  scene_->Quit();
  ui_.reset();
  scene_.reset();
  UnloadAllAssets();
}

void Application::Run() {
  StartRenderer();
  audio_ = AudioDevice::Open();
  auto frame_start = Clock::now();
  auto last_input = frame_start;
  int still_frames = 0;
  int64_t frame = 0;
  int frames_since_step = 0;
  bool film = false;
  while (!Os::QuitRequested()) {
    if (window_.HasEvents() || Input::MouseHeld()) {
      still_frames = 0;
      last_input = frame_start;
    }
    const bool decorating = !film && frame_start - last_input > FULL_RATE_AFTER_INPUT;
    const bool resting = still_frames >= FRAMES_BEFORE_RESTING && still_frames % FRAMES_A_STEP_AT_REST != 0;
    const bool between_decorations = decorating && ++frame % FRAMES_A_STEP_DECORATING != 0;
    bool drew = false;
    ++frames_since_step;
    if (!resting && !between_decorations) {
      // On the fake clock, as much time as the display's frames since the last step.
      Step(std::exchange(frames_since_step, 0) / window_.RefreshRate());
      film = VideoPlayer::TakeAnyPlayed();
      drew = !window_.IsMinimized() && Draw();
      still_frames = drew ? 0 : still_frames + 1;
    } else if (resting) {
      ++still_frames;
    }

    const auto due = frame_start + std::chrono::duration_cast<Clock::duration>(1s / window_.RefreshRate());
    std::this_thread::sleep_until(drew ? due - SWAP_ALLOWANCE : due);
    frame_start = std::max(due, Clock::now() - SWAP_ALLOWANCE);
  }
}

void Application::Step(double fake_seconds) {
  Time::BeginFrame(fake_seconds);
  window_.PollEvents();
  scene_->Root().SetSize(Display::Size());
  DispatchPointer();
  scene_->RunFrame();
  UpdateLayouts();
}

void Application::DispatchPointer() {
  PointerState state;
  state.position = Input::MousePosition();
  state.wheel = Input::Wheel();
  state.touch = !Input::Touches().empty();
  state.in_window = state.touch || Input::MousePresent();
  for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    state.buttons[static_cast<size_t>(button)] = {Input::MousePressed(button), Input::MouseHeld(button)};
  }
  ui_->DispatchPointer(state);
}

void Application::StartRenderer() {
  if (renderer_) return;
  window_.MakeContextCurrent();
  renderer_ = Renderer::Create();
  if (!renderer_) throw FatalError("The graphics driver cannot draw the game.");
}

const DrawList& Application::Painted(bool& changed) {
  if (ready_ && !ready_()) {
    const Vec2 size = scene_->Root().Size();
    nothing_->Clear();
    nothing_->BeginWindowPass(static_cast<int>(size.x), static_cast<int>(size.y), BLACK);
    nothing_->EndPass();
    changed = !std::exchange(drew_nothing_, true);
    return *nothing_;
  }
  changed = ui_->Paint() || std::exchange(drew_nothing_, false);
  return ui_->GetDrawList();
}

bool Application::Draw() {
  StartRenderer();
  bool changed = false;
  const DrawList& list = Painted(changed);
  const bool lost = window_.TakeNeedsRedraw();
  if (!lost && !changed) return false;
  if (lost || draw_whole_) damage_.Forget();
  if (damage_.Update(list).empty()) {
    // Only a render texture that nothing shows has changed.
    renderer_->Draw(list, std::span(&NOWHERE, 1));
    return false;
  }
  const std::span<const DrawList::Box> boxes = damage_.Since(window_.BackBufferAge());
  const bool whole = damage_.IsWhole(boxes);
  renderer_->Draw(list, whole ? std::span<const DrawList::Box>{} : boxes);
  window_.Present(whole ? std::span<const DrawList::Box>{} : boxes);
  ++counts_.frames;
  counts_.pixels += renderer_->LastStats().window_pixels;
  return true;
}

Picture Application::Capture() {
  StartRenderer();
  bool changed = false;
  const DrawList& list = Painted(changed);
  damage_.Forget();
  renderer_->Draw(list);
  return renderer_->ReadWindow();
}

}  // namespace engine
