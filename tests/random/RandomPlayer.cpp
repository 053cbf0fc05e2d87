#include "random/RandomPlayer.h"

#include <cstdlib>
#include <iostream>

#include "dialog/MessageManager.h"
#include "engine/core/Strings.h"
#include "engine/platform/Os.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

constexpr size_t RECENT_KEPT = 16;
// Drawing is slow without a graphics card, and the game is only stepped between draws.
constexpr int EVENTS_PER_DRAW = 40;

// Window shapes from wide to narrow, and one too small for anything.
constexpr Resolution SIZES[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {2560, 1080}, {800, 600}, {64, 48}};

constexpr Key KEYS[] = {Key::Escape, Key::Return, Key::Space,       Key::Tab,          Key::Left,      Key::Right,
                        Key::Up,     Key::Down,   Key::LeftControl, Key::RightControl, Key::LeftShift, Key::RightShift,
                        Key::A,      Key::F};

// What takes a player back, or on to where a way back is, on the screens that have such a button.
constexpr std::string_view WAYS_ON[] = {"Back", "ButtonBack", "ButtonCancel", "Map", "Letter", "Quit", "Submit"};

template <class T>
bool HasLive(const Node& node) {
  const T* component = node.Get<T>();
  return component && component->IsLive();
}

// Menus that follow the pointer find their entries by hit areas alone.
bool TakesClicks(const Node& node) {
  return HasLive<Button>(node) || HasLive<PointerEvents>(node) || HasLive<HitArea>(node);
}

// The last in drawing order is the one on top.
const Node* TopmostNamed(std::span<const std::string_view> names) {
  const Node* found = nullptr;
  Scene::Current().Root().Visit([&](const Node& node) {
    if (node.IsActiveInScene() && TakesClicks(node) && std::ranges::find(names, node.Name()) != names.end()) {
      found = &node;
    }
  });
  return found;
}

bool IsMessageShown() {
  const Message* message = Messages().CurrentMessage();
  return message && message->state_ == Message::STATE_SHOWN;
}

}  // namespace

RandomPlayer::RandomPlayer(GameDriver& game, std::uint32_t seed)
    : game_(game),
      random_(seed),
      verbose_(std::getenv("RANDOM_PLAY_VERBOSE") != nullptr),
      errors_([this](LogLevel level, std::string_view message) {
        if (level >= LogLevel::Error && !Contains(message, EXCUSED_ERROR)) error_logged_ = true;
      }) {}

void RandomPlayer::Note(std::string event) {
  event = fmt::format("{} on screen {}: {}", played_, game_.State(), event);
  if (verbose_) std::cerr << event << '\n';
  // The way home keeps its own list, so that the events that led to where it began are not pushed out.
  std::deque<std::string>& list = finding_home_ ? tries_ : recent_;
  list.push_back(std::move(event));
  if (list.size() > RECENT_KEPT) list.pop_front();
}

std::string RandomPlayer::Recent() const {
  std::string text;
  for (const std::string& event : recent_) text += event + '\n';
  if (!tries_.empty()) text += "and the last tries on the way home:\n";
  for (const std::string& event : tries_) text += event + '\n';
  return text;
}

void RandomPlayer::RestartIfQuit() {
  if (!Os::QuitRequested()) return;
  Note("the game quit; starting it again");
  ++restarts_;
  game_.Restart();
}

Vec2 RandomPlayer::AnyPoint() {
  const Vec2 size = Display::Size();
  return {std::uniform_real_distribution<float>(0, size.x)(random_),
          std::uniform_real_distribution<float>(0, size.y)(random_)};
}

Vec2 RandomPlayer::SomethingToClick() {
  std::vector<const Node*> nodes;
  Scene::Current().Root().Visit([&](const Node& node) {
    if (node.IsActiveInScene() && TakesClicks(node)) nodes.push_back(&node);
  });
  if (nodes.empty()) return AnyPoint();
  return nodes[Between(0, static_cast<int>(nodes.size()) - 1)]->WorldRect().Center();
}

void RandomPlayer::Play(int events) {
  for (int i = 0; i < events; ++i) {
    PlayOne();
    ++played_;
    if (error_logged_) return Note("an error was logged");
    RestartIfQuit();
    if (played_ % EVENTS_PER_DRAW == 0) game_.App().Draw();
  }
}

void RandomPlayer::PlayOne() {
  const float roll = Chance();
  if (roll < 0.30f) {
    const Vec2 point = Chance() < 0.7f ? SomethingToClick() : AnyPoint();
    const auto button = Chance() < 0.9f ? MouseButton::Left : static_cast<MouseButton>(Between(1, 2));
    Note(fmt::format("click {} at {},{}", static_cast<int>(button), point.x, point.y));
    game_.Click(point, button);
  } else if (roll < 0.38f) {
    const Vec2 from = Chance() < 0.6f ? SomethingToClick() : AnyPoint();
    const Vec2 to = AnyPoint();
    const int frames = Between(1, 30);
    Note(fmt::format("drag from {},{} to {},{} in {} frames", from.x, from.y, to.x, to.y, frames));
    game_.Drag(from, to, frames);
  } else if (roll < 0.42f) {
    const Vec2 point = AnyPoint();
    Note(fmt::format("move to {},{}", point.x, point.y));
    game_.GlideTo(point, Between(1, 10));
  } else if (roll < 0.48f) {
    const float notches = static_cast<float>(Between(-3, 3)) * (Chance() < 0.2f ? 0.25f : 1.0f);
    Note(fmt::format("wheel {}", notches));
    game_.Wheel(notches);
  } else if (roll < 0.58f) {
    const Key key = KEYS[Between(0, std::size(KEYS) - 1)];
    const int frames = Chance() < 0.8f ? 0 : Between(1, 120);
    Note(fmt::format("key {} held {} frames", static_cast<int>(key), frames));
    game_.Hold(key, true);
    game_.Frames(frames);
    game_.Hold(key, false);
  } else if (roll < 0.72f) {
    if (!game_.HasPad()) return game_.Frames();
    const auto button = static_cast<PadButton>(Between(0, PAD_BUTTON_COUNT - 1));
    const int frames = Chance() < 0.8f ? 0 : Between(1, 120);
    Note(fmt::format("pad button {} held {} frames", static_cast<int>(button), frames));
    game_.Hold(button, true);
    game_.Frames(frames);
    game_.Hold(button, false);
  } else if (roll < 0.76f) {
    if (!game_.HasPad()) return game_.Frames();
    const auto axis = static_cast<PadAxis>(Between(0, PAD_AXIS_COUNT - 1));
    const float value = Chance() < 0.3f ? 0.0f : std::uniform_real_distribution<float>(-1, 1)(random_);
    Note(fmt::format("pad axis {} to {}", static_cast<int>(axis), value));
    game_.Tilt(axis, value);
  } else if (roll < 0.77f) {
    Note(game_.HasPad() ? "unplug the pad" : "plug a pad in");
    game_.HasPad() ? game_.UnplugPad()
                   : game_.PlugPad(Chance() < 0.5f ? VirtualPad::Layout::PlayStation : VirtualPad::Layout::Xbox);
  } else if (roll < 0.79f) {
    const Resolution size = SIZES[Between(0, std::size(SIZES) - 1)];
    Note(fmt::format("resize the window to {}x{}", size.width, size.height));
    game_.ResizeWindow(size);
  } else {
    // Mostly short, so that the next input comes while the screen still moves.
    const int frames = Chance() < 0.8f ? Between(0, 20) : Between(20, 400);
    Note(fmt::format("wait {} frames", frames));
    game_.Frames(frames);
  }
}

bool RandomPlayer::IsHome() const {
  const int state = game_.State();
  const StateBase* screen = Ui().GetState(state);
  return (state == UIManager::STATE_MENULEVEL || state == UIManager::STATE_START) && !Ui().IsChangingState() &&
         screen && !screen->IsFading();
}

void RandomPlayer::AnswerMessage(bool by_pad) {
  // Questions get no and yes in turn, since either may be the way out; choices get the first option.
  if (game_.IsShown("CanvasMessage/BGMsgConfirm/NO")) {
    const bool yes = ++questions_ % 2 == 0;
    Note(yes ? "answer yes" : "answer no");
    if (by_pad) {
      game_.Press(yes ? PadButton::DpadRight : PadButton::DpadLeft);
      game_.Confirm();
    } else {
      game_.Pick(yes ? "CanvasMessage/BGMsgConfirm/YES" : "CanvasMessage/BGMsgConfirm/NO");
    }
  } else if (game_.IsShown("CanvasMessage/BGMsgOptions")) {
    Note("choose the first option");
    if (by_pad) {
      game_.Press(PadButton::DpadDown);
      game_.Confirm();
    } else {
      game_.Pick("CanvasMessage/BGMsgOptions/Button");
    }
  } else {
    Note("pass the notice");
    by_pad ? game_.Confirm() : game_.Click("CanvasMessage/BG");
  }
}

bool RandomPlayer::FindTheWayHome() {
  // Long enough to click through the longest scene, which fast skipping shortens.
  constexpr int MOST_TRIES = 600;
  constexpr double PAUSE = 0.3;
  Note("look for the way home, skipping fast");
  finding_home_ = true;
  if (game_.UsesPad() && !game_.HasPad()) game_.PlugPad();
  game_.Hold(Key::F, true);
  for (int attempt = 0; attempt < MOST_TRIES && !IsHome(); ++attempt) {
    RestartIfQuit();
    // The pad and the pointer take turns, since the game may listen to only one of them.
    const bool by_pad = game_.HasPad() && attempt % 2 == 0;
    const Node* way = TopmostNamed(WAYS_ON);
    if (IsMessageShown()) {
      AnswerMessage(by_pad);
    } else if (by_pad) {
      Note(attempt % 4 ? "pad cancel" : "pad confirm");
      attempt % 4 ? game_.Cancel() : game_.Confirm();
    } else if (way && attempt % 3 == 0) {
      Note("pick " + way->Path());
      game_.Pick(*way);
    } else if (attempt % 3 == 1) {
      // Seldom enough never to be the double press that quits.
      Note("escape");
      game_.Press(Key::Escape);
    } else {
      // Reads on through scenes and films.
      Note("click the middle");
      game_.Click(Vec2(Display::Size().x / 2, Display::Size().y / 2));
    }
    game_.Wait(PAUSE);
  }
  game_.Hold(Key::F, false);
  game_.Settle();
  finding_home_ = false;
  return IsHome();
}
