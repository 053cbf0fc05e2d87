#include "engine/assets/BundleRequests.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/assets/AssetReaders.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Runs tasks in the order given, each on the first of its threads that is free. Pictures asked for together, as the
// opening's three pages, are decoded side by side.
class Worker {
 public:
  static constexpr int THREADS = 3;

  static Worker& Shared() {
    static Worker worker;
    return worker;
  }

  void Post(std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    posted_.notify_one();
  }

 private:
  Worker() {
    for (auto& thread : threads_) {
      thread = std::jthread([this](std::stop_token stop) {
        while (const auto task = WaitForTask(stop)) task();
      });
    }
  }

  std::function<void()> WaitForTask(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    posted_.wait(lock, stop, [&] { return !tasks_.empty(); });
    if (stop.stop_requested()) return {};
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
  }

  std::mutex mutex_;
  std::condition_variable_any posted_;
  std::deque<std::function<void()>> tasks_;
  // Last, so that the threads stop and are joined before what they wait on goes.
  std::array<std::jthread, THREADS> threads_;
};

}  // namespace

struct BundleRequest::Work {
  std::shared_ptr<const Archive> archive;
  std::atomic<bool> done = false;
};

BundleRequest::BundleRequest(std::string path, uint64_t offset) : work_(std::make_shared<Work>()) {
  const auto open = [work = work_, path = std::move(path), offset] {
    work->archive = Archive::Open(path, offset);
    work->done = true;
  };
  Time::IsFake() ? open() : Worker::Shared().Post(open);
}

bool BundleRequest::IsDone() const { return work_->done; }

std::unique_ptr<Bundle> BundleRequest::TakeBundle() {
  return IsDone() && work_->archive ? std::make_unique<Bundle>(std::move(work_->archive)) : nullptr;
}

// Decoding a picture is the only slow part of any load. No handle points at the texture until the bundle keeps it, so
// the worker has it to itself.
struct AssetRequest::Work {
  std::string picture_name;
  std::unique_ptr<Asset> texture;
  std::atomic<bool> done = false;
};

AssetRequest::AssetRequest(Bundle& bundle, std::string name, const std::type_info& type)
    : bundle_(&bundle), name_(std::move(name)), type_(&type) {
  const ArchiveEntry* entry = FindEntry(*bundle.archive_, name_, type);
  const ArchiveEntry* picture = entry ? FindPictureOf(*bundle.archive_, *entry) : nullptr;
  if (Time::IsFake() || !picture || bundle.FindLoaded(picture->name, typeid(Texture))) return;

  auto texture = ReadAsset(bundle, bundle.archive_, *picture, typeid(Texture));
  if (!texture) {
    done_ = true;
    return;
  }
  work_ = std::make_shared<Work>(std::string(picture->name), std::move(texture));
  Worker::Shared().Post([work = work_] {
    static_cast<Texture&>(*work->texture).Preload();
    work->done = true;
  });
}

bool AssetRequest::IsDone() {
  if (done_) return true;
  if (work_ && !work_->done) return false;
  if (bundle_) {
    if (work_ && !bundle_->FindLoaded(work_->picture_name, typeid(Texture))) {
      bundle_->Keep(work_->picture_name, typeid(Texture), std::move(work_->texture));
    }
    asset_ = bundle_->Load(name_, *type_);
  }
  work_.reset();
  done_ = true;
  return true;
}

Asset* AssetRequest::GetAsset() { return IsDone() ? asset_.Get() : nullptr; }

}  // namespace engine
