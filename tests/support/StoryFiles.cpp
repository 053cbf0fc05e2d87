/*
 * Keeps JSON texts by asset name, filled from the fixture folder and its subfolders, and answers
 * lookups through the call operator. The changing methods return the object, so a test can chain
 * them.
 */
#include "support/StoryFiles.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"

// The fixture takes its icons and buttons from the game's content.
StoryFiles::StoryFiles() : assets_{{"ICONS", "{}"}, {"BUTTONMAPPING", "{}"}} {
  for (const auto& file : std::filesystem::recursive_directory_iterator(FIXTURE_STORY_FOLDER)) {
    // The key is the bare file name, without folder or extension.
    if (file.path().extension() == ".json") Set(file.path().stem(), engine::ReadFile(file.path()).value());
  }
}

StoryFiles& StoryFiles::Set(const std::string& asset, std::string text) {
  assets_[asset] = std::move(text);
  return *this;
}

StoryFiles& StoryFiles::Remove(const std::string& asset) {
  assets_.erase(asset);
  return *this;
}

StoryFiles& StoryFiles::Patch(const std::string& asset, std::string_view patch) {
  // Throws if the asset is absent; the ordered type keeps the keys in their written order.
  auto document = nlohmann::ordered_json::parse(assets_.at(asset));
  document.merge_patch(nlohmann::ordered_json::parse(patch));
  return Set(asset, document.dump());
}

std::optional<std::string> StoryFiles::operator()(std::string_view, std::string_view asset) const {
  const auto found = assets_.find(asset);
  return found == assets_.end() ? std::nullopt : std::optional(found->second);
}
