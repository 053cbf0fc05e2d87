// How a widget holds its picture, font or material: directly, or by an address that is looked up when first needed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/assets/Asset.h"

namespace engine {

// Answers the asset of that type at "bundle/asset" or "bundle/atlas@sprite" (the bundle without its ".bundle"), or
// null.
using AssetResolver = std::function<Asset*(std::string_view address, const std::type_info& type)>;

// Also makes every link look its address up again.
void SetAssetResolver(AssetResolver resolver);
// For when addresses may have come to mean other assets, as after a change of language.
void RefreshAssetLinks();

class UntypedAssetLink {
 public:
  const std::string& Address() const { return address_; }
  // True when nothing was asked for, as opposed to something that is missing or was unloaded.
  bool IsEmpty() const { return !given_ && address_.empty(); }

 protected:
  UntypedAssetLink() = default;
  explicit UntypedAssetLink(Asset* asset) : asset_(asset), given_(asset != nullptr) {}
  explicit UntypedAssetLink(std::string address) : address_(std::move(address)) {}

  Asset* Resolve(const std::type_info& type) const;

 private:
  std::string address_;
  mutable Ref<Asset> asset_;
  mutable int looked_up_in_generation_ = 0;
  mutable bool missing_ = false;
  bool given_ = false;
};

// A scene names its pictures by address, so they cost nothing until drawn and come back after their bundle has been
// unloaded. An asset given directly stays gone once it is unloaded.
template <class T>
class AssetLink : public UntypedAssetLink {
 public:
  AssetLink() = default;
  AssetLink(T* asset) : UntypedAssetLink(asset) {}
  static AssetLink At(std::string address) { return AssetLink(std::move(address)); }

  // An address that leads nowhere logs once and answers null.
  T* Get() const { return static_cast<T*>(Resolve(typeid(T))); }

 private:
  explicit AssetLink(std::string address) : UntypedAssetLink(std::move(address)) {}
};

}  // namespace engine
