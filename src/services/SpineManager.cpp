/*
 * Lends out skeleton figures from pools and keeps their idle animations going. Init sets up one
 * pool for each name; GetSpine borrows a figure and DestroySpine gives it back. A figure idles
 * only after PlayAnimationRandomly has put it on the controller list, which Update goes through
 * each time. Fades are left to the TweenManager.
 */
#include "services/SpineManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/ResourceManager.h"
#include "services/AssetBundleManager.h"
#include "services/TweenManager.h"

using namespace engine;
using VantorPlatform::ResourceManager;

namespace {

constexpr std::string_view SP_NAMES[] = {
    "sp_wzr", "sp_dh",   "sp_xjz",  "sp_jz2",    "sp_lw",      "sp_pi",  "sp_psj", "sp_carlos",
    "sp_st",  "sp_yang", "sp_ying", "sp_alicia", "sp_alicia2", "sp_zjm", "sp_jby",
};
constexpr std::string_view BUNDLE = "spines";
// Pauses below this count as zero, which means a loop; it spares comparing a float with 0 exactly.
constexpr float SHORTEST_PAUSE = 1e-7f;
// On top of the pause itself, in pauses.
constexpr float LONGEST_EXTRA_WAIT = 3;

}  // namespace

void SpineManager::Init() {
  sp_controller_.clear();
  for (const std::string_view name : SP_NAMES) {
    Node original;
    auto& skeleton = original.Add<Skeleton>();
    // By address, so that a figure's pictures are loaded when it is first shown.
    skeleton.SetData(AssetLink<SkeletonData>::At(fmt::format("{}/{}", BUNDLE, name)));
    // Figures start disabled, and GetSpine doesn't enable them, so a borrower has to call
    // EnableSpine.
    skeleton.SetEnabled(false);
    ResourceManager::Instance()->InitPool(name, 0, &original);
  }
}

void SpineManager::Update() {
  // Must come before the loop, as Idle dereferences the skeleton without a check.
  std::erase_if(sp_controller_, [](const Controller& controller) { return !controller.skeleton; });
  for (Controller& controller : sp_controller_) Idle(controller);
}

Skeleton* SpineManager::GetSpine(std::string_view name) {
  ResourceManager* pools = ResourceManager::Instance();
  const Node* node = pools ? pools->GetObjectFromPool(name) : nullptr;
  if (!node) LogError("There is no figure named {}", name);
  return node ? node->Get<Skeleton>() : nullptr;
}

void SpineManager::DestroySpine(Skeleton* skeleton) {
  if (!skeleton) return;
  // Off the list first, or Update would go on starting the idle animation on a figure that is back
  // in its pool.
  std::erase_if(sp_controller_, [skeleton](const Controller& controller) { return controller.skeleton == skeleton; });
  // A fade still running would carry on in the hands of the next borrower.
  if (TweenManager* tweens = TweenManager::Instance()) tweens->RemoveTweens(skeleton);
  skeleton->SetEnabled(false);
  if (ResourceManager* pools = ResourceManager::Existing()) pools->ReturnObjectToPool(&skeleton->GetNode());
}

void SpineManager::EnableSpine(Skeleton* skeleton, bool enable) {
  if (skeleton) skeleton->SetEnabled(enable);
}

void SpineManager::PlayAnimationRandomly(Skeleton* skeleton, float inter_time) {
  if (!skeleton) return;
  const auto known = std::ranges::find(sp_controller_, skeleton, [](const Controller& c) { return c.skeleton.Get(); });
  if (known != sp_controller_.end()) {
    // Only the pause changes for a figure already listed; its clock runs on, and it never gets a
    // second entry.
    known->inter_time_ = inter_time;
  } else {
    // The clock starts now, so with a pause the first replay comes after one idle duration plus
    // the pause, with no random part.
    sp_controller_.push_back({skeleton, Time::Now(), inter_time});
  }
}

bool SpineManager::IsPlaying(const Skeleton* skeleton, std::string_view name) const {
  const SkeletonAnimation* current = skeleton ? skeleton->CurrentAnimation() : nullptr;
  return current && current->name == name;
}

void SpineManager::FadeIn(Skeleton* skeleton, float time) {
  if (!skeleton) return;
  // Starts from fully transparent, whatever alpha the figure was left with.
  skeleton->SetAlpha(0);
  TweenManager::Instance()->AddTweenAlpha(skeleton, 1, time);
}

void SpineManager::FadeOut(Skeleton* skeleton, float time) {
  if (skeleton) TweenManager::Instance()->AddTweenAlpha(skeleton, 0, time);
}

void SpineManager::Idle(Controller& controller) const {
  Skeleton& skeleton = *controller.skeleton;
  const SkeletonAnimation* idle = skeleton.FindAnimation(IDLE_ANIMATION);
  // A figure without an idle animation stays on the list but is left alone.
  if (!idle) return;

  const float pause = controller.inter_time_;
  if (pause < SHORTEST_PAUSE) {
    // Without the check the loop would be set anew at every Update. Any other animation is
    // replaced by the idle one here.
    if (!IsPlaying(&skeleton, IDLE_ANIMATION)) skeleton.SetAnimation(IDLE_ANIMATION, true);
  } else if (Time::Now() > controller.anim_time_ + idle->duration + pause) {
    skeleton.SetAnimation(IDLE_ANIMATION, false);
    // The random part is stored by moving the start time into the future. With an idle of 2
    // seconds and a pause of 3, it adds 0 to 9, so the next replay comes 5 to 14 seconds from now,
    // and figures with equal pauses drift apart.
    controller.anim_time_ = Time::Now() + Random::Range(0.0f, LONGEST_EXTRA_WAIT * pause);
  }
}
