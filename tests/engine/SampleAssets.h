// Where the content build puts tests/fixtures/engine.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Bundle.h"
#include "engine/core/Files.h"
#include "engine/platform/Os.h"

inline std::string SampleFolder() { return engine::Os::ProgramFolder() + "/fixtures/engine"; }
inline std::string SampleBundlePath(const std::string& file) { return SampleFolder() + "/AssetBundles/" + file; }

// Working the offset out from the name is the bundle manager's business; here it is enough to skip the zeros.
inline size_t FillerOf(const std::string& bytes) { return bytes.find_first_not_of('\0'); }

inline std::unique_ptr<engine::Bundle> OpenSampleBundle(const std::string& file = "sample.bundle") {
  return engine::Bundle::Open(SampleBundlePath(file), FillerOf(engine::ReadFile(SampleBundlePath(file)).value()));
}
