/*
 * Pictures the controller test page once for each of three names, passing the name in through the
 * command line and posing a plugged-in pad with three buttons held and a stick half tilted.
 */
#include "app/Launch.h"
#include "engine/platform/Os.h"
#include "gallery/Gallery.h"

namespace {

using engine::PadAxis;
using engine::PadButton;

TEST(ControllerTestGallery, EachPageWithAFewControlsHeld) {
  for (const char* name : {"desktop", "console", "handheld"}) {
    SCOPED_TRACE(name);
    Driver page(GallerySize());
    engine::Os::SetCommandLine({fmt::format("--controller-test={}", name)});
    page.PlugPad();
    Launch(page.App().GetScene());
    page.App().StartRenderer();
    for (const PadButton button : {PadButton::FaceDown, PadButton::DpadLeft, PadButton::LeftShoulder}) {
      page.Hold(button);
    }
    page.Tilt(PadAxis::LeftX, 0.5f);
    page.Frames(2);
    Shoot(page, fmt::format("controller-test-{}", name));
    // Cleared so that the option does not carry over to whatever launches next in this process.
    engine::Os::SetCommandLine({});
  }
}

}  // namespace
