// Builds nodes from XML documents. The format is described in docs/scenes.md.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/scene/Node.h"

namespace engine {

// Lets scene files use <type .../>.
void RegisterComponent(std::string type, Component& (*add)(Node&));
template <class T>
void RegisterComponent(std::string type) {
  RegisterComponent(std::move(type), [](Node& node) -> Component& { return node.Add<T>(); });
}

// Answers the XML text of a document by its name, such as "main" or "widgets/BackButton". The document "theme", if
// there is one, gives the palette and the styles.
using SceneDocuments = std::function<std::optional<std::string>(std::string_view name)>;
void SetSceneDocuments(SceneDocuments documents);

// All of these throw a FatalError with file and line. The nodes are in no scene yet; `file` is for messages.
std::unique_ptr<Node> BuildNode(std::string_view file, std::string_view xml);
std::unique_ptr<Node> BuildDocument(std::string_view name);
// Adds the nodes of a <Scene> document to `parent`. All are there before any of their components is created.
void LoadScene(std::string_view name, Node& parent);

// A subtree kept in a bundle, to be cloned: parent.Instantiate(scene_template.Root()).
class SceneTemplate : public Asset {
 public:
  SceneTemplate(std::string file, std::string xml) : file_(std::move(file)), xml_(std::move(xml)) {}

  // Built on first use, on the main thread.
  Node& Root();

 private:
  std::string file_;
  std::string xml_;
  std::unique_ptr<Node> root_;
};

}  // namespace engine
