/*
 * Keeps one options record and carries its values to the environment, the text settings and the
 * asset bundles. Options() makes the record on first use, while PushDown expects it to exist
 * already. Most setters end in Store, which writes the value, pushes the record down and then
 * marks; the language takes its own path, because a request must first be matched to a language on
 * offer. Getters may write too, so merely reading an option can leave the system data modified.
 */
#include "save/OptionAccess.h"

#include <algorithm>

#include "save/DataSaver.h"
#include "save/SaveHooks.h"
#include "services/AssetBundleManager.h"
#include "services/Environment.h"
#include "services/utility/Platform.h"
#include "text/LocalizationUtil.h"
#include "text/ProcessedRichText.h"
#include "text/TextSettings.h"
#include "text/TextTiming.h"

namespace {

// The flag decides, not the number: a stored 0 gives DEFAULT_VOLUME while is_set is false, and 0
// once it is true. A set volume of -3 comes out as 0.
int EffectiveVolume(int stored, bool is_set) {
  return is_set ? std::clamp(stored, 0, CONST::MAX_VOLUME) : CONST::DEFAULT_VOLUME;
}

}  // namespace

OptionsSave& OptionAccess::Options() {
  if (!options_save_) SetOptionsSave(std::make_shared<OptionsSave>());
  return *options_save_;
}

// os must not be null, since PushDown dereferences it. The record goes in first because
// SetCurrentLanguage calls Options(), which would otherwise start installing another one. Nothing
// is marked unless the language put in place differs from the record's own.
void OptionAccess::SetOptionsSave(std::shared_ptr<OptionsSave> os) {
  options_save_ = std::move(os);
  PushDown();
  SetCurrentLanguage(options_save_->Language);
}

// Sends these values down together, whichever option changed, and marks nothing itself, so
// installing a record does not count as a change by the player.
void OptionAccess::PushDown() const {
  const OptionsSave& os = *options_save_;
  Environment& environment = Environment::Current();
  environment.music_volume = EffectiveVolume(os.MusicVolume, os.IsMusicVolumeSet);
  environment.effects_volume = EffectiveVolume(os.EffectVolume, os.IsEffectVolumeSet);
  environment.joystick_mode = os.OperateMode == EOperateMode::JOYSTICK;
  TextSettings::SetFontSize(static_cast<int>(os.FontSize));
}

template <class Option>
void OptionAccess::Store(Option& stored, Option value) {
  // The exchange writes the new value and hands back the old one, so an equal value ends here with
  // no push and no mark. The write has to come before PushDown, which reads the record.
  if (std::exchange(stored, value) == value) return;
  PushDown();
  DataSaver::MarkSystemDataModified();
}

LanguageTagEx OptionAccess::GetDefaultLanguage() { return LocalizationUtil::DefaultLanguage(); }

LanguageTagEx OptionAccess::GetCurrentLanguage() {
  // Installing a record already fills in a missing language, so this matters when none was on
  // offer then or the record was altered directly. If there is still none, the answer has no tag
  // and the next call tries again.
  if (!Options().Language.language_tag_) SetCurrentLanguage(GetDefaultLanguage());
  return Options().Language;
}

void OptionAccess::SetCurrentLanguage(const LanguageTagEx& language) {
  LanguageTagEx& stored = Options().Language;
  // A copy, made before stored is touched: SetOptionsSave passes in the record's own Language, so
  // both references can name the same object.
  const LanguageTagEx best =
      language.language_tag_ ? LocalizationUtil::FindBestAvailableLanguage(language) : GetDefaultLanguage();
  if (!best.language_tag_) return;  // no language is on offer, which start-up reports

  const std::string tag_string = best.language_tag_->ToTagString();
  if (auto* bundles = AssetBundles::AssetBundleManager::Instance()) bundles->SetActiveVariant(tag_string);
  Environment::Current().language = tag_string;
  TextSettings::SetLanguage(best);
  // The steps above run even for an unchanged language, because a newly installed record still has
  // to switch the game. A record that asks for a language not on offer is rewritten here to the
  // match and marked.
  if (!best.Equals(stored)) {
    stored = best;
    CONST::ChangeLanguage();
    DataSaver::MarkSystemDataModified();
  }
  ProcessedRichText::ReloadWrapEngine(*best.language_tag_);
}

bool OptionAccess::IsCurrentLanguage(std::string_view tag_string) {
  // False when there is no language at all. The whole tag must match, so eng-Latn-GB would not
  // count as eng-Latn-US.
  const std::optional<LanguageTag> tag = GetCurrentLanguage().language_tag_;
  return tag && tag->ToTagString() == tag_string;
}

bool OptionAccess::IsCurrentLanguageUser() {
  // Read before GetCurrentLanguage, which would fill the gap with the default and make it look
  // chosen.
  const bool was_set = Options().Language.language_tag_.has_value();
  return GetCurrentLanguage().user_defined_ && was_set;
}

// An unset volume is stored as 0, so choosing 0 must count as a change too.
void OptionAccess::StoreVolume(int& stored, bool& is_set, int volume) {
  // Only the upper limit is applied here; a negative number is stored as it is and read as 0. When
  // 0 is chosen for an unset volume, this call sees 0 == 0 and returns, and the next one turns the
  // flag, pushes 0 down and marks.
  Store(stored, std::min(volume, CONST::MAX_VOLUME));
  Store(is_set, true);
}

int OptionAccess::GetCurrentMusicVolume() {
  // Storing the default also sets the flag, so a record goes through this once. The result is
  // still clamped, since a number in an installed record has not passed through StoreVolume.
  if (!Options().IsMusicVolumeSet) SetCurrentMusicVolume(GetDefaultMusicVolume());
  return EffectiveVolume(Options().MusicVolume, true);
}

void OptionAccess::SetCurrentMusicVolume(int volume) {
  StoreVolume(Options().MusicVolume, Options().IsMusicVolumeSet, volume);
}

int OptionAccess::GetCurrentEffectVolume() {
  if (!Options().IsEffectVolumeSet) SetCurrentEffectVolume(GetDefaultEffectVolume());
  return EffectiveVolume(Options().EffectVolume, true);
}

void OptionAccess::SetCurrentEffectVolume(int volume) {
  StoreVolume(Options().EffectVolume, Options().IsEffectVolumeSet, volume);
}

EFontSize OptionAccess::GetCurrentFontSize() {
  // UNINITIALIZED stands for a choice never made, and the first read replaces it for good. The
  // getters for reading speed, skipped texts and difficulty work the same way.
  if (Options().FontSize == EFontSize::UNINITIALIZED) SetCurrentFontSize(GetDefaultFontSize());
  return Options().FontSize;
}

void OptionAccess::SetCurrentFontSize(EFontSize size) { Store(Options().FontSize, size); }

EReadingSpeed OptionAccess::GetCurrentReadingSpeed() {
  if (Options().ReadingSpeed == EReadingSpeed::UNINITIALIZED) SetCurrentReadingSpeed(GetDefaultReadingSpeed());
  return Options().ReadingSpeed;
}

void OptionAccess::SetCurrentReadingSpeed(EReadingSpeed speed) { Store(Options().ReadingSpeed, speed); }

ESkipTexts OptionAccess::GetCurrentSkipTexts() {
  if (Options().SkipTexts == ESkipTexts::UNINITIALIZED) SetCurrentSkipTexts(GetDefaultSkipTexts());
  return Options().SkipTexts;
}

void OptionAccess::SetCurrentSkipTexts(ESkipTexts skip_texts) { Store(Options().SkipTexts, skip_texts); }

EDifficulty OptionAccess::GetCurrentDifficulty() {
  if (Options().Difficulty == EDifficulty::UNINITIALIZED) SetCurrentDifficulty(GetDefaultDifficulty());
  return Options().Difficulty;
}

void OptionAccess::SetCurrentDifficulty(EDifficulty difficulty) { Store(Options().Difficulty, difficulty); }

EOperateMode OptionAccess::GetDefaultOperateMode() {
  // An unset hook counts as no pad, and calling an empty std::function would throw.
  const auto& controller_name = SaveHooks::Current().controller_name;
  return controller_name && !controller_name().empty() ? EOperateMode::JOYSTICK : EOperateMode::KEYBOARD;
}

EOperateMode OptionAccess::GetCurrentOperateMode() {
  // Answered before the record is looked at, so on a console the stored mode is neither used nor
  // filled in.
  if (Utility::IsConsolePlatform()) return EOperateMode::JOYSTICK;
  if (Options().OperateMode == EOperateMode::UNINITIALIZED) SetCurrentOperateMode(GetDefaultOperateMode());
  return Options().OperateMode;
}

void OptionAccess::SetCurrentOperateMode(EOperateMode operatemode) {
  // The same test as in Store, made early so that the hook hears of real changes only. While the
  // hook runs, the record still holds the old mode.
  if (Options().OperateMode == operatemode) return;
  if (const auto& enable_pad = SaveHooks::Current().enable_pad) enable_pad(operatemode == EOperateMode::JOYSTICK);
  Store(Options().OperateMode, operatemode);
}

OptionsSave OptionAccess::GetCurrentOptionsClone() {
  // Built from the getters, so an unset option is stored with its default on the way and both
  // volume flags can be given as true.
  return {.Language = GetCurrentLanguage(),
          .MusicVolume = GetCurrentMusicVolume(),
          .IsMusicVolumeSet = true,
          .EffectVolume = GetCurrentEffectVolume(),
          .IsEffectVolumeSet = true,
          .FontSize = GetCurrentFontSize(),
          .ReadingSpeed = GetCurrentReadingSpeed(),
          .SkipTexts = GetCurrentSkipTexts(),
          .Difficulty = GetCurrentDifficulty(),
          .OperateMode = GetCurrentOperateMode()};
}

OptionsSave OptionAccess::GetDefaultOptionsClone() {
  // Called for its side effect: it installs a record if there is none. Nothing from it enters the
  // result.
  Options();
  return {.Language = GetDefaultLanguage(),
          .MusicVolume = GetDefaultMusicVolume(),
          .EffectVolume = GetDefaultEffectVolume(),
          .FontSize = GetDefaultFontSize(),
          .ReadingSpeed = GetDefaultReadingSpeed(),
          .SkipTexts = GetDefaultSkipTexts(),
          .Difficulty = GetDefaultDifficulty(),
          .OperateMode = GetDefaultOperateMode()};
}

bool OptionAccess::UpdateOptionsSaveFrom(const OptionsSave& os) {
  // A snapshot, so that each comparison is with the options as they stood before the first setter
  // ran.
  const OptionsSave current = GetCurrentOptionsClone();
  bool changed = false;
  const auto take = [&](auto option, auto setter) {
    // Volumes are compared by number alone, without their flags, so os should come with its
    // options filled in, as the clone functions return them.
    if (os.*option == current.*option) return;
    (this->*setter)(os.*option);
    // Tells that the values differed, even if the setter then settled on the old one, as it may
    // for a language not on offer.
    changed = true;
  };
  take(&OptionsSave::Language, &OptionAccess::SetCurrentLanguage);
  take(&OptionsSave::MusicVolume, &OptionAccess::SetCurrentMusicVolume);
  take(&OptionsSave::EffectVolume, &OptionAccess::SetCurrentEffectVolume);
  take(&OptionsSave::FontSize, &OptionAccess::SetCurrentFontSize);
  take(&OptionsSave::ReadingSpeed, &OptionAccess::SetCurrentReadingSpeed);
  take(&OptionsSave::SkipTexts, &OptionAccess::SetCurrentSkipTexts);
  take(&OptionsSave::Difficulty, &OptionAccess::SetCurrentDifficulty);
  take(&OptionsSave::OperateMode, &OptionAccess::SetCurrentOperateMode);
  return changed;
}
