// Feeds libFuzzer's inputs to each reader of outside data. scripts/fuzz names the target in FUZZ_TARGET, and in
// FUZZ_CORPUS the folder to put good inputs in for a start.
#include <cstdlib>
#include <filesystem>

#include "data/DataManager.h"
#include "engine/assets/Archive.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/font/Font.h"
#include "engine/platform/Os.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Text.h"
#include "markup/BlockFilter.h"
#include "markup/LetterParser.h"
#include "save/SampleGame.h"
#include "save/SaveData.h"
#include "save/format/SaveCodec.h"
#include "services/AssetBundleManager.h"
#include "support/StoryFiles.h"
#include "support/TempFolder.h"
#include "text/BuiltContent.h"
#include "text/LocalizationData.h"
#include "text/POReader.h"
#include "text/ProcessedRichText.h"

using namespace engine;
using Seeds = std::vector<std::string>;

namespace {

// What the readers expect to find running.
struct World {
  // The order counts: the story reads its files and the save starts a new game before the save is
  // handed to the story as its progress. The default font is there for the label, which the rich
  // text target lays out.
  World() {
    story.Init(files);
    LiveSave().StartNewGame();
    story.SetProgress(&LiveSave(), &LiveSave());
    Font::SetDefault(Resources::Load<Font>("fonts/default"));
    label.GetNode().SetSize({300, 100});
  }

  Scene scene;
  BuiltContent content{"fixtures/story"};
  // A reference into `scene`, which therefore has to stay declared above it.
  Text& label = scene.Root().AddChild("Label").Add<Text>();
  StoryFiles files;
  DataManager story;
  TempFolder folder;
};

// Built at the first call and never destroyed, so no destructor runs at exit. All inputs share it,
// and what one leaves in the label or the folder is still there for the next.
World& TheWorld() {
  static World& world = *new World;
  return world;
}

void FuzzSave(std::string_view input) {
  const std::span bytes(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  // Kept outside the try, so that saving and reading again happens outside it too. A FormatError
  // there is not a refused input but a failure, and it ends the run.
  std::optional<GameData> game;
  try {
    game = DecodeGameData(bytes);
  } catch (const save_format::FormatError&) {
  }
  // Whatever loads can be saved again.
  if (game) DecodeGameData(EncodeSave(*game));
  try {
    DecodeSystemData(bytes);
  } catch (const save_format::FormatError&) {
  }
}

// The inner braces make one string of the bytes, the outer ones a list with that single seed.
Seeds SaveSeeds() {
  const auto bytes = EncodeSave(SampleGame(2, 2, 8));
  return {{bytes.begin(), bytes.end()}};
}

void FuzzBundle(std::string_view input) {
  // Archive opens a path and not memory, so each input is written over the same file first.
  const std::string path = TheWorld().folder.Path() + "/fuzzed";
  const auto archive = WriteFile(path, input) ? Archive::Open(path, 0) : nullptr;
  if (!archive) return;
  Bundle bundle(archive);
  for (const ArchiveEntry& entry : archive->StartingWith("")) {
    // Every entry is loaded as each of the eight types, whatever it really holds, so each reader
    // also meets bytes meant for another.
    for (const std::type_info* type : {&typeid(TextAsset), &typeid(BundleManifest), &typeid(TrimTable), &typeid(Sprite),
                                       &typeid(Material), &typeid(Font), &typeid(AudioClip), &typeid(SkeletonData)}) {
      bundle.LoadWithSubAssets(entry.name, *type);
    }
  }
}

Seeds BundleSeeds() {
  constexpr size_t LARGEST = 60'000;
  Seeds seeds;
  for (const auto& file : std::filesystem::directory_iterator(Os::AssetsFolder() + "/AssetBundles")) {
    // A bundle's archive begins at an offset worked out from its file name. The seed is cut there
    // because FuzzBundle opens its file at offset 0.
    const auto offset = AssetBundles::AssetBundleManager::OffsetFromFilename(file.path().filename().string());
    if (file.file_size() < LARGEST) seeds.push_back(ReadFile(file.path())->substr(offset));
  }
  return seeds;
}

void FuzzStrings(std::string_view input) {
  LocalizationData strings;
  const LanguageTag english("eng-Latn-US");
  // Twice, since a language's first table is kept as it is and later ones are merged into it.
  for (int time = 0; time < 2; ++time) {
    // A refused table ends only this reading; the lookup below runs regardless and has to cope
    // with a language that got no entries.
    try {
      strings.AddEntries(english, input);
    } catch (const POError&) {
    }
  }
  strings.Localize(english, "A", "B", "c", false);
}

Seeds StringSeeds() {
  // The context .A.B.c is the very entry FuzzStrings looks up, so this seed starts out on the path
  // where a text is found. It also has a note, a header, a continued string and three kinds of
  // escape.
  return {"# note\nmsgid \"\"\nmsgstr \"\"\n\nmsgctxt \".A.B.c\"\nmsgid \"x\"\nmsgstr \"one\\n\"\n\"two \\\"\\x41\"\n"};
}

void FuzzCondition(std::string_view input) {
  const Arrangement blocks{{{"L1", "L3", "L2_1", "R2", "L4"}, {"R1", "R3"}, {}}};
  const Condition condition(input);
  condition.Judge(TheWorld().story);
  // Judged above without a place, and here once for each side of an arrangement whose listed sides
  // hold five, two and no blocks.
  for (int side = 0; side < MAX_SIDES_PER_LEVEL; ++side) condition.Judge(TheWorld().story, side, blocks);
}

// Every text of the story's files, among which are its conditions.
Seeds ConditionSeeds() {
  Seeds seeds;
  for (const auto& [name, json] : TheWorld().files.Assets()) {
    // Splitting at every quote yields the strings of the JSON and the pieces between them.
    // Whatever has an opening parenthesis is kept, so seeds that are not conditions get in too.
    for (const std::string_view piece : Split(json, '"')) {
      if (Contains(piece, "(")) seeds.emplace_back(piece);
    }
  }
  return seeds;
}

void FuzzMarkup(std::string_view input) {
  FilterSymbolsForBlock(input, "<color=#ff0000ff>");
  for (const bool performed : {false, true}) {
    auto lines = Utility::ParseLetterContent(input, {performed, performed, performed, performed}, "0047_L10");
    Utility::CheckPreFF(lines);
  }
}

Seeds MarkupSeeds() {
  return {"[mu:pia;t=1][size:1.2]Dear [dic:K]so[se:bell]-and-so[/dic],[p] [cr]red[/cr][br][ff][em:2]x[/em][delay:0.5]",
          "[cg:a;preset=1][pic0:b;p=9,5][shake:preset=2][blur:v=1][icon:ABR][img:c;width=4;height=3][speed:2][sff]",
          "[condition:READ(0001)]a[/condition][endingis:S1;level=0003]b[/endingis][flagis:x;key=K]c[/flagis][ac]"};
}

void FuzzRichText(std::string_view input) {
  ProcessedRichText text{std::string(input)};
  text.WrapUsingCjkvForText(TheWorld().label);
  text.WrapForText(TheWorld().label);
  // Cuts before, inside and past the text: with 10 elements these are 0, 5 and 11.
  for (const int shown : {0, text.ProcessedLengthInElements() / 2, text.ProcessedLengthInElements() + 1}) {
    text.GetSubstringForTextEffectOneByOne(shown, false);
    // The shortened text goes through the label's layout as well, since a cut in the wrong place
    // could leave a tag half open.
    TheWorld().label.SetText(text.GetSubstringForTextEffectFade(shown, 0.5f, WHITE));
    TheWorld().label.Layout();
  }
}

Seeds RichTextSeeds() {
  return {
      "<b>Tide</b> <color=#eb1717ff>ta<i>bl</i>e\u0301s</color>\n<size=40>「潮が引く。」</size>"
      "<quad size=34 x=0 y=0 width=1 height=1 /><material=1>прилив</material>"};
}

// The first line names the asset that the rest replaces.
void FuzzStory(std::string_view input) {
  const size_t line_end = input.find('\n');
  if (line_end == input.npos) return;
  // A story of its own, so a damaged asset never reaches the shared one.
  DataManager story;
  try {
    story.Init([&](std::string_view bundle, std::string_view asset) {
      // Only the named asset is replaced. The line break stays at the head of the replacement,
      // where JSON takes it for white space.
      return asset == input.substr(0, line_end) ? std::string(input.substr(line_end)) : TheWorld().files(bundle, asset);
    });
  } catch (const StoryDataError&) {
    return;
  }
  story.SetProgress(&LiveSave(), &LiveSave());
  for (const std::string& level : story.GetLevelIDs()) {
    for (int side = 0; side < story.GetRowCount(level); ++side) story.CheckBlockEnabled(level, side);
  }
}

Seeds StorySeeds() {
  Seeds seeds;
  for (const auto& [name, json] : TheWorld().files.Assets()) seeds.push_back(name + '\n' + json);
  return seeds;
}

// Plain function pointers, which let the table be constexpr.
struct Target {
  std::string_view name;
  void (*read)(std::string_view input);
  Seeds (*seeds)();
};

constexpr Target TARGETS[] = {
    {"save", FuzzSave, SaveSeeds},         {"bundle", FuzzBundle, BundleSeeds},
    {"strings", FuzzStrings, StringSeeds}, {"condition", FuzzCondition, ConditionSeeds},
    {"markup", FuzzMarkup, MarkupSeeds},   {"rich-text", FuzzRichText, RichTextSeeds},
    {"story", FuzzStory, StorySeeds},
};

// Set once by LLVMFuzzerInitialize, which libFuzzer calls before the first input.
const Target* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("FUZZ_TARGET");
  const char* corpus = std::getenv("FUZZ_CORPUS");
  // An unset variable is looked up as an empty name, which matches no target and so ends in the
  // exception below.
  target = std::ranges::find(TARGETS, name ? name : "", &Target::name);
  if (target == std::end(TARGETS)) throw std::invalid_argument("FUZZ_TARGET names no target; see scripts/fuzz");

  // Built now, so that its time and memory do not count towards the first input.
  TheWorld();
  int number = 0;
  // Without a corpus folder the list is empty and nothing is written. Numbers start at 1, and a
  // later run writes over the same names.
  for (const std::string& seed : corpus ? target->seeds() : Seeds{}) {
    if (!WriteFile(fmt::format("{}/seed-{}", corpus, ++number), seed)) throw std::runtime_error("Cannot write a seed");
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exception that the target does not catch leaves through here and counts as a crash.
  target->read({reinterpret_cast<const char*>(data), size});
  return 0;
}
