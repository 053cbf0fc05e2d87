// Turns a laid-out text into triangles, in the space of the layout's box.
#pragma once

#include "engine/render/Mesh.h"

namespace engine {

class GlyphAtlas;
class TextLayout;

// Adds glyphs for DrawList::AddGlyphs. They fall on whole pixels when drawn at `pixels_per_unit` with the origin on a
// whole pixel. `color` is for what no tag colours.
void AddGlyphQuads(const TextLayout& layout, float pixels_per_unit, Pixel color, GlyphAtlas& atlas, Mesh& mesh);

// Adds the inline pictures, which keep their own colours and take only the alpha of a colour tag.
void AddPictureQuads(const TextLayout& layout, Mesh& mesh);

}  // namespace engine
