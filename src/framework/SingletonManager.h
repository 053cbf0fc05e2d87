// The base of components of which there is one per type, on a shared node that survives scene reloads.
#pragma once

#include "engine/scene/Node.h"

namespace VantorPlatform {

// Made on first need. Null when there is no scene.
engine::Node* SingletonHolder();

template <class T>
class SingletonManager : public engine::Component {
 public:
  SingletonManager() = default;
  SingletonManager(const SingletonManager&) = delete;

  // Creates the instance on first use. Null once the application is quitting, and when there is no scene.
  static T* Instance() { return Instance_(); }

  // Never creates one: for code that is tidying up.
  static T* Existing() { return instance_; }

  static void DestroyInstance() { DestroyInstance_(); }

  void OnCreated() override { instance_ = static_cast<T*>(this); }
  void OnDestroyed() override {
    if (instance_ == this) instance_ = nullptr;
  }
  void OnQuit() override { quitting_ = &GetNode(); }

 protected:
  static T* Instance_() {
    if (quitting_) return nullptr;
    if (!instance_) {
      if (engine::Node* holder = SingletonHolder()) holder->Add<T>();
    }
    return instance_;
  }

  static void DestroyInstance_() {
    if (T* instance = instance_) instance->GetNode().Remove(*instance);
  }

 private:
  static inline engine::Ref<T> instance_;
  // The holder that was told to quit, so that the flag ends with its scene.
  static inline engine::Ref<engine::Node> quitting_;
};

}  // namespace VantorPlatform
