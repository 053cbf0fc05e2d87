// The entry point of every test program: no display and no sound card are needed.
#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
