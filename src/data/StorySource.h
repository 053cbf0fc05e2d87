// Where the story's JSON comes from, and what is thrown when it cannot be used.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

// Answers the text of an asset, or nothing when there is no such asset.
using StorySource = std::function<std::optional<std::string>(std::string_view bundle, std::string_view asset)>;

// Reads the game's bundles.
StorySource BundleStorySource();

// what() names the asset, the place in it and what was expected there.
class StoryDataError : public engine::FatalError {
 public:
  using FatalError::FatalError;
};
