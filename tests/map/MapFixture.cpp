/*
 * Starts the save system in a temporary home, with a fake clock and a fixed seed, and gives the
 * environment variable and the hooks back at the end.
 */
#include "map/MapFixture.h"

#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "save/DataSaver.h"
#include "save/SaveHooks.h"

namespace {

constexpr char HOME_VARIABLE[] = "XDG_DATA_HOME";

}  // namespace

MapFixture::MapFixture() {
  // Copied before setenv, which may invalidate the pointer getenv returned.
  if (const char* previous = std::getenv(HOME_VARIABLE)) previous_home_ = previous;
  setenv(HOME_VARIABLE, home.Path().c_str(), 1);
  engine::Time::UseFakeClock();
  engine::Random::Seed(1);
  data.Init(files);
  engine::Routine start = DataSaver::Initialize();
  while (start.Step()) {
  }
  data.SetProgress(&LiveSave(), &LiveSave());
}

MapFixture::~MapFixture() {
  DataSaver::DeInitialize();
  // The hooks outlive the fixture, so one left set would reach the next test.
  SaveHooks::Current() = {};
  previous_home_ ? setenv(HOME_VARIABLE, previous_home_->c_str(), 1) : unsetenv(HOME_VARIABLE);
}

void MapFixture::Patch(const std::string& asset, std::string_view patch) { data.Init(files.Patch(asset, patch)); }

void MapFixture::Unlock(std::initializer_list<const char*> level_ids) {
  for (const char* id : level_ids) LiveSave().SetLock(id, false);
}
