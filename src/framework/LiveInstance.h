// Lets lower layers reach a manager that the game manager owns, without knowing the game manager.
#pragma once

template <class T>
class LiveInstance {
 public:
  LiveInstance(const LiveInstance&) = delete;
  LiveInstance& operator=(const LiveInstance&) = delete;

  // The newest T while it lives; null before start-up has made one.
  static T* Instance() { return static_cast<T*>(instance_); }

 protected:
  LiveInstance() { instance_ = this; }
  ~LiveInstance() {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline LiveInstance* instance_ = nullptr;
};
