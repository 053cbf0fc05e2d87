/*
 * Runs the engine against SDL with real windows and injected input. The driver owns the running
 * app: a test queues mouse, touch, key or pad input, lets frames pass, then reads the input state
 * or the scene. Input edges such as a press last for one frame, so the number of frames between
 * the steps matters. The window tests do without the driver and point the user folder at a
 * temporary one.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/core/Files.h"
#include "engine/platform/Os.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "support/Driver.h"

using namespace engine;

namespace {

constexpr std::string_view ONE_BUTTON = R"(
  <Canvas name="Canvas"><Image name="Button" pos="300,200" size="200,100" color="#ff0000"><Button/></Image></Canvas>)";

TEST(Platform, AButtonIsClickedByMouseAndByTouchAtAnyWindowSize) {
  Driver driver({1280, 720});
  driver.App().GetScene().Root().Adopt(BuildNode("test.xml", ONE_BUTTON));
  int clicks = 0;
  Tracked owner;
  driver.Find<Button>("Button").clicked.Connect(owner, [&] { ++clicks; });
  driver.Frames();

  driver.Click("Button");
  driver.UseTouch();
  driver.Click("Button");
  // A touch far from the button, which must leave the count at two.
  driver.Click(Vec2{10, 10});
  EXPECT_EQ(clicks, 2);
}

TEST(Platform, AStillSceneIsNotDrawnAgain) {
  Driver driver({640, 360});
  driver.App().GetScene().Root().Adopt(BuildNode("test.xml", ONE_BUTTON));
  driver.Wait(1);
  // Draw returns whether it drew anything. The first call does, a second with nothing changed does
  // not, and moving the button makes it draw again.
  EXPECT_TRUE(driver.App().Draw());
  driver.Frames();
  EXPECT_FALSE(driver.App().Draw());
  // With a third of a pixel to the canvas unit, the button's centre lies at 320 + 300 / 3 = 420
  // across and 180 - 200 / 3 = 113 down.
  EXPECT_EQ(driver.Capture().At(420, 113), (Pixel{255, 0, 0, 255}));
  driver.Find("Button").SetAnchoredPosition({0, 0});
  EXPECT_TRUE(driver.App().Draw());
}

TEST(Platform, ATapWithinOneFrameIsSeenGoingDownAndComingUp) {
  Driver driver;
  // Both events are queued before a single frame runs. The release has to wait for the next frame,
  // or the press would be over before game code could see it.
  for (const Uint8 state : {SDL_PRESSED, SDL_RELEASED}) {
    SDL_Event event{};
    event.button = {.type = state ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .state = state};
    SDL_PushEvent(&event);
  }
  driver.Frames();
  EXPECT_TRUE(Input::MousePressed() && Input::MouseHeld());
  driver.Frames();
  EXPECT_TRUE(Input::MouseReleased() && !Input::MouseHeld());
}

TEST(Platform, AutoRepeatIsNotAPress) {
  Driver driver;
  driver.Hold(Key::Escape);
  EXPECT_TRUE(Input::KeyPressed(Key::Escape));
  // Escape is still down from the frame before; this frame brings nothing but the repeat, so held
  // stays true while pressed must lapse.
  SDL_Event event{};
  event.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .repeat = 1, .keysym = {SDL_SCANCODE_ESCAPE}};
  SDL_PushEvent(&event);
  driver.Frames();
  EXPECT_FALSE(Input::KeyPressed(Key::Escape));
  EXPECT_TRUE(Input::KeyHeld(Key::Escape));
}

TEST(Platform, EveryPadButtonArrivesAsItself) {
  Driver driver;
  driver.PlugPad();
  EXPECT_EQ(Gamepad::Name(), "Sony DualShock 4");
  for (int pressed = 0; pressed < PAD_BUTTON_COUNT; ++pressed) {
    driver.Hold(static_cast<PadButton>(pressed));
    // Looks at every button for each one pressed, so that a swapped or doubled mapping shows too.
    for (int seen = 0; seen < PAD_BUTTON_COUNT; ++seen) {
      EXPECT_EQ(Gamepad::Pressed(static_cast<PadButton>(seen)), seen == pressed) << pressed << " as " << seen;
    }
    // Let go before the next round, so that one button is down at a time.
    driver.Hold(static_cast<PadButton>(pressed), false);
  }
}

TEST(Platform, SticksRestAtExactlyZeroAndUnpluggingLetsGo) {
  Driver driver;
  driver.PlugPad(VirtualPad::Layout::Xbox);
  // A slight tilt falls in the dead zone and reads as exactly zero, yet full tilt must still reach
  // 1.
  driver.Tilt(PadAxis::LeftY, 0.1f);
  EXPECT_EQ(Gamepad::Axis(PadAxis::LeftY), 0);
  driver.Tilt(PadAxis::LeftY, 1);
  EXPECT_FLOAT_EQ(Gamepad::Axis(PadAxis::LeftY), 1);

  driver.UnplugPad();
  // The tilted stick also counts as a held direction button, so pulling the plug has to release it
  // like any other.
  EXPECT_TRUE(Gamepad::Released(PadButton::StickUp));
  EXPECT_EQ(Gamepad::Axis(PadAxis::LeftY), 0);
  EXPECT_EQ(Gamepad::Name(), "");
  driver.PlugPad(VirtualPad::Layout::Xbox);
  driver.Hold(PadButton::Start);
  EXPECT_TRUE(Gamepad::Held(PadButton::Start));
}

TEST(Platform, RumbleLastsItsTimeOrUntilStoppedAndEndsWithThePad) {
  Driver driver;
  Gamepad::Rumble(1, 1, 1);
  EXPECT_FALSE(Gamepad::IsRumbling());

  driver.PlugPad();
  Gamepad::Rumble(0.5f, 1, 0.5f);
  // At sixty frames a second, 20 frames are 0.33 s, short of the half second asked for, and 40 are
  // 0.67 s, past it.
  driver.Frames(20);
  EXPECT_TRUE(Gamepad::IsRumbling());
  driver.Frames(20);
  EXPECT_FALSE(Gamepad::IsRumbling());

  // Without a third argument the rumble goes on until it is stopped.
  Gamepad::Rumble(1, 0);
  driver.Frames(600);
  EXPECT_TRUE(Gamepad::IsRumbling());
  Gamepad::StopRumble();
  EXPECT_FALSE(Gamepad::IsRumbling());
  Gamepad::Rumble(0, 1);
  driver.UnplugPad();
  EXPECT_FALSE(Gamepad::IsRumbling());
}

TEST(Platform, TheChosenScreenModeIsRemembered) {
  TempFolder home;
  // Set before the window opens, so that the mode is kept in the temporary folder and not in the
  // user's own.
  setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  {
    // This window is gone before the next one opens, so the second can learn the size only from
    // what was stored.
    const Window window("Test");
    Display::SetMode({1024, 768}, false);
  }
  const Window window("Test");
  EXPECT_EQ(Display::Size(), Vec2(1024, 768));
}

TEST(Platform, AModeFileLongerThanAnyModeIsLeftUnread) {
  TempFolder home;
  setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  const std::string file = Os::UserFolder() + "/display.txt";
  ASSERT_TRUE(WriteFile(file, "1024 768 0\n"));
  {
    // Shows first that the file is in the right place and form; otherwise the refusal below would
    // prove nothing.
    const Window window("Test");
    EXPECT_EQ(Display::Size(), Vec2(1024, 768));
  }
  // A sparse file of a gigabyte would cost a gigabyte of memory were it read.
  ASSERT_EQ(truncate(file.c_str(), 1 << 30), 0);
  const Window window("Test");
  EXPECT_NE(Display::Size(), Vec2(1024, 768)) << "the first run's size, as for a file that is no mode";
}

TEST(Platform, OnlyWebAddressesAreOpened) {
  Driver driver;
  std::vector<std::string> opened;
  // Stands in for the system's opener. It records the target and, as a recorded address is not
  // empty, returns true.
  Os::SetOpener([&](const std::string& target) { return !opened.emplace_back(target).empty(); });
  for (const char* address : {"https://example.org/?a=1;b", "file:///etc/passwd", "--help", ""})
    Os::OpenAddress(address);
  EXPECT_THAT(opened, testing::ElementsAre("https://example.org/?a=1;b"));
  EXPECT_EQ(driver.log.Take("Not a web address"), 3);
}

}  // namespace
