/*
 * Holds a constant table with one row of placement and timing values for each figure, and answers
 * each getter from the row whose code matches. Lookups share one search, which falls back to a row
 * of its own for unknown codes, so a getter never fails.
 */
#include "services/SpineData.h"

#include <algorithm>

namespace SpineData {
namespace {

using engine::Color;
using engine::Vec2;

struct Figure {
  std::string_view code;
  // In seconds: "zjm" rests 10 between replays, while "lw" has 0 and loops.
  float idle_pause;
  Color letter_tint;
  Vec2 letter_offset;
  // Kept apart from letter_offset, as the two often differ: "ying" has 64, -29 there and 79, -36
  // here.
  Vec2 play_offset;
  float scale;
};

// clang-format off
constexpr Figure FIGURES[] = {
    {"jz",      3, Color::FromBytes(21, 40, 34), {  0,   0}, {   0,   0}, 1},
    {"lw",      0, Color::FromBytes(44, 27, 32), {-29, -12}, { -31, -24}, 1},
    {"pi",      3, Color::FromBytes( 8, 20, 32), { -7,  -2}, {  -7,  -4}, 1.05f},
    {"psj",     3, Color::FromBytes(25, 44, 46), {  0,   0}, {   0,   0}, 1},
    {"carlos",  3, Color::FromBytes(45, 25, 12), {  7,  15}, {4.7f,   1}, 1.03f},
    {"st",      3, Color::FromBytes(40, 39, 11), { 17,   0}, {  20,   0}, 1},
    {"yang",    3, Color::FromBytes(42, 46, 37), {-15,   0}, { -19,   0}, 1},
    {"ying",    3, Color::FromBytes(46, 27, 24), { 64, -29}, {  79, -36}, 1},
    {"alicia",  0, Color::FromBytes(40, 26, 38), {  0,   0}, {   8, -10}, 1},
    {"zjm",    10, Color::FromBytes(41, 22, 24), {  0, -30}, {   0, -26}, 1},
    {"dh",      6, Color::FromBytes(39, 32, 16), {-32, -60}, { -32, -32}, 0.8f},
    {"jby",     0, Color::FromBytes(29, 26, 40), {  0,   8}, {   0,   4}, 1.01f},
    {"wzr",    10, Color::FromBytes( 8, 25, 39), {  0,   8}, {   0,   4}, 0.95f},
};
// Pure red, far off its place and twice the size. It stays out of FIGURES so that no search can
// match it.
constexpr Figure UNKNOWN =
    {"",        3, Color::FromBytes(255, 0,  0), {500, 500}, { 500, 500}, 2};
// clang-format on

const Figure& FigureOf(std::string_view code) {
  // The match is exact, case included. The reference points to a constant, so it stays valid.
  const auto found = std::ranges::find(FIGURES, code, &Figure::code);
  return found == std::end(FIGURES) ? UNKNOWN : *found;
}

}  // namespace

float GetAnimInterTime(std::string_view code) { return FigureOf(code).idle_pause; }
Color GetLetterColor(std::string_view code) { return FigureOf(code).letter_tint; }
Vec2 GetLetterFigureOffset(std::string_view code) { return FigureOf(code).letter_offset; }
Vec2 GetPlayFigureOffset(std::string_view code) { return FigureOf(code).play_offset; }
float GetFigureScale(std::string_view code) { return FigureOf(code).scale; }

}  // namespace SpineData
