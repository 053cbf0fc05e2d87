// The ids by which screens are registered and asked for. They read as UIManager::STATE_PLAY and, in a screen, bare.
#pragma once

struct StateIds {
  static constexpr int STATE_SMALLEST = -4;  // No screen yet.
  static constexpr int STATE_OPENING = -3;
  static constexpr int STATE_LOGO = -2;
  static constexpr int STATE_PLAY = 0;
  static constexpr int STATE_MENULEVEL = 1;  // The map of letters.
  static constexpr int STATE_LETTER = 4;
  static constexpr int STATE_ALLENDINGS = 5;
  static constexpr int STATE_START = 6;  // The title.
  static constexpr int STATE_STORY = 7;
  static constexpr int STATE_OPTIONS = 8;
  static constexpr int STATE_ENDING = 10;
  static constexpr int STATE_LOADGAMEDATA = 11;
  static constexpr int STATE_DIFFICULTY = 12;
  static constexpr int STATE_VIDEOPLAYBACK = 13;
  static constexpr int STATE_FINAL = 15;
  static constexpr int STATE_ADJUSTSCREEN = 16;
  static constexpr int STATE_SDKLOGIN = 20;
  static constexpr int STATE_EXTRAS = 1000;
  static constexpr int STATE_MUSICS = 1100;
  static constexpr int STATE_ALBUM = 1300;
  static constexpr int STATE_EVENTS = 1400;
  static constexpr int STATE_DOCUMENTS = 1500;
  static constexpr int STATE_DOCUMENTS_ITEM = 1501;  // Reserved; it has no screen.
  static constexpr int STATE_PROFILES = 1600;
  static constexpr int STATE_PROFILE_CONTENTS = 1601;
  static constexpr int STATE_ACHIEVEMENTS = 1700;
  static constexpr int STATE_HELP = 1800;
};
