// The services with the bundles of tests/fixtures/services.
#pragma once

#include "ServicesFixture.h"
#include "engine/platform/Os.h"
#include "services/AssetBundleManager.h"

class ContentFixture : public ServicesFixture {
 protected:
  ContentFixture() {
    engine::Os::SetAssetsFolder(engine::Os::ProgramFolder() + "/fixtures/services");
    const auto manifest = bundles.Initialize();
    // The manifest arrives during a frame, so a test starts with it read.
    Frame();
    EXPECT_TRUE(manifest.IsDone());
  }
  ~ContentFixture() override { engine::Os::SetAssetsFolder(usual_folder_); }

  AssetBundles::AssetBundleManager& bundles = *AssetBundles::AssetBundleManager::Instance();

 private:
  // Set before the constructor body changes the folder, so it holds the path to put back.
  std::string usual_folder_ = engine::Os::AssetsFolder();
};
