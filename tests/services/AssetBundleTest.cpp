/*
 * Checks what the bundle manager keeps in its cache, what it drops and how its loads end. The
 * fixture has read the manifest before a test starts; the test then loads from the kit bundle,
 * unloads part or all of it, and looks at its references and the log. A new asynchronous load that
 * is done before any frame shows that the asset was still cached. The first two tests need no
 * fixture and check names alone.
 */
#include <filesystem>
#include <set>

#include "ContentFixture.h"
#include "engine/assets/Bundle.h"
#include "engine/platform/Os.h"
#include "services/widgets/LImage.h"

namespace {

using namespace engine;
using AssetBundles::AssetBundleManager;

constexpr std::string_view KIT = "kit.bundle";

using Bundles = ContentFixture;

TEST(BundleOffsets, FollowTheBundlesPlainName) {
  // Case and one language suffix make no difference, while a name without .bundle or with two
  // suffixes has the offset zero.
  const auto offset = AssetBundleManager::OffsetFromFilename;
  EXPECT_EQ(offset("DATA.Bundle.eng-latn-us"), offset("data.bundle"));
  EXPECT_EQ(offset("AssetBundles"), 0u);
  EXPECT_EQ(offset("data.bundle.a.b"), 0u);
  // This name hashes to the smallest 32-bit integer.
  EXPECT_EQ(offset("aaxuspppf.bundle"), (1u << 31) % BUNDLE_OFFSET_MODULUS + BUNDLE_OFFSET_ADDEND);
}

// Start-up refuses a game that lacks any of them, so the list must be what the content build writes.
TEST(ShippedBundles, AreTheBundlesTheContentBuildWritesBesideTheLanguageVariants) {
  std::set<std::string> built;
  for (const auto& entry : std::filesystem::directory_iterator(Os::ProgramFolder() + "/assets/AssetBundles")) {
    // Language variants carry their suffix after .bundle and the manifest has no extension, so
    // both drop out here.
    const std::string name = entry.path().filename();
    if (name.ends_with(".bundle")) built.insert(name);
  }
  const auto& shipped = AssetBundleManager::ShippedBundles();
  EXPECT_EQ(std::set<std::string>(shipped.begin(), shipped.end()), built);
}

TEST_F(Bundles, TheLanguageSwapsPicturesEvenInWidgetsThatShowThem) {
  const auto link = AssetLink<Texture>::At("kit/flag");
  EXPECT_EQ(link.Get()->Width(), 16);
  // The link is not made again: it has to find the picture anew after each change, 16 wide at
  // first, 8 in Japanese and 16 again in French.
  bundles.SetActiveVariant("jpn-Jpan-JP");
  EXPECT_EQ(bundles.LoadAsset<Texture>(KIT, "flag")->Width(), 8);
  EXPECT_EQ(link.Get()->Width(), 8);
  bundles.SetActiveVariant("fra-Fren-FR");
  EXPECT_EQ(link.Get()->Width(), 16);
}

TEST_F(Bundles, OneSpriteCachesItsWholeAtlas) {
  const Ref<Sprite> inset = bundles.LoadAsset<Sprite>(KIT, "shapes", "inset");
  // False closes the bundle but leaves its loaded assets alive, so square below comes from the
  // cache and the bundle stays closed.
  bundles.UnloadAssetBundle(KIT, false);
  ASSERT_TRUE(inset);
  EXPECT_EQ(bundles.LoadAsset<Sprite>(KIT, "shapes", "square")->Name(), "square");
  EXPECT_FALSE(bundles.IsBundleLoaded(KIT));

  // True destroys the assets too, even though the bundle is already closed, and the reference
  // turns empty.
  bundles.UnloadAssetBundle(KIT, true);
  EXPECT_FALSE(inset);
  EXPECT_NE(bundles.LoadAsset<Sprite>(KIT, "shapes", "inset"), nullptr);
  EXPECT_EQ(bundles.LoadAsset<Sprite>(KIT, "shapes", "absent"), nullptr);
}

TEST_F(Bundles, AnUnloadedAssetIsAMissAndLoadsAgain) {
  const Ref<Texture> flag = bundles.LoadAsset<Texture>(KIT, "flag");
  // A texture and a sprite may share a name, so the cache has to tell them apart by type.
  EXPECT_NE(static_cast<Asset*>(bundles.LoadAsset<Sprite>(KIT, "flag")), flag.Get());
  bundles.UnloadAsset(KIT, flag->Name());
  EXPECT_FALSE(flag);
  EXPECT_NE(bundles.LoadAsset<Texture>(KIT, "flag"), nullptr);
}

// Once the manifest, read at the start, has gone.
class UnusedAssets : public ContentFixture {
 protected:
  UnusedAssets() { EXPECT_EQ(bundles.UnloadUnusedAssets(), 1); }
};

TEST_F(UnusedAssets, WhatNothingHoldsIsUnloadedAndLoadsAgain) {
  const Ref<Texture> held = bundles.LoadAsset<Texture>(KIT, "flag");
  bundles.LoadAsset<Sprite>(KIT, "flag");
  bundles.LoadAsset<Sprite>(KIT, "shapes", "inset");
  // The flag's sprite and the atlas's two, then the page that those two held.
  EXPECT_EQ(bundles.UnloadUnusedAssets(), 4);
  // Zero shows that the page went in the same call as the sprites that held it.
  EXPECT_EQ(bundles.UnloadUnusedAssets(), 0);

  EXPECT_TRUE(held);
  EXPECT_TRUE(bundles.LoadAssetAsync<Texture>(KIT, "flag").IsDone());
  EXPECT_FALSE(bundles.LoadAssetAsync<Sprite>(KIT, "flag").IsDone());
  EXPECT_FALSE(bundles.LoadAssetAsync<Sprite>(KIT, "shapes@inset").IsDone());
  EXPECT_EQ(bundles.LoadAsset<Sprite>(KIT, "shapes", "inset")->Name(), "inset");
}

TEST_F(UnusedAssets, AHeldSpriteKeepsItsPageEvenPastItsBundle) {
  Ref<Sprite> square = bundles.LoadAsset<Sprite>(KIT, "shapes", "square");
  bundles.UnloadAssetBundle(KIT, false);
  EXPECT_EQ(bundles.UnloadUnusedAssets(), 1) << "the other sprite";
  ASSERT_TRUE(square);
  EXPECT_TRUE(square->GetTexture());

  square = nullptr;
  EXPECT_EQ(bundles.UnloadUnusedAssets(), 2);
}

TEST_F(Bundles, ALoadAtOnceDuringAnOpeningSharesItsBundle) {
  const auto load = bundles.LoadAssetAsync<Texture>(KIT, "flag");
  EXPECT_FALSE(load.IsDone());
  // Needs the bundle while the load above is still opening it; both must end with one and the same
  // texture.
  const Ref<Texture> at_once = bundles.LoadAsset<Texture>(KIT, "flag");
  Frame();
  ASSERT_TRUE(load.IsDone() && at_once);
  EXPECT_EQ(load.GetAsset(), at_once);
  EXPECT_TRUE(bundles.LoadAssetAsync<Texture>(KIT, "flag").IsDone());
}

TEST_F(Bundles, EveryLoadEndsEvenWithNothingToShow) {
  const auto no_bundle = bundles.LoadAssetAsync<Texture>("absent.bundle", "flag");
  const auto no_asset = bundles.LoadAssetAsync<Texture>(KIT, "absent");
  Frame();
  const auto unloaded = bundles.LoadAssetAsync<Texture>(KIT, "flag");
  bundles.UnloadAssetBundle(KIT, true);
  EXPECT_EQ(bundles.LoadAsset<Texture>("absent.bundle", "flag"), nullptr);
  const auto reset = bundles.LoadAssetAsync<Texture>(KIT, "flag");
  // Cuts off the last load before a frame could finish it. The bundles reference was taken before
  // this call, so what follows uses just the handles and the log.
  AssetBundleManager::DestroyInstance();

  for (const auto& load : {no_bundle, no_asset, unloaded, reset}) {
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(load.GetAsset(), nullptr);
  }
  EXPECT_THAT(log.TakeAll(), testing::ElementsAre("absent.bundle is not a valid asset bundle.",
                                                  "LoadAsset Bundle Not Prepared absent.bundle"));
}

TEST_F(Bundles, ATrimmedSpriteKeepsItsSizeAcrossAnUnload) {
  auto& image = Build(R"(<LImage name="Inset" sprite="kit/shapes@inset"/>)").Require<LImage>();
  // The atlas holds a part less than 20 wide, yet the native size includes the trimmed border.
  EXPECT_LT(image.GetSprite()->GetRect().Width(), 20);
  EXPECT_EQ(image.NativeSize(), Vec2(40, 40));
  bundles.UnloadAssetBundle(KIT, true);
  // The sprite is gone, so the image has to remember the size it had.
  EXPECT_EQ(image.NativeSize(), Vec2(40, 40));
  image.SetSprite(bundles.LoadAsset<Sprite>(KIT, "flag"));
  EXPECT_EQ(image.NativeSize(), Vec2(16, 16));
}

}  // namespace
