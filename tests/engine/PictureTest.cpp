/*
 * Checks pictures, mipmap chains, textures and sprites in memory, with no window open. Many tests
 * share one small two-coloured sample: it is encoded, cut short, blitted, wrapped in a texture or
 * cut into a sprite, and the result is compared at pixels whose colour is known.
 */
#include "engine/render/Picture.h"

#include <gtest/gtest.h>

#include "engine/render/Mipmaps.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/LogWatch.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

constexpr Pixel RED{255, 0, 0, 255};
// Lossless, 3 x 2, all red.
constexpr auto WEBP = "RIFF\34\0\0\0WEBPVP\70L\17\0\0\0\57\2\100\0\0\7\20\375\217\376\7\42\242\377\1\0"sv;

Picture Sample() {
  Picture picture(32, 16, {10, 120, 200, 255});
  picture.Fill(0, 0, 16, 8, RED);
  return picture;
}

TEST(Picture, SurvivesItsFileFormats) {
  Picture sample = Sample();
  const auto jpeg = Picture::Decode(sample.EncodeJpeg());
  ASSERT_TRUE(jpeg);
  // JPEG is lossy, hence the tolerance; both points lie away from the colour border at row 8.
  EXPECT_NEAR(jpeg->At(2, 2).r, 255, 8);
  EXPECT_NEAR(jpeg->At(28, 14).b, 200, 8);

  // At alpha 4 such small colour values would round away if multiplied by alpha and divided out
  // again, so equality shows that they are stored untouched.
  sample.At(5, 9) = {1, 2, 3, 4};
  EXPECT_EQ(Picture::Decode(sample.EncodePng()), sample);
  EXPECT_EQ(Picture::Decode(WEBP), Picture(3, 2, RED));
}

TEST(Picture, RefusesTruncatedAndOversizedFiles) {
  for (const std::string& file : {Sample().EncodePng(), Sample().EncodeJpeg(), std::string(WEBP)}) {
    for (const size_t length : {size_t{0}, size_t{3}, size_t{22}, file.size() / 2, file.size() * 3 / 4}) {
      EXPECT_FALSE(Picture::Decode(file.substr(0, length))) << length << " of " << file.size();
    }
  }
  std::string huge = Sample().EncodePng();
  // A PNG holds its width big-endian in bytes 16 to 19, so 32 becomes 0x7f0020, or 8323104 pixels.
  huge[17] = 0x7f;
  EXPECT_FALSE(Picture::PeekSize(huge));
}

TEST(Picture, BlitAndFillLeaveOutWhatFallsOutside) {
  Picture picture(4, 4);
  // Pixel (0, 0) receives (15, 7) of the sample, the last red one; its right neighbour receives
  // (16, 7).
  picture.Blit(Sample(), -15, -7);
  picture.Fill(3, 3, 9, 9, WHITE_PIXEL);
  picture.Fill(7, 0, 2, 2, WHITE_PIXEL);
  EXPECT_EQ(picture.At(0, 0), RED);
  EXPECT_EQ(picture.At(1, 0), Sample().At(16, 7));
  EXPECT_EQ(picture.At(3, 3), WHITE_PIXEL);
}

TEST(Picture, ScalingAveragesAndIgnoresTheColourOfClearPixels) {
  // Each target pixel covers 8 x 4 source pixels, half opaque red and half clear green. Alpha
  // averages to 128, while colour is weighted by alpha, so no green gets in.
  Picture stripes(64, 4, {0, 255, 0, 0});
  for (int x = 0; x < 64; x += 2) stripes.Fill(x, 0, 1, 4, RED);
  const Pixel middle = stripes.Scaled(8, 1).At(4, 0);
  EXPECT_EQ(middle.r, 255);
  EXPECT_EQ(middle.g, 0);
  EXPECT_NEAR(middle.a, 128, 2);
}

TEST(Mipmaps, HalveDownToAnEighthAveragingBlocksAndOddEdges) {
  // Premultiplied: red on the left half, clear on the right, with an odd last column of blue.
  Picture picture(33, 16, {0, 0, 0, 0});
  picture.Fill(0, 0, 16, 16, RED);
  picture.Fill(32, 0, 1, 16, {0, 0, 255, 255});
  const auto levels = WithMipmaps(picture);
  // Must stop the test on failure, because the lines below index sizes and levels by this count.
  ASSERT_EQ(levels.size(), SMALLEST_MIPMAP + 1u);
  EXPECT_EQ(levels[0], picture);
  const PictureSize sizes[] = {{33, 16}, {16, 8}, {8, 4}, {4, 2}};
  for (size_t level = 0; level < levels.size(); ++level) {
    EXPECT_EQ((PictureSize{levels[level].Width(), levels[level].Height()}), sizes[level]) << "level " << level;
  }
  EXPECT_EQ(levels[1].At(7, 3), RED);
  EXPECT_EQ(levels[1].At(8, 3), (Pixel{0, 0, 0, 0}));
  // The odd column is dropped, as the card's halving drops it.
  EXPECT_EQ(levels[1].At(15, 3), (Pixel{0, 0, 0, 0}));
  EXPECT_EQ(levels[3].At(1, 0), RED);
  EXPECT_EQ(levels[3].At(2, 0), (Pixel{0, 0, 0, 0}));

  // A block half red, half clear gives half of each.
  Picture edge(2, 2, {0, 0, 0, 0});
  edge.Fill(0, 0, 1, 2, RED);
  // Two of four pixels are red: 510 / 4 = 127.5, rounded up to 128 in both red and alpha.
  EXPECT_EQ(WithMipmaps(edge)[1].At(0, 0), (Pixel{128, 0, 0, 128}));
  // A line stops at one pixel; a pixel has nothing smaller.
  EXPECT_EQ(WithMipmaps(Picture(1, 4, RED)).size(), 3u);
  EXPECT_EQ(WithMipmaps(Picture(1, 1, RED)).size(), 1u);
}

TEST(Texture, KnowsItsSizeUndecodedAndReportsDamageOnce) {
  LogWatch log;
  EXPECT_FALSE(Texture::FromEncoded("words", "not a picture"));
  // The header chunk ends before byte 33, so the size stays readable and the damage shows only on
  // decoding.
  const auto texture = Texture::FromEncoded("spoilt", Sample().EncodePng().replace(45, 4, "junk"));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Size(), Vec2(32, 16));
  texture->Preload();
  texture->Preload();
  EXPECT_EQ(log.Take("damaged"), 1);
}

TEST(Sprite, MeasuresItselfAndOutlivesItsTexture) {
  auto texture = std::make_unique<Texture>("atlas", Sample());
  const Sprite sprite("card", texture.get(), {{16, 0}, {32, 8}}, {.left = 8, .top = 4}, 2);
  texture.reset();
  EXPECT_EQ(sprite.GetTexture(), nullptr);
  EXPECT_EQ(sprite.NativeSize(), Vec2(8, 4));
  // The left border moves the edge to (16 + 8) / 32 = 0.75, the top one to (8 - 4) / 16 = 0.25.
  EXPECT_EQ(sprite.InnerUv(), (Rect{{0.75f, 0}, {1, 0.25f}}));
}

}  // namespace
}  // namespace engine
