// The entry point of every test program: no display and no sound card are needed.
#include <gmock/gmock.h>

#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
// A graphics driver that has been unloaded leaves leak reports with no names to suppress them by.
extern "C" int dlclose(void*) { return 0; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
