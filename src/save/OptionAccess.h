// The part of SaveData that keeps the options and pushes them down to the text and sound code.
//
// Reading an option that was never set stores its default first. Every change marks the system data modified.
#pragma once

#include <memory>
#include <string_view>

#include "framework/Const.h"
#include "save/records/OptionsSave.h"

class OptionAccess {
 public:
  LanguageTagEx GetCurrentLanguage();
  static LanguageTagEx GetDefaultLanguage();
  // Takes the closest language on offer, and switches the game to it.
  void SetCurrentLanguage(const LanguageTagEx& language);
  bool IsCurrentLanguageCHN() { return IsCurrentLanguage("cmn-Hans-CN"); }
  bool IsCurrentLanguageCHT() { return IsCurrentLanguage("cmn-Hant-CN"); }
  bool IsCurrentLanguageENG() { return IsCurrentLanguage("eng-Latn-US"); }
  bool IsCurrentLanguageJPN() { return IsCurrentLanguage("jpn-Jpan-JP"); }
  bool IsCurrentLanguageRUS() { return IsCurrentLanguage("rus-Russ-RU"); }
  bool IsCurrentLanguageESP() { return IsCurrentLanguage("esp-Span-ES"); }
  bool IsCurrentLanguageFRA() { return IsCurrentLanguage("fra-Fren-FR"); }
  bool IsCurrentLanguageUser();

  // 0 to CONST::MAX_VOLUME.
  int GetCurrentMusicVolume();
  static constexpr int GetDefaultMusicVolume() { return CONST::DEFAULT_VOLUME; }
  void SetCurrentMusicVolume(int volume);
  int GetCurrentEffectVolume();
  static constexpr int GetDefaultEffectVolume() { return CONST::DEFAULT_VOLUME; }
  void SetCurrentEffectVolume(int volume);

  EFontSize GetCurrentFontSize();
  static constexpr EFontSize GetDefaultFontSize() { return EFontSize::FONT_SIZE_M; }
  void SetCurrentFontSize(EFontSize size);

  EReadingSpeed GetCurrentReadingSpeed();
  static constexpr EReadingSpeed GetDefaultReadingSpeed() { return EReadingSpeed::READING_SPEED_SLOWER; }
  void SetCurrentReadingSpeed(EReadingSpeed speed);

  ESkipTexts GetCurrentSkipTexts();
  static constexpr ESkipTexts GetDefaultSkipTexts() { return ESkipTexts::OFF; }
  void SetCurrentSkipTexts(ESkipTexts skip_texts);

  EDifficulty GetCurrentDifficulty();
  static constexpr EDifficulty GetDefaultDifficulty() { return EDifficulty::EASY; }
  void SetCurrentDifficulty(EDifficulty difficulty);

  // Always the pad on a console; by default the pad whenever one is connected.
  EOperateMode GetCurrentOperateMode();
  static EOperateMode GetDefaultOperateMode();
  void SetCurrentOperateMode(EOperateMode operatemode);

  OptionsSave GetCurrentOptionsClone();
  OptionsSave GetDefaultOptionsClone();
  // Takes over each option that differs; answers whether any did.
  bool UpdateOptionsSaveFrom(const OptionsSave& os);

  // Installs a whole record and applies it.
  void SetOptionsSave(std::shared_ptr<OptionsSave> os);
  // The record, created if there is none yet. What is written to it directly is neither applied nor marked.
  OptionsSave& Options();

  std::shared_ptr<OptionsSave> options_save_;

 private:
  bool IsCurrentLanguage(std::string_view tag_string);
  void StoreVolume(int& stored, bool& is_set, int volume);
  template <class Option>
  void Store(Option& stored, Option value);
  void PushDown() const;
};
