/*
 * Looks up a string by file, sheet and key and writes it into the Text on the same node. Enabling
 * connects a caption to one shared signal and disabling disconnects it, so RefreshAll reaches just
 * the enabled ones.
 */
#include "text/Caption.h"

#include "engine/core/Signal.h"
#include "engine/scene/Attributes.h"
#include "engine/ui/Text.h"
#include "text/Localize.h"
#include "text/TextSettings.h"

using namespace engine;

namespace {

Signal<>& LanguageChanged() {
  static Signal<> signal;
  return signal;
}

}  // namespace

void Caption::Load(const Attributes& attributes) {
  const std::string path = attributes.Get<std::string>("key", "");
  const auto parts = Split(path, '.');
  // A dot inside a part would make a fourth and fail too.
  if (parts.size() != 3) attributes.Fail("key", "FILE.SHEET.KEY");
  SetKey(parts[0], parts[1], parts[2]);
}

void Caption::SetKey(std::string_view file, std::string_view sheet, std::string_view key) {
  file_ = file;
  sheet_ = sheet;
  key_ = key;
  // Otherwise the new key waits for OnEnabled.
  if (IsLive()) Refresh();
}

void Caption::OnEnabled() {
  LanguageChanged().Connect(*this, [this] { Refresh(); });
  Refresh();
}

void Caption::OnDisabled() { LanguageChanged().Disconnect(*this); }

void Caption::RefreshAll() { LanguageChanged().Emit(); }

void Caption::Refresh() {
  Text* text = GetNode().Get<Text>();
  // The scene is built before the bundles can be read. Start-up ends with a language change, which fills it in.
  if (!text || key_.empty() || !TextSettings::HasPlayerLanguage()) return;
  // The platform's own wording goes first; the general entry is the fallback.
  const auto own = LocalizeWithPlatformSupport(file_, sheet_, key_);
  text->SetText(own ? *own : Localize(file_, sheet_, key_));
}
