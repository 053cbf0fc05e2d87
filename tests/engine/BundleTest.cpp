/*
 * Opens sample bundles and checks what comes out of them: pictures, atlases, fonts, text, scenes
 * and figures, how long assets live, and loading through requests. The later tests write changed
 * copies into a temporary folder and expect each to be refused, or to give null or the right
 * contents, with the log read to see what was reported. The fixture opens the intact sample for
 * every test, and its destructor resets the asset store and the clock, which tests share.
 */
#include "engine/assets/Bundle.h"

#include <gmock/gmock.h>

#include <cstring>
#include <thread>

#include "SampleAssets.h"
#include "engine/assets/BundleRequests.h"
#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/font/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneLoader.h"
#include "engine/skeleton/SkeletonData.h"
#include "support/LogWatch.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing::Contains;
using testing::ElementsAre;

// (x, y) counts from the sprite's bottom left corner, and may lie just outside it.
Pixel PixelOf(const Sprite& sprite, int x, int y) {
  // Rows of the picture count from the top while sprite rectangles count from the bottom, hence
  // the flip. On a page of 16 rows, a sprite whose rectangle starts at 0 has its y = 0 in row 15.
  const Picture page = sprite.GetTexture()->ToPicture();
  return page.At(sprite.GetRect().min.x + x, page.Height() - 1 - (sprite.GetRect().min.y + y));
}

// Yields rather than sleeps, and has no time limit: a request that never finishes shows as a
// hanging test.
template <class Request>
void WaitFor(Request& request) {
  while (!request.IsDone()) std::this_thread::yield();
}

class BundleTest : public testing::Test {
 protected:
  // Detached assets outlive their bundle, so they are unloaded here lest the next test find them.
  // The clock goes back to the fake one because a test may have switched to the system's.
  ~BundleTest() override {
    UnloadAllAssets();
    Time::UseFakeClock();
  }

  // Each call overwrites the same file, and opens it at the intact file's offset. Null is a valid
  // result that callers check for; only a failed write fails the test here.
  std::unique_ptr<Bundle> OpenCopy(std::string_view changed) {
    EXPECT_TRUE(WriteFile(folder.Path() + "/copy", changed));
    return Bundle::Open(folder.Path() + "/copy", offset);
  }

  LogWatch log;
  TempFolder folder;
  const std::string bytes = ReadFile(SampleBundlePath("sample.bundle")).value();
  // Computed from bytes, so it must stay declared after it: members are initialised in the order
  // of their declaration.
  const size_t offset = FillerOf(bytes);
  std::unique_ptr<Bundle> bundle = OpenSampleBundle();
};

TEST_F(BundleTest, APictureIsBothATextureAndASprite) {
  const Sprite* flag = bundle->Load<Sprite>("flag");
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->GetTexture(), bundle->Load<Texture>("flag"));
  EXPECT_EQ(flag->GetTexture()->Size(), Vec2(32, 16));
  // Half the texture's 32 by 16 pixels, as the sprite's native size is in units and not in pixels.
  EXPECT_EQ(flag->NativeSize(), Vec2(16, 8));
  EXPECT_EQ(flag->Border(), (SpriteBorder{2, 4, 6, 8}));
  EXPECT_TRUE(flag->GetTexture()->Repeats());
  EXPECT_EQ(PixelOf(*flag, 31, 0), (Pixel{0, 0, 255, 255}));
  EXPECT_FALSE(bundle->Load<TextAsset>("flag"));
  EXPECT_FALSE(bundle->Load<Sprite>("nothing"));
}

TEST_F(BundleTest, AnAtlasHoldsItsSpritesWithRepeatedEdgesAndItsTrims) {
  std::vector<std::string> names;
  for (const Sprite* sprite : bundle->LoadWithSubAssets<Sprite>("shapes")) names.push_back(sprite->Name());
  EXPECT_THAT(names, ElementsAre("green", "inset", "yellow"));

  const Sprite& yellow = *bundle->Load<Sprite>("shapes@yellow");
  EXPECT_EQ(yellow.GetTexture(), bundle->Load<Sprite>("shapes@green")->GetTexture());
  // The sprite covers 0 to 9, so -1 and 10 read the pixels just outside it. They must repeat the
  // edge, or filtering would blend in a neighbour on the page.
  for (int at : {-1, 0, 9, 10}) EXPECT_EQ(PixelOf(yellow, at, at), (Pixel{255, 255, 0, 255})) << at;

  EXPECT_EQ(bundle->Load<Sprite>("shapes@inset")->NativeSize(), Vec2(10, 10));
  EXPECT_THAT(bundle->Load<TrimTable>("shapes_conf")->trims, ElementsAre(Vec4(1, 6, 9, 4)));
}

TEST_F(BundleTest, ReadsTheOtherTypes) {
  EXPECT_EQ(bundle->Load<TextAsset>("NOTES")->text, R"({"LINES":["first","second"]})");
  EXPECT_EQ(bundle->Load<Material>("flagged")->GetTexture(), bundle->Load<Texture>("flag"));
  EXPECT_TRUE(bundle->Load<SceneTemplate>("Card")->Root().Find("Corner"));
  const SkeletonData* figure = bundle->Load<SkeletonData>("blinker");
  ASSERT_TRUE(figure && figure->FindAnimation("animation"));
  EXPECT_EQ(figure->sprites.at(0)->NativeSize(), Vec2(12, 8));
}

TEST_F(BundleTest, ALanguageVariantReplacesSomeAssetsAndKeepsTheRest) {
  const auto manifest = OpenSampleBundle("AssetBundles");
  EXPECT_THAT(manifest->Load<BundleManifest>("AssetBundleManifest")->bundles_with_variant,
              Contains("sample.bundle.jpn-jpan-jp"));
  const auto variant = Bundle::Open(SampleBundlePath("sample.bundle.jpn-jpan-jp"), offset);
  ASSERT_TRUE(variant);
  // The plain bundle's flag is 32 wide, so a width of 6 shows that the variant's own picture was
  // loaded.
  EXPECT_EQ(variant->Load<Texture>("flag")->Width(), 6);
  EXPECT_TRUE(variant->Load<TextAsset>("NOTES"));
}

TEST_F(BundleTest, AFontOfAnyScriptDrawsEveryScript) {
  for (const auto& [file, name] : {std::pair{"fonts-common.bundle", "Alegreya-Italic_Dynamic"},
                                   {"fonts-russ.bundle", "Exo2-Bold_Dynamic"},
                                   {"fonts-hant.bundle", "WHZ_FangSong_Texture"},
                                   {"fonts-minimal.bundle", "HeiseiMaruGothicStdW4_Minimal"}}) {
    const auto fonts = OpenSampleBundle(file);
    const Font* font = fonts->Load<Font>(name);
    ASSERT_TRUE(font) << name;
    // One letter each of accented Latin, Cyrillic, simplified and traditional Chinese and Japanese
    // kana. No single font file has to hold them all: FaceFor may answer with another face, which
    // must then have the letter.
    for (char32_t letter : std::u32string_view(U"éЖ语語ひ")) {
      EXPECT_TRUE(font->FaceFor(letter, false, false).face->Has(letter)) << name;
    }
  }
}

TEST_F(BundleTest, AssetsLastUntilTheyAreUnloaded) {
  const Ref<TextAsset> first = bundle->Load<TextAsset>("NOTES");
  EXPECT_EQ(bundle->Load<TextAsset>("NOTES"), first);
  // A Ref turns null when its asset is unloaded, which is why these are Refs and not plain
  // pointers.
  UnloadAsset(first);
  EXPECT_FALSE(first);

  const Ref<TextAsset> detached = bundle->Load<TextAsset>("NOTES");
  // Detaching affects only what is loaded by now. The flag is loaded afterwards and so goes with
  // the bundle, while the notes stay until everything is unloaded.
  bundle->DetachAssets();
  const Ref<Sprite> attached = bundle->Load<Sprite>("flag");
  bundle.reset();
  EXPECT_FALSE(attached);
  EXPECT_TRUE(detached);
  UnloadAllAssets();
  EXPECT_FALSE(detached);
}

TEST_F(BundleTest, ASpriteWhoseTextureWasUnloadedIsMadeAgain) {
  // Only the texture goes; a sprite handed out again from before would point to nothing.
  UnloadAsset(bundle->Load<Sprite>("flag")->GetTexture());
  EXPECT_TRUE(bundle->Load<Sprite>("flag")->GetTexture());
}

TEST_F(BundleTest, RequestsAlwaysFinishOnTheWorker) {
  // On the fake clock requests are done at once, and the waiting and overtaking below would not be
  // tested.
  Time::UseSystemClock();
  BundleRequest missing(folder.Path() + "/none"), present(SampleBundlePath("sample.bundle"), offset);
  WaitFor(missing);
  WaitFor(present);
  EXPECT_FALSE(missing.TakeBundle());
  auto opened = present.TakeBundle();
  ASSERT_TRUE(opened);

  AssetRequest sprite(*opened, "shapes@green", typeid(Sprite)), absent(*opened, "none", typeid(Texture));
  // The direct load of the flag below may finish before the request for it. Both must end with the
  // same texture, not two copies. The orphaned request has its bundle destroyed before its result
  // is asked for; it must still finish, with null.
  AssetRequest overtaken(*opened, "flag", typeid(Texture)), orphaned(*opened, "red", typeid(Texture));
  const Ref<Texture> flag = opened->Load<Texture>("flag");
  for (AssetRequest* request : {&sprite, &absent, &overtaken}) WaitFor(*request);
  EXPECT_EQ(sprite.GetAsset(), opened->Load<Sprite>("shapes@green"));
  EXPECT_FALSE(absent.GetAsset());
  EXPECT_EQ(overtaken.GetAsset(), flag.Get());

  opened.reset();
  WaitFor(orphaned);
  EXPECT_FALSE(orphaned.GetAsset());
}

TEST_F(BundleTest, OnTheFakeClockRequestsAreDoneAtOnce) {
  Time::UseFakeClock();
  EXPECT_TRUE(BundleRequest(SampleBundlePath("sample.bundle"), offset).TakeBundle());
  EXPECT_TRUE(AssetRequest(*bundle, "flag", typeid(Texture)).GetAsset());
}

TEST_F(BundleTest, ATruncatedFileOrAWrongOffsetIsRefused) {
  // The cuts fall at nothing at all, before the bundle begins, inside its 12-byte header, inside
  // its index, and one byte short of the end. Each must be reported exactly once.
  for (size_t size : {size_t{0}, offset - 1, offset + 5, offset + 60, bytes.size() - 1}) {
    EXPECT_FALSE(OpenCopy(bytes.substr(0, size))) << size;
    EXPECT_EQ(log.Take("truncated"), 1);
  }
  EXPECT_FALSE(Bundle::Open(SampleBundlePath("sample.bundle"), offset + 1));
  EXPECT_EQ(log.Take("not a bundle"), 1);
}

TEST_F(BundleTest, ADamagedAssetIsNullAndTheOthersLoad) {
  std::string changed = bytes;
  // One flipped bit lies in the sound and one in a picture. The bundle still opens, since damage
  // to contents comes to light only when that asset is loaded.
  changed[changed.find("OggS") + 5000] ^= 1;
  changed[changed.rfind("WEBP") + 30] ^= 1;
  const auto damaged = OpenCopy(changed);
  EXPECT_FALSE(damaged->Load<AudioClip>("chime"));
  EXPECT_FALSE(damaged->Load<Texture>("shapes"));
  EXPECT_EQ(log.Take("damaged"), 2);
  EXPECT_TRUE(damaged->Load<Texture>("flag"));
}

TEST_F(BundleTest, NoChangeToTheIndexGivesWrongContents) {
  // Runs from the header up to the first name "Card", flipping the highest and lowest bit of one
  // byte at a time. Refusing the bundle is a fine outcome, and so is a null asset; text that
  // differs from the original is not.
  for (size_t at = offset; at < bytes.find("Card"); ++at) {
    std::string changed = bytes;
    changed[at] ^= 0x81;
    const auto damaged = OpenCopy(changed);
    if (!damaged) continue;
    // The result does not matter here: the call only has to survive an index that may lie.
    damaged->LoadWithSubAssets<Sprite>("shapes");
    const TextAsset* notes = damaged->Load<TextAsset>("NOTES");
    EXPECT_TRUE(!notes || notes->text == bundle->Load<TextAsset>("NOTES")->text) << at;
  }
  EXPECT_FALSE(log.TakeAll().empty());
}

TEST_F(BundleTest, AChangedByteInTheIndexIsRefusedUnlessTheChecksumWillCatchIt) {
  // The index is a header of 12 bytes, whose last four count the entries, then a record of 32
  // bytes for each entry with its checksum in bytes 4 to 7. A changed checksum may pass on
  // opening, as it will fail to match when the asset is loaded.
  constexpr size_t HEADER = 12, RECORD = 32, CHECKSUM_AT = 4, CHECKSUM_SIZE = 4;
  uint32_t entries = 0;
  std::memcpy(&entries, &bytes[offset + 8], sizeof entries);
  ASSERT_GT(entries, 5u);
  std::vector<size_t> accepted;
  for (size_t at = 0; at < HEADER + entries * RECORD; ++at) {
    std::string changed = bytes;
    changed[offset + at] ^= 0x81;
    if (OpenCopy(changed)) accepted.push_back(at);
  }
  log.TakeAll();
  for (const size_t at : accepted) {
    // For byte 48 this is (48 - 12) % 32 = 4, the first checksum byte of the second record. Within
    // the header the subtraction wraps round, but the test of HEADER comes first and fails there.
    const size_t in_record = (at - HEADER) % RECORD;
    EXPECT_TRUE(at >= HEADER && in_record >= CHECKSUM_AT && in_record < CHECKSUM_AT + CHECKSUM_SIZE)
        << "byte " << at << " of the index was changed and the bundle opened";
  }
}

TEST_F(BundleTest, AWholeCheckNamesWhatIsWrongWithTheFile) {
  EXPECT_EQ(CheckBundleFile(SampleBundlePath("sample.bundle"), offset), "");
  std::string changed = bytes;
  // The same damage lets a bundle open, so this case shows that the check reads the assets' bytes
  // as well as the index.
  changed[changed.find("OggS") + 5000] ^= 1;
  const struct {
    std::string bytes;
    std::string said;
  } cases[] = {
      {bytes.substr(0, bytes.size() - 1), "is truncated, damaged or not a bundle"},
      {changed, "is damaged: the bytes of chime do not match their checksum"},
  };
  for (const auto& [file, said] : cases) {
    ASSERT_TRUE(WriteFile(folder.Path() + "/copy", file));
    EXPECT_THAT(CheckBundleFile(folder.Path() + "/copy", offset), testing::StartsWith(said));
  }
  // Beside a copy of a bundle of fonts there are none of the font files that they name.
  const std::string fonts = ReadFile(SampleBundlePath("fonts-common.bundle")).value();
  EXPECT_EQ(CheckBundleFile(SampleBundlePath("fonts-common.bundle"), FillerOf(fonts)), "");
  // The folder's name matters: fonts are looked for in a Fonts folder beside AssetBundles.
  ASSERT_TRUE(WriteFile(folder.Path() + "/AssetBundles/fonts", fonts));
  EXPECT_THAT(CheckBundleFile(folder.Path() + "/AssetBundles/fonts", FillerOf(fonts)),
              testing::StartsWith("needs the font " + folder.Path() + "/Fonts/"));
  EXPECT_EQ(CheckBundleFile(folder.Path() + "/none", offset), "is missing");
  log.TakeAll();
}

TEST_F(BundleTest, ResourcesFollowTheAssetsFolder) {
  const std::string usual = Os::AssetsFolder();
  // The same name loads once the folder is set, so a miss must not be remembered.
  EXPECT_FALSE(Resources::Load<Sprite>("sample/banner"));
  Os::SetAssetsFolder(SampleFolder());
  const Sprite* banner = Resources::Load<Sprite>("sample/banner");
  EXPECT_TRUE(banner && PixelOf(*banner, 0, 0) == (Pixel{255, 0, 0, 255}));
  EXPECT_TRUE(Resources::Load<Font>("fonts/default"));
  // The folder is a setting of the whole process, and later tests expect the usual one.
  Os::SetAssetsFolder(usual);
}

}  // namespace
}  // namespace engine
