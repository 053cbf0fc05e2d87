/*
 * Fills the timing tables and the punctuation list from the config strings in BASICDATA. Nothing
 * here follows a language change by itself: ChangeLanguage has to be called after the choice is
 * stored.
 */
#include "text/TextTiming.h"

#include <fmt/core.h>

#include "services/utility/Numbers.h"
#include "text/Caption.h"
#include "text/FontTable.h"
#include "text/Localize.h"
#include "text/TextSettings.h"

namespace CONST {
namespace {

std::string Setting(std::string_view key) { return Localize("BASICDATA", "config", key); }

TimingTable ReadTable(std::string_view name) {
  TimingTable table{};
  // Reads one key for each step, such as TXT_APPEAR_SPEED_0 to TXT_APPEAR_SPEED_5.
  for (size_t step = 0; step < table.size(); ++step)
    table[step] = Utility::Parse(Setting(fmt::format("{}_{}", name, step)));
  return table;
}

}  // namespace

TimingTable TXT_APPEAR_SPEED{};
TimingTable TXT_FADEAPPEAR_SPEED{};
TimingTable TXT_DIALOG_TEXT_CYCLE{};
TimingTable TXT_DIALOG_BLIP_CYCLE{};
std::string WAIT_AT_PUNCTUATIONS;

void ChangeLanguage() {
  if (FontTable* fonts = FontTable::Instance()) fonts->InitializeFontList(TextSettings::CurrentLanguageTag());
  TXT_APPEAR_SPEED = ReadTable("TXT_APPEAR_SPEED");
  TXT_FADEAPPEAR_SPEED = ReadTable("TXT_FADEAPPEAR_SPEED");
  TXT_DIALOG_TEXT_CYCLE = ReadTable("TXT_DIALOG_TEXT_CYCLE");
  TXT_DIALOG_BLIP_CYCLE = ReadTable("TXT_DIALOG_BLIP_CYCLE");
  WAIT_AT_PUNCTUATIONS = Setting("WAIT_AT_PUNCTUATIONS");
  // Comes last, so that captions are refreshed with the new fonts and values in place.
  Caption::RefreshAll();
}

}  // namespace CONST
