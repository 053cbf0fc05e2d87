#include "engine/font/ShapedText.h"

#include <hb.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

constexpr float TAB_EMS = 1;
constexpr float EM = FontFace::UNITS_PER_EM;
// Some faces set a question or exclamation mark well apart from its word, as French is printed; ours are not.
constexpr float MOST_BEARING_BEFORE_A_MARK = 0.06f * EM;

// A ligature would appear all at once in a text that is revealed letter by letter. The last is left out unless
// lining figures are asked for.
constexpr hb_feature_t FEATURES[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

UBreakIterator* LineBreaker() {
  static const std::unique_ptr<UBreakIterator, void (*)(UBreakIterator*)> breaker = [] {
    UErrorCode status = U_ZERO_ERROR;
    return decltype(breaker)(ubrk_open(UBRK_LINE, "", nullptr, 0, &status), ubrk_close);
  }();
  return breaker.get();
}

hb_buffer_t* EmptyBuffer() {
  static const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), hb_buffer_destroy);
  hb_buffer_clear_contents(buffer.get());
  return buffer.get();
}

// Accents, joiners and the like must be shaped together with the letter before them.
bool Clings(UChar32 character) { return U_GET_GC_MASK(character) & (U_GC_M_MASK | U_GC_CF_MASK); }

bool IsClosingMark(char16_t unit) { return unit == u'?' || unit == u'!'; }

}  // namespace

void ShapedText::Update(const StyledText& text, const Font* font, bool lining_figures) {
  const uint32_t font_id = font ? font->Id() : 0;
  if (font_id == font_id_ && lining_figures == lining_figures_ && text.plain == plain_ && text.forms == forms_) return;
  font_id_ = font_id;
  lining_figures_ = lining_figures;
  plain_ = text.plain;
  forms_ = text.forms;
  glyphs_.clear();
  units_.assign(plain_.size(), {});
  FindBreaks();
  ShapeAll(font);
}

void ShapedText::FindBreaks() {
  const int length = static_cast<int>(plain_.size());
  for (int i = 0; i < length; ++i) units_[i].blank = u_isWhitespace(plain_[i]) || u_iscntrl(plain_[i]);

  UBreakIterator* breaker = LineBreaker();
  if (!breaker) return;
  UErrorCode status = U_ZERO_ERROR;
  ubrk_setText(breaker, plain_.data(), length, &status);
  for (int at = ubrk_next(breaker); at != UBRK_DONE && at < length; at = ubrk_next(breaker)) {
    units_[at].may_start_line = true;
  }
}

void ShapedText::ShapeAll(const Font* font) {
  const int length = static_cast<int>(plain_.size());
  int run_start = 0;
  StyledFace run_face;
  for (int next = 0; next < length;) {
    const int at = next;
    UChar32 character = 0;
    U16_NEXT(plain_, next, length, character);
    const Letterform& form = forms_[at];

    StyledFace face;
    if (form.quad || u_charType(character) == U_CONTROL_CHAR || !font) {
      units_[at].advance = form.quad ? 1 : character == u'\t' ? TAB_EMS : 0;
      units_[at].starts_cluster = true;
    } else {
      face = run_face.face && Clings(character) ? run_face : font->FaceFor(character, form.bold, form.italic);
    }
    if (face == run_face && form.size == forms_[run_start].size) continue;
    ShapeRun(run_start, at, run_face);
    run_start = at;
    run_face = face;
  }
  ShapeRun(run_start, length, run_face);
}

void ShapedText::ShapeRun(int start, int end, StyledFace face) {
  if (!face.face || start == end) return;
  hb_buffer_t* buffer = EmptyBuffer();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(plain_.data()), static_cast<int>(plain_.size()), start,
                      end - start);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  // Left open, the language would be guessed from the player's locale, and lines would break differently for each.
  hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face.face->Shaper(), buffer, FEATURES, std::size(FEATURES) - (lining_figures_ ? 0 : 1));

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  hb_font_t* font = face.face->Shaper();
  for (unsigned i = 0; i < count; ++i) {
    const int at = static_cast<int>(infos[i].cluster);
    const hb_codepoint_t glyph = infos[i].codepoint;
    Unit& unit = units_[at];
    Vec2 offset = Vec2(unit.advance, 0) + Vec2(positions[i].x_offset, positions[i].y_offset) / EM;
    float advance = static_cast<float>(positions[i].x_advance);
    // A face may kern a letter away from the space after it (a serif's f, to clear its hook), which only doubles the
    // gap between the words: a word's last letter takes the room it would take at the end of the text.
    if (i + 1 < count && u_isWhitespace(plain_[infos[i + 1].cluster]) && !u_isWhitespace(plain_[at])) {
      advance = std::min(advance, static_cast<float>(hb_font_get_glyph_h_advance(font, glyph)));
    }
    if (hb_glyph_extents_t extents; IsClosingMark(plain_[at]) && hb_font_get_glyph_extents(font, glyph, &extents)) {
      const float excess = static_cast<float>(extents.x_bearing) - MOST_BEARING_BEFORE_A_MARK;
      if (excess > 0) {
        offset.x -= excess / EM;
        advance -= excess;
      }
    }
    if (!u_isWhitespace(plain_[at])) glyphs_.push_back({face, glyph, at, offset});
    unit.advance += advance / EM;
    unit.starts_cluster = true;
  }
}

}  // namespace engine
