/*
 * Shows earned achievements one at a time in a toast that slides in, stays and slides out. Ids
 * wait in a queue; Update, called repeatedly, starts a routine for the front one once the routine
 * before it has finished. The routine fills the toast's pictures and texts, starts each tween and
 * sleeps for as long as the tween lasts.
 */
#include "dialog/messages/AchievementToast.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AssetBundleManager.h"
#include "services/TweenManager.h"
#include "services/utility/Names.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr float ACHIEVEMENT_APPEAR_DURATION = 0.2f;
constexpr float ACHIEVEMENT_STAY_DURATION = 2.0f;
constexpr float ACHIEVEMENT_DISAPPEAR_DURATION = 0.2f;

}  // namespace

AchievementToast::AchievementToast(Node& toast) : toast_(&toast) { toast.SetActive(false); }

void AchievementToast::Update() {
  if (showing_.IsRunning() || achievement_messages_.empty()) return;
  // The routine takes the id by value, so it keeps its own string across its waits after pop_front
  // has dropped the queue's element.
  showing_ = StartRoutine(*this, ShowAchievementMessage(std::move(achievement_messages_.front())));
  achievement_messages_.pop_front();
}

void AchievementToast::Fill(const std::string& id) {
  const auto show = [&](std::string_view path, const std::string& picture) {
    auto& image = toast_->Require<Image>(path);
    image.SetSprite(Bundles().LoadAsset<Sprite>("ui-achievements.bundle", picture));
    image.SetEnabled(image.GetSprite() != nullptr);
  };
  const auto write = [&](std::string_view path, const std::string& text) {
    LocalizedText::SafeRefresh(toast_->Find<LocalizedText>(path));
    toast_->Require<Text>(path).SetText(text);
  };
  const auto pictures = Utility::GetAchievementsImage(id, false);
  show("BG", pictures.background);
  show("Icon", pictures.overlay);
  write("Message", Localize("UI", "common", "ACHIEVEMENT_UNLOCKED"));
  write("Title", Localize("ACHIEVEMENTS2", "name", id));
}

Routine AchievementToast::ShowAchievementMessage(std::string id) {
  Fill(id);
  // The other consoles announce achievements themselves.
  toast_->SetActive(!Utility::IsConsolePlatform() || Utility::IsSwitch());
  const Vec2 out_of_view{toast_->Size().x, 0};
  toast_->SetAnchoredPosition(out_of_view);
  Tweens().AddTweenPosition(toast_, {0, 0}, ACHIEVEMENT_APPEAR_DURATION);
  // Slide-in plus stay, 2.2 seconds, then 0.2 more to leave. The waits also run where the toast
  // was left inactive, so the queue empties at the same pace there.
  co_await Seconds{ACHIEVEMENT_APPEAR_DURATION + ACHIEVEMENT_STAY_DURATION};
  Tweens().AddTweenPosition(toast_, out_of_view, ACHIEVEMENT_DISAPPEAR_DURATION);
  co_await Seconds{ACHIEVEMENT_DISAPPEAR_DURATION};
  toast_->SetActive(false);
}
