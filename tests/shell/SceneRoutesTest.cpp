#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "app/Wiring.h"

namespace {

// The widgets that report to a route, and the attributes that name it.
struct RouteAttributes {
  std::string_view element;
  std::initializer_list<std::string_view> attributes;
};

const RouteAttributes ROUTED[] = {
    {"Button", {"click"}},
    {"ScrollView", {"moved"}},
    {"PointerEvents",
     {"enter", "exit", "down", "up", "click", "potential-drag", "begin-drag", "drag", "end-drag", "wheel"}},
    // A template's button takes the route that its user passes in.
    {"Use", {"click"}},
};

// A widget whose handler has no route reports into the void; the log says so only once it is pressed.
TEST(SceneRoutes, EveryHandlerThatAScenesWidgetNamesIsARoute) {
  const Wiring wiring;
  int named = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SCENE_FOLDER)) {
    if (entry.path().extension() != ".xml") continue;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(entry.path().c_str())) << entry.path();
    for (const auto& [element, attributes] : ROUTED) {
      for (const pugi::xpath_node& found : document.select_nodes(("//" + std::string(element)).c_str())) {
        for (const std::string_view attribute : attributes) {
          const std::string_view route = found.node().attribute(std::string(attribute).c_str()).value();
          // "{click}" is that parameter, inside the template.
          if (route.empty() || route.starts_with('{')) continue;
          ++named;
          EXPECT_TRUE(wiring.routes.Has(route))
              << entry.path().filename() << ": " << element << " " << attribute << "=\"" << route << "\"";
        }
      }
    }
  }
  EXPECT_GT(named, 100) << "the scenes were not found";
}

}  // namespace
