// The fixture story's JSON in memory, for tests that need a story but no bundles: `data.Init(StoryFiles())`.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

class StoryFiles {
 public:
  StoryFiles();

  StoryFiles& Set(const std::string& asset, std::string text);
  StoryFiles& Remove(const std::string& asset);
  // A JSON merge patch: objects are joined, null removes a key and anything else replaces it.
  StoryFiles& Patch(const std::string& asset, std::string_view patch);

  const std::map<std::string, std::string, std::less<>>& Assets() const { return assets_; }
  std::optional<std::string> operator()(std::string_view bundle, std::string_view asset) const;

 private:
  std::map<std::string, std::string, std::less<>> assets_;
};
