/*
 * Keeps the running reveals in one table ordered by id, shared by all callers. The three Appear
 * functions build an effect and store it under a new id. Update moves the effects on by the
 * frame's time, then runs the end callbacks and drops what has ended. The calls that take an id
 * look it up afresh, so an id that has gone gets a default answer.
 */
#include "text/TextEffectManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "text/TextEffect.h"

namespace {

constexpr int ID_COUNT = 10001;

// Shared, so that an effect outlives any callback that removes it.
std::map<int, std::shared_ptr<TextEffect>> effs_;
int cur_id_ = 0;

// Counts 1 to 10000, then 0, then 1 again: (10000 + 1) % 10001 is 0.
int GenerateID() { return cur_id_ = (cur_id_ + 1) % ID_COUNT; }

int Start(std::shared_ptr<TextEffect> effect) {
  const int id = GenerateID();
  effs_[id] = std::move(effect);
  return id;
}

std::shared_ptr<TextEffect> Find(int id) {
  const auto found = effs_.find(id);
  return found == effs_.end() ? nullptr : found->second;
}

}  // namespace

void TextEffectManager::Init() {
  effs_.clear();
  cur_id_ = 0;
}

void TextEffectManager::Update() {
  // Callbacks change the table, so walk a snapshot. What they start is first updated in the next frame.
  const std::vector<std::pair<int, std::shared_ptr<TextEffect>>> running(effs_.begin(), effs_.end());
  for (const auto& [id, effect] : running) {
    // Comparing the effect and not just the id matters: a callback may call Init and start a new
    // reveal under the same number.
    if (Find(id) == effect) effect->Update(engine::Time::Delta());
  }
  // A second pass, so that end callbacks run only after the whole snapshot has had its turn this
  // frame.
  for (const auto& [id, effect] : running) {
    if (!effect->HasEnded() || Find(id) != effect) continue;
    effect->RunEndCallback();
    if (Find(id) == effect) effs_.erase(id);
  }
}

int TextEffectManager::OneByOneAppear(engine::Text& txt, Reveal reveal, OneByOneOptions options) {
  return Start(std::make_shared<OneByOneEffect>(txt, std::move(reveal), std::move(options)));
}

int TextEffectManager::DialogAppear(engine::Text& txt, Reveal reveal, DialogOptions options) {
  return Start(std::make_shared<DialogEffect>(txt, std::move(reveal), options));
}

int TextEffectManager::FadeAppear(engine::Text& txt, Reveal reveal) {
  return Start(std::make_shared<FadeEffect>(txt, std::move(reveal)));
}

void TextEffectManager::SkipEffect(int id) {
  if (const auto effect = Find(id)) effect->Skip();
}

void TextEffectManager::ContinueEffect(int id) {
  if (const auto effect = Find(id)) effect->Continue();
}

void TextEffectManager::EndEffect(int id, bool) {
  if (const auto effect = Find(id)) effect->End(true);
}

bool TextEffectManager::IsPlaying(int id) {
  const auto effect = Find(id);
  return effect && !effect->HasEnded() && !effect->IsPending();
}

bool TextEffectManager::IsPending(int id) {
  const auto effect = Find(id);
  return effect && effect->IsPending();
}

int TextEffectManager::GetPauseIndex(int id) {
  if (const auto effect = Find(id)) return effect->GetPauseIndex();
  engine::LogError("Can't find id. {}", id);
  return 0;
}

int TextEffectManager::GetCount() { return static_cast<int>(effs_.size()); }
