/*
 * Reads materials from XML and checks both the values of a sound document and the message for a
 * malformed one. Textures are found through a function that the caller passes in, so no assets are
 * needed.
 */
#include "engine/render/Material.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

TEST(Material, ReadsItsDocumentAndCopiesStandAlone) {
  Texture sheet("sheet", Picture(1, 1));
  std::string error;
  const auto material = Material::FromXml(
      "icons", R"(
    <material shader="Custom/Inline Icons">
      <float name="_T" value="1.5"/> <color name="_Color" value="#ff000000"/> <vector name="_V" value="1,2,3,4"/>
      <texture name="_IconTex" value="sheet"/> <keyword name="EFF_ON"/>
    </material>)",
      [&](std::string_view) { return &sheet; }, error);
  ASSERT_TRUE(material) << error;

  // Taken before the original is changed, so the values below must come from the copy's own
  // storage.
  const auto copy = material->Copy();
  material->SetFloat("_T", 9);
  material->DisableKeyword("EFF_ON");
  EXPECT_EQ(copy->GetFloat("_T"), 1.5f);
  // The digits are red, green, blue, alpha: ff000000 is red with no opacity.
  EXPECT_EQ(copy->GetColor(), (Color{1, 0, 0, 0}));
  EXPECT_EQ(copy->GetVector("_V"), Vec4(1, 2, 3, 4));
  EXPECT_EQ(copy->GetTexture("_IconTex"), &sheet);
  EXPECT_TRUE(copy->IsKeywordEnabled("EFF_ON"));
}

TEST(Material, AMalformedDocumentNamesItsLine) {
  // Each document goes wrong on its second line; the first of them starts with a line break for
  // that. The line number is thus always 2.
  for (const std::string_view xml : {
           "\n<material shader='Sparkle'/>",
           "<material shader='Grey'>\n<float name='_T' value='soon'/></material>",
           "<material shader='Grey'>\n<texture name='_IconTex' value='lost'/></material>",
           "<material shader='Grey'>\n<matrix name='_M'/></material>",
           "<material shader='Grey'>\n<float</material>",
       }) {
    std::string error;
    EXPECT_FALSE(Material::FromXml("bad", xml, nullptr, error)) << xml;
    EXPECT_THAT(error, testing::StartsWith("line 2: expected")) << xml;
  }
}

}  // namespace
}  // namespace engine
