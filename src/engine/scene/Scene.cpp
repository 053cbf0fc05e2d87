/*
 * Runs the frame of the one live scene, and builds, empties and rebuilds its tree. RunFrame starts
 * and updates the tickers and runs timers and routines; EndFrame then does what was put off:
 * destroying doomed nodes, dropping stale tickers and reloading. The lists hold Refs, checked for
 * null before use, since a hook may destroy what they point to.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Timer.h"

namespace engine {
namespace {

constexpr Vec2 SIZE_WITHOUT_A_WINDOW{1920, 1080};

Scene* current = nullptr;

}  // namespace

Scene::Scene() {
  assert(!current);
  current = this;
  root_.in_scene_ = true;
  root_.active_in_scene_ = true;
  // LocalRect begins at minus size times pivot, so at (0, 0) here; the default pivot would put it
  // at (-960, -540).
  root_.SetPivot({0, 0});
  root_.SetSize(SIZE_WITHOUT_A_WINDOW);
}

Scene::~Scene() {
  // The survivors of reloads go last, since the others use them on their way out.
  Clear();
  kept_.clear();
  Clear();
  // Last, so that Current() still answers while the nodes above are torn down.
  current = nullptr;
}

Scene& Scene::Current() {
  assert(current);
  return *current;
}

bool Scene::Exists() { return current != nullptr; }

Node* Scene::Find(std::string_view path) const {
  if (Node* found = root_.Find(path)) return found;
  const size_t slash = path.find('/');
  // For "Menu/Title" this is the shallowest Menu; a deeper one is not tried if that one has no
  // Title.
  Node* first = root_.FindDescendant(path.substr(0, slash));
  return first && slash != path.npos ? first->Find(path.substr(slash + 1)) : first;
}

Node& Scene::Require(std::string_view path) const {
  Node* node = Find(path);
  if (!node) throw FatalError(fmt::format("The scene has no \"{}\"", path));
  return *node;
}

void Scene::Load(Builder builder) {
  builder_ = std::move(builder);
  builder_(root_);
}

void Scene::ReloadAtFrameEnd(std::function<void()> between) {
  reload_wanted_ = true;
  between_loads_ = std::move(between);
}

void Scene::KeepOnReload(Node& child_of_root) { kept_.emplace_back(&child_of_root); }

void Scene::AddTicker(Component& component) {
  component.ticking_ = true;
  tickers_.emplace_back(&component);
}

void Scene::RunFrame() {
  // By index, since hooks add tickers.
  for (size_t i = 0; i < tickers_.size(); ++i) {
    Component* component = tickers_[i];
    if (component && component->live_ && !std::exchange(component->started_, true)) component->OnStart();
  }
  // The count is fixed here, so tickers added by a hook wait for the next frame, where they are
  // started first.
  const auto call = [this, count = tickers_.size()](void (Component::*hook)()) {
    for (size_t i = 0; i < count; ++i) {
      Component* component = tickers_[i];
      if (component && component->live_ && component->started_) (component->*hook)();
    }
  };
  call(&Component::Update);
  RunDueTimers();
  ResumeRoutines();
  call(&Component::LateUpdate);
  EndFrame();
}

void Scene::EndFrame() {
  // By index, since destroying a node may doom more.
  for (size_t i = 0; i < doomed_.size(); ++i) {
    if (Node* node = doomed_[i]) node->DestroyNow();
  }
  doomed_.clear();

  std::erase_if(tickers_, [](const Ref<Component>& component) {
    if (component && !component->live_) component->ticking_ = false;
    return !component || !component->ticking_;
  });

  // The wish is cleared first, so one made while the scene is built again waits for the next
  // frame's end.
  if (!std::exchange(reload_wanted_, false)) return;
  Clear();
  if (const auto between = std::exchange(between_loads_, {})) between();
  if (builder_) builder_(root_);
}

void Scene::Clear() {
  CancelAllTimers();
  StopAllRoutines();
  // In the order of the scene file: what comes first may rely on everything after it while it is torn down.
  for (const auto& child : root_.ChildRefs()) {
    // A child may be gone already, destroyed by the teardown of one before it.
    if (child && std::ranges::find(kept_, child.Get(), &Ref<Node>::Get) == kept_.end()) child->DestroyNow();
  }
}

void Scene::Quit() {
  for (const auto& component : root_.ComponentsBelow()) {
    if (component) component->OnQuit();
  }
}

}  // namespace engine
