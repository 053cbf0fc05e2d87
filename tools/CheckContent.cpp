// Fails the build for a scene, figure or material that the game could not load, and for a scene that names an asset,
// a string or a route that does not exist.
//   check-content SCENES_FOLDER
#include <filesystem>
#include <map>
#include <set>

#include "app/Wiring.h"
#include "engine/Application.h"
#include "engine/assets/Archive.h"
#include "engine/assets/AssetLink.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/font/Font.h"
#include "engine/platform/Os.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneElement.h"
#include "engine/scene/SceneLoader.h"
#include "engine/skeleton/SkeletonData.h"
#include "services/AssetBundleManager.h"
#include "text/Localize.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Attributes whose value is a route, but only on the element types that NamesSomething lists.
constexpr std::string_view ROUTE_ATTRIBUTES[] = {"click",      "enter", "exit",     "down",  "up",   "potential-drag",
                                                 "begin-drag", "drag",  "end-drag", "wheel", "moved"};

template <class T>
bool Exists(const std::string& address) {
  return AssetLink<T>::At(address).Get() != nullptr;
}

// Needs exactly three parts, file, sheet and key, as in UI.LEVELS.Key. TryLocalize does not fall
// back, so a string that only another language has counts as missing; one with an empty text
// counts as present.
bool IsString(const std::string& key) {
  const auto parts = Split(key, '.');
  return parts.size() == 3 && TryLocalize(LanguageTag("eng-Latn-US"), parts[0], parts[1], parts[2]);
}

// An empty value passes, as it names nothing. Asset attributes are checked on any element, a key
// only on a Caption and a route only on the three types that send them. Any other attribute
// passes, so a new kind of reference has to be added here to be checked.
bool NamesSomething(const SceneElement& element, const SceneElement::Attribute& attribute, const RouteTable& routes) {
  const auto& [name, value] = attribute;
  if (value.empty()) return true;
  if (name == "sprite") return Exists<Sprite>(value);
  if (name == "texture") return Exists<Texture>(value);
  if (name == "material") return Exists<Material>(value);
  if (name == "font") return Exists<Font>(value);
  if (name == "clip") return Exists<AudioClip>(value);
  if (name == "data") return Exists<SkeletonData>(value);
  if (name == "key" && element.type == "Caption") return IsString(value);
  const bool sends_routes = element.type == "Button" || element.type == "PointerEvents" || element.type == "ScrollView";
  return !sends_routes || !std::ranges::count(ROUTE_ATTRIBUTES, name) || routes.Has(value);
}

void CheckNames(const SceneElement& element, const RouteTable& routes) {
  for (const auto& attribute : element.attributes) {
    if (NamesSomething(element, attribute, routes)) continue;
    // Logs and goes on, so that one run reports every wrong name in the scene.
    LogError("{}: {}=\"{}\" names nothing that exists", element.place, attribute.name, attribute.value);
  }
  for (const SceneElement& child : element.children) CheckNames(child, routes);
}

void CollectUses(const SceneElement& element, std::set<std::string>& used) {
  if (const std::string* name = element.Find("document")) used.insert(*name);
  for (const SceneElement& child : element.children) CollectUses(child, used);
}

void CheckScenes(const fs::path& folder, const RouteTable& routes) {
  std::map<std::string, std::string> documents;
  // The theme is counted as used from the start, so it is never built as a scene of its own.
  std::set<std::string> used{"theme"};
  for (const auto& file : fs::recursive_directory_iterator(folder)) {
    if (file.path().extension() != ".xml") continue;
    // The name is the path below the folder without its extension, so menus/Main.xml becomes
    // menus/Main, the form that a document attribute must have to match it.
    const std::string name = file.path().lexically_relative(folder).replace_extension();
    documents[name] = ReadFile(file.path()).value_or("");
    CollectUses(SceneElement::Parse(name + ".xml", documents[name]), used);
  }
  // A document that another one uses is checked there, where its paths and parameters have a meaning.
  for (const auto& [name, xml] : documents) {
    if (used.contains(name)) continue;
    // The node is thrown away; building it is what brings out a scene that cannot be loaded. The
    // names are then checked on the expanded scene, so those inside used documents are covered
    // too.
    BuildNode(name + ".xml", xml);
    CheckNames(ExpandScene(SceneElement::Parse(name + ".xml", xml)), routes);
  }
}

// Each logs its own faults.
void LoadFiguresAndMaterials(const fs::path& file) {
  // The offset at which the archive starts depends on the file name alone, so a renamed bundle may
  // not open.
  const auto archive =
      Archive::Open(file, AssetBundles::AssetBundleManager::OffsetFromFilename(file.filename().string()));
  if (!archive) return;
  Bundle bundle(archive);
  for (const ArchiveEntry& entry : archive->StartingWith("")) {
    // The loaded objects are not kept, since loading is itself the check. Other kinds of entry are
    // passed over.
    if (entry.kind == EntryKind::Skeleton) bundle.Load<SkeletonData>(entry.name);
    if (entry.kind == EntryKind::Material) bundle.Load<Material>(entry.name);
  }
}

void CheckContent(const fs::path& scenes) {
  const Scene scene;
  RegisterEngineComponents();
  const Wiring wiring;
  // Component types and the source of nested documents must be in place before the first scene is
  // built.
  SetSceneDocuments(Resources::SceneDocument);
  AssetBundles::AssetBundleManager::Instance();
  CheckScenes(scenes, wiring.routes);

  LoadFiguresAndMaterials(Os::AssetsFolder() + "/resources.pack");
  for (const auto& file : fs::directory_iterator(Os::AssetsFolder() + "/AssetBundles")) LoadFiguresAndMaterials(file);
  AssetBundles::AssetBundleManager::DestroyInstance();
  UnloadAllAssets();
}

}  // namespace

int main(int argc, char** argv) {
  int errors = 0;
  // Counts every error logged while it lives, whether by this tool or by the engine, so a loader
  // that only logs still fails the build. It has to exist before the check starts; lower levels
  // are neither counted nor printed.
  const LogListener listener([&](LogLevel level, std::string_view message) {
    if (level != LogLevel::Error) return;
    ++errors;
    fmt::print(stderr, "{}\n", message);
  });
  try {
    if (argc != 2) throw FatalError("usage: check-content SCENES_FOLDER");
    CheckContent(argv[1]);
  } catch (const std::exception& error) {
    // Logging the exception sends it through the listener, so it is printed and counted like any
    // other error. It also ends the run, so later content is not checked.
    LogError("{}", error.what());
  }
  return errors == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
