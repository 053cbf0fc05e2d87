/*
 * Builds resource names from a key, the platform flags, the language or the story data's button
 * mapping. The font, achievement and icon lookups scan small constant tables in order, so the
 * first match wins. Table entries are views of string literals, and results are copied into
 * strings of their own before they leave. A key that the font or icon table lacks is logged and
 * gives an empty result, so callers must be ready for one.
 */
#include "services/utility/Names.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/GameConfig.h"
#include "services/Environment.h"
#include "services/utility/Platform.h"

namespace Utility {
namespace {

using Name = std::string_view;

constexpr std::pair<Name, Name> MINIMAL_FONTS[] = {
    {"NOTO_SANS_CJK_CN_REGULAR_MINIMAL", "NotoSansCJKsc-Regular_Minimal"},
    {"NOTO_SANS_CJK_CN_MEDIUM_MINIMAL", "NotoSansCJKsc-Medium_Minimal"},
    {"NOTO_SANS_CJK_TC_REGULAR_MINIMAL", "NotoSansCJKtc-Regular_Minimal"},
    {"NOTO_SANS_CJK_TC_MEDIUM_MINIMAL", "NotoSansCJKtc-Medium_Minimal"},
    {"HEISEIMARU_MINIMAL", "HeiseiMaruGothicStdW4_Minimal"},
    {"GENEILATEGO_MINIMAL", "GenEiLateGo_Minimal"},
    {"ALEGREYASANSSC_MEDIUM_MINIMAL", "AlegreyaSansSC-Medium_Minimal"},
    {"ALEGREYASERIF_BOLD_MINIMAL", "Alegreya-Bold_Minimal"},
    {"EXO2_MEDIUM_MINIMAL", "Exo2-Medium_Minimal"},
};

// The first of these words that an achievement's id contains picks its background.
constexpr std::pair<Name, Name> ACHIEVEMENT_BACKGROUNDS[] = {
    {"event", "event"},     {"first_step", "event"},         {"collect", "collect"},
    {"album", "collect"},   {"documents", "collect"},        {"all_done", "platinum"},
    {"profile", "profile"}, {"true_ending", "final_ending"}, {"common_ending", "final_ending"},
};

// The functions listed here share one choice of platform word, which IconPlatform makes from the
// group's platforms.
struct IconGroup {
  std::vector<Name> platforms;
  std::vector<Name> functions;
};

// No function stands in two groups. If one did, GetButtonConsoleName would use the earlier group.
const IconGroup BUTTON_ICONS[] = {
    {{"ps", "xn"},
     {"endings", "hints", "play", "profiles", "repeat", "savechange", "submit", "switch_endings", "to_events",
      "to_photos", "zoom_avatar"}},
    {{"ps", "switch"}, {"judgescreen", "keywords", "messages", "switch_avatar"}},
    {{"ps4", "psv", "switch", "xbox"},
     {"action", "mailbox", "close_mailbox", "link", "map", "options", "reset", "retry"}},
    {{"ps4", "switch", "xbox"}, {"zoom"}},
    {{"pso", "xn", "psx"},
     {"back", "cancel", "canceltip", "confirm", "finish", "help_voice", "open", "pick_up", "pickmail", "put_down",
      "read"}},
};

bool Holds(const std::vector<Name>& names, Name name) { return std::ranges::count(names, name) > 0; }

// The order of the table decides, not the order of words in the id: "collect_event" gets "event",
// because that row comes first. An id with none of the words gets "ending". The table's words are
// lower case, so the id must be too.
Name AchievementBackground(Name id) {
  for (const auto& [word, background] : ACHIEVEMENT_BACKGROUNDS) {
    if (engine::Contains(id, word)) return background;
  }
  return "ending";
}

// Picks the platform word in the middle of an icon's name; the function name serves only the log.
// A group that lists the running console gets that word, so "zoom" on a PS4 gives "ps4". Failing
// that, a group with "pso" gets "psx" or "pso" by the OKCANCEL_REVERT setting, as "confirm" does,
// and the rest get "ps", as "hints" does.
Name IconPlatform(const IconGroup& group, Name function_name) {
  const Name wanted = IsPlayStationVita() ? "psv" : IsPlayStation4() ? "ps4" : "";
  if (wanted.empty()) engine::LogError("Not find proper middle name for icon: {}", function_name);
  if (Holds(group.platforms, wanted)) return wanted;
  if (!Holds(group.platforms, "pso")) return "ps";
  return GameConfig::Instance().OKCANCEL_REVERT ? "psx" : "pso";
}

}  // namespace

std::optional<std::string> GetMinimalFontFileName(std::string_view key) {
  for (const auto& [font_key, file_name] : MINIMAL_FONTS) {
    if (font_key == key) return std::string(file_name);
  }
  engine::LogError("Try to get non-exist minimal font name:{}", key);
  return std::nullopt;
}

AchievementsImage GetAchievementsImage(std::string_view id, bool locked) {
  std::string overlay = engine::ToLower(id);
  // The view points to a literal and not into the overlay, so it stays valid when the overlay is
  // replaced below.
  const Name background = locked ? "lock" : AchievementBackground(overlay);
  // The platinum achievement has overlays of its own. Unlocked, "ALL_DONE" gives
  // "achievements_icon_platinum_ol" and "achievements_icon_platinum_bg"; locked, the overlay word
  // is "platinuml" and the background word "lock".
  if (locked && engine::Contains(overlay, "all_done")) overlay = "platinuml";
  if (background == "platinum") overlay = "platinum";
  return {fmt::format("achievements_icon_{}_ol", overlay), fmt::format("achievements_icon_{}_bg", background)};
}

// Only "opening" varies by language. Both Chinese settings keep the bare name, Japanese adds "_jp"
// and any other language adds "_en", so French plays "opening_en".
std::string GetVideoName(std::string_view name) {
  const std::string& language = Environment::Current().language;
  if (name != "opening" || language == "cmn-Hans-CN" || language == "cmn-Hant-CN") return std::string(name);
  return std::string(name) + (language == "jpn-Jpan-JP" ? "_jp" : "_en");
}

std::string GetButtonConsoleName(std::string_view function_name) {
  for (const IconGroup& group : BUTTON_ICONS) {
    if (!Holds(group.functions, function_name)) continue;
    return fmt::format("button_console_{}_{}", IconPlatform(group, function_name), function_name);
  }
  engine::LogError("Try to get non-exist button console name:{}", function_name);
  return {};
}

std::string GetButtonConsoleName2(std::string_view function_name) {
  const auto& mapping = Environment::Current().button_mapping_name;
  // The mapping may be unset, which counts as an empty answer. Either way the error is logged and
  // the bare prefix is returned, not an empty string as in GetButtonConsoleName.
  const std::string button = mapping ? mapping(function_name) : std::string();
  if (button.empty()) engine::LogError("Not find proper button path for: {}", function_name);
  return "button_console_" + button;
}

}  // namespace Utility
