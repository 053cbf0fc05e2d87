/*
 * Reads the encoded card on another thread from construction on, and decodes it only when Share
 * asks for it. Share then paints a black frame and the screenshot on that copy, writes it as a
 * JPEG, adds it to the gallery and offers it. A step that fails is logged and ends the share
 * there.
 */
#include "shell/ScreenShare.h"

#include <fmt/chrono.h>

#include <cmath>

#include "dialog/MessageManager.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Display.h"
#include "engine/platform/Os.h"
#include "engine/ui/Camera.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"

using namespace engine;

namespace {

constexpr ScreenShare::Placement AREA{92, 530, 1916, 1077};
constexpr int FRAME_WIDTH = 2;
constexpr std::string_view SUBJECT = "TESK";

// std::async keeps its own copy of the path, so the temporary string may end with this call.
std::shared_future<std::optional<std::string>> StartReading(const std::string& file_name) {
  return std::async(std::launch::async, ReadFile, Utility::GetStreamingAssetsPath4WWW() + "/Data/" + file_name);
}

std::string SharedFilePath() {
  const auto now = fmt::localtime(std::chrono::system_clock::to_time_t(Time::UtcNow()));
  return fmt::format("{}/share_{:%I-%M-%S_%d-%m-%y}.jpg", Os::UserFolder(), now);
}

}  // namespace

std::string ScreenShare::GetScreenshareFilename() {
  // With no save loaded yet, the name falls through to the English card.
  SaveData* save = DataSaver::data_instance_.get();
  if (save && (save->IsCurrentLanguageCHN() || save->IsCurrentLanguageCHT())) return "screenshare.png";
  return save && save->IsCurrentLanguageJPN() ? "screenshare_jp.png" : "screenshare_en.png";
}

// Fits the view's shape into AREA and centres it. A view of 1024 by 768 is narrower than AREA, so
// it keeps the height of 1077, gets a width of 1436 and starts at x 92 + 240 = 332. A view twice
// as wide as high keeps the width and becomes 958 high, at y 530 + 59 = 589.
ScreenShare::Placement ScreenShare::PlacementFor(PictureSize view) {
  const double aspect = static_cast<double>(view.width) / view.height;
  const bool narrow = aspect < static_cast<double>(AREA.width) / AREA.height;
  const int width = narrow ? static_cast<int>(std::nearbyint(aspect * AREA.height)) : AREA.width;
  const int height = narrow ? AREA.height : static_cast<int>(std::nearbyint(AREA.width / aspect));
  return {AREA.x + (AREA.width - width) / 2, AREA.y + (AREA.height - height) / 2, width, height};
}

ScreenShare::ScreenShare()
    : ScreenshareFilename(GetScreenshareFilename()), ScreenshareTemplateTex(StartReading(ScreenshareFilename)) {}

bool ScreenShare::IsDone() const {
  // On the fake clock, start-up must take the same number of frames every time.
  return Time::IsFake() || ScreenshareTemplateTex.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Each share draws on a fresh copy of the card. Drawn on the one kept card, a narrower view (after the window was
// resized, say) would leave beside it the edges of the wider one shared before: an old picture in the new one.
std::optional<Picture> ScreenShare::LoadCard() {
  // The language may have changed since the last read began, so the name is compared at each
  // share.
  if (const std::string wanted = GetScreenshareFilename(); wanted != ScreenshareFilename) {
    ScreenshareFilename = wanted;
    ScreenshareTemplateTex = StartReading(wanted);
  }
  // Waits here if the read is still running. A shared future can be asked again, so the encoded
  // bytes remain for the next share.
  auto card = ScreenshareTemplateTex.get() ? Picture::Decode(*ScreenshareTemplateTex.get()) : std::nullopt;
  // AREA and its frame need a card of at least 2010 by 1609 pixels.
  if (card && card->Width() >= AREA.x + AREA.width + FRAME_WIDTH &&
      card->Height() >= AREA.y + AREA.height + FRAME_WIDTH) {
    return card;
  }
  LogError("OnScreenShare: the template {} is missing or too small", ScreenshareFilename);
  return std::nullopt;
}

void ScreenShare::Share() {
  auto card = LoadCard();
  if (!card) return;

  const auto [x, y, width, height] = PlacementFor({Display::Width(), Display::Height()});
  // Placement counts from the bottom, the drawing from the top: on a card 1700 high, a picture at
  // y 530 and 1077 high starts at row 93.
  const int top = card->Height() - y - height;
  // Filled before the screenshot is pasted, which then covers all but a border of FRAME_WIDTH.
  card->Fill(x - FRAME_WIDTH, top - FRAME_WIDTH, width + 2 * FRAME_WIDTH, height + 2 * FRAME_WIDTH, BLACK_PIXEL);
  card->Blit(Photograph({width, height}), x, top);

  const std::string path = SharedFilePath();
  const std::string jpeg = card->EncodeJpeg();
  if (jpeg.empty() || !WriteFile(path, jpeg)) return LogError("OnScreenShare: cannot write {}", path);
  if (Os::AddToGallery(path)) {
    Os::Share(path, SUBJECT);
  } else {
    LogError("AddToGallery Failed");
    Messages().AddMessage(MessageType::Normal, "AddToGallery Failed");
  }
}
