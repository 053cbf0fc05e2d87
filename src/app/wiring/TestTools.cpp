/*
 * Makes four test components known to the engine by name, each under a string equal to the name of
 * its type.
 */
#include "app/TestPlay.h"
#include "app/Wiring.h"
#include "engine/scene/SceneLoader.h"
#include "input/ControllerTests.h"

void WireTestTools(Wiring&) {
  engine::RegisterComponent<TestDualShock4OnWindows>("TestDualShock4OnWindows");
  engine::RegisterComponent<TestPlayStation4>("TestPlayStation4");
  engine::RegisterComponent<TestPlayStationVita>("TestPlayStationVita");
  engine::RegisterComponent<TestPlay>("TestPlay");
}
