// The base of everything that a bundle holds.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {

// Its bundle (or whoever made it) owns an asset; everything else holds a Ref or an AssetLink.
class Asset : public Tracked {
 public:
  virtual ~Asset() = default;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

}  // namespace engine
