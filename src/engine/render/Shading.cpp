#include "engine/render/Shading.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {
namespace {

constexpr std::string_view EFFECT_SWITCH = "EFF_ON";
constexpr float CG_SOFTNESS = 0.25f;
constexpr float LINE_SOFTNESS = 0.02f;
constexpr float HIGHLIGHT_STRENGTH = 0.2f;
constexpr double COUNTDOWN_PERIOD = 1.2;

// How far an effect that began at "_ST" and lasts "_T" has come. No time, or minus infinity, means that it is over.
float Progress(const Material& material, double now) {
  const float duration = material.GetFloat("_T");
  if (!(duration > 0)) return 1;
  return static_cast<float>(std::clamp((now - material.GetFloat("_ST")) / duration, 0.0, 1.0));
}

// The shader shows clamp(x * u + y * v + z) of each pixel, with (u, v) its place in the widget.
ResolvedMaterial Wipe(const Material& material, float progress, float usual_softness, bool hiding) {
  if (progress >= 1) return {.shading = {}, .tint = hiding ? Pixel{} : WHITE_PIXEL};
  const float angle = material.GetFloat("_Angle") * PI / 180;
  const float softness = std::max(material.GetFloat("_Softness", usual_softness), 0.001f);
  // Scaled so that the way along the wipe is 0 at the first corner it meets and 1 at the last.
  const float extent = std::abs(std::cos(angle)) + std::abs(std::sin(angle));
  const float x = std::cos(angle) / extent;
  const float y = std::sin(angle) / extent;
  const float front = progress * (1 + softness) + (x + y) / 2 - 0.5f;
  if (hiding) return {.shading = {Effect::Wipe, {x / softness, y / softness, 1 - front / softness, 0}}};
  return {.shading = {Effect::Wipe, {-x / softness, -y / softness, front / softness, 0}}};
}

ResolvedMaterial Plain(const Material&, double) { return {}; }

ResolvedMaterial CgWipe(const Material& material, double now) {
  const float a = material.GetFloat("_A", 1);
  if (a == material.GetFloat("_B", 1)) return {};
  return Wipe(material, Progress(material, now), CG_SOFTNESS, a < 0);
}

ResolvedMaterial LineReveal(const Material& material, double now) {
  return Wipe(material, Progress(material, now), LINE_SOFTNESS, false);
}

ResolvedMaterial Grey(const Material&, double) { return {.shading = {Effect::Grey, {}}}; }

ResolvedMaterial Highlight(const Material& material, double) {
  if (!material.IsKeywordEnabled(EFFECT_SWITCH)) return {};
  return {.shading = {Effect::Highlight, {material.GetFloat("_Strength", HIGHLIGHT_STRENGTH), 0, 0, 0}}};
}

ResolvedMaterial Countdown(const Material& material, double now) {
  if (!material.IsKeywordEnabled(EFFECT_SWITCH)) return {};
  const auto phase = static_cast<float>(std::fmod(now / COUNTDOWN_PERIOD, 1.0));
  return {.shading = {Effect::Countdown, {phase, 0, 0, 0}}};
}

struct Shader {
  std::string_view name;
  ResolvedMaterial (*resolve)(const Material&, double now);
};

constexpr Shader SHADERS[] = {
    {Material::DEFAULT_SHADER, Plain},
    {"Grey", Grey},
    {"Custom/CG Wipe", CgWipe},
    {"Custom/Line Reveal", LineReveal},
    {"Custom/Highlight", Highlight},
    {"Custom/Countdown", Countdown},
    // The text widget draws the icons itself, from "_IconTex".
    {"Custom/Inline Icons", Plain},
};

const Shader* FindShader(std::string_view name) {
  const auto* found = std::ranges::find(SHADERS, name, &Shader::name);
  return found == std::end(SHADERS) ? nullptr : found;
}

}  // namespace

bool IsKnownShader(std::string_view name) { return FindShader(name) != nullptr; }

ResolvedMaterial Resolve(const Material& material, double now) {
  const Shader* shader = FindShader(material.ShaderName());
  ResolvedMaterial resolved = shader ? shader->resolve(material, now) : ResolvedMaterial{};
  resolved.tint = resolved.tint * Pixel::From(material.GetColor());
  return resolved;
}

}  // namespace engine
