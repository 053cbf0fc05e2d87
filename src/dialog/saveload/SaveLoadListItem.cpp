/*
 * Turns what was read of one save slot into the colour, texts and picture of its row. Fill stores
 * the data and settles the status without touching a widget; RefreshCoroutine then draws from that
 * stored state. The wording comes from save_list_texts, which puts values into localized
 * templates. The shared icons go through ShowThumbnail and the slot's own bytes through
 * ShowPicture, and both keep picture_ in step with what the widget shows.
 */
#include "dialog/saveload/SaveLoadListItem.h"

#include <unicode/udat.h>

#include "dialog/SaveLoadListManager.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/Picture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "save/DataSaver.h"
#include "save/records/GameplaySave.h"
#include "services/utility/Widgets.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr Color COLOR_SAVE = Color::FromBytes(255, 0, 0);
constexpr Color COLOR_LOAD = Color::FromBytes(255, 255, 255);
constexpr Color COLOR_AUTOSAVE = Color::FromBytes(0, 255, 0);

constexpr int SECONDS_PER_HOUR = 3600;
constexpr int SECONDS_PER_MINUTE = 60;

std::string Common(std::string_view key) { return Localize("UI", "common", key); }

// Pads to two digits: 7 gives "07", while 123 stays "123".
std::string NumberOf(int slot) { return fmt::format("{:02}", slot); }

// The date in the current language's own words, in the form that its strings give.
std::string FormatDate(const SaveTime& time) {
  const std::u16string pattern = ToUtf16(Common("DATE_AND_TIME"));
  const std::string locale = TryLocalize("UI", "common", "CULTURE_INFO").value_or("");
  // The ticks are a local reading already, so a formatter on UTC prints them as they are.
  const std::u16string zone = u"UTC";
  // ICU functions return at once when the status they are handed is already a failure, so it has
  // to start as U_ZERO_ERROR.
  UErrorCode status = U_ZERO_ERROR;
  // UDAT_PATTERN in both style places makes ICU use the pattern argument instead of a predefined
  // style.
  UDateFormat* format =
      udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.c_str(), zone.data(), static_cast<int32_t>(zone.size()),
                pattern.data(), static_cast<int32_t>(pattern.size()), &status);
  // A first guess at the length. When it is too short, ICU still answers with the full length it
  // needs.
  std::u16string text(64, u'\0');
  int32_t length = 0;
  if (U_SUCCESS(status)) {
    const auto date = static_cast<UDate>(time.UnixMilliseconds());
    length = udat_format(format, date, text.data(), static_cast<int32_t>(text.size()), nullptr, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      // The overflow counts as a failure, so without this reset the second call would do nothing.
      // For a date of 70 units the first call answers 70, the buffer grows to 70 and the second
      // call fills it.
      status = U_ZERO_ERROR;
      text.resize(length);
      udat_format(format, date, text.data(), length, nullptr, &status);
    }
  }
  // Closed before the status is judged, so that the early return below does not leak the
  // formatter.
  udat_close(format);
  if (U_FAILURE(status)) {
    LogError("SaveLoadListItem: no date in the form \"{}\": {}", Common("DATE_AND_TIME"), u_errorName(status));
    return time.ToString();
  }
  // Cuts off the unused part of the buffer: a date of 16 units would otherwise carry 48 null
  // characters into the text.
  text.resize(std::min<size_t>(length, text.size()));
  return ToUtf8(text);
}

}  // namespace

namespace save_list_texts {

std::string SlotName(int slot) {
  if (slot == AUTO_SAVE_SLOT) return Common("SAVELOADLIST_AUTOSLOT_NAME");
  return ReplaceAll(Common("SAVELOADLIST_SLOT_NAME"), "[[[slot]]]", NumberOf(slot));
}

std::string SlotShortName(int slot) {
  if (slot == AUTO_SAVE_SLOT) return Common("SAVELOADLIST_AUTOSLOT_NAME");
  return ReplaceAll(Common("SAVELOADLIST_SLOT_SHORT_NAME"), "[[[slot]]]", NumberOf(slot));
}

// The autosave slot puts its whole name into the placeholder, a numbered slot just its two digits.
std::string DamagedName(int slot) {
  return ReplaceAll(Common("SAVELOADLIST_DAMAGED"), "[[[slot]]]",
                    slot == AUTO_SAVE_SLOT ? SlotName(slot) : NumberOf(slot));
}

// The hours are not wrapped into days and may outgrow two digits: 360000 seconds give "100:00:00".
// An ending that is neither good nor bad adds no mark.
std::string PlaySeconds(int play_seconds, int ending) {
  const std::string clock =
      fmt::format("{:02}:{:02}:{:02}", play_seconds / SECONDS_PER_HOUR,
                  play_seconds % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, play_seconds % SECONDS_PER_MINUTE);
  std::string line = ReplaceAll(Common("SAVELOADLIST_PLAY_SECONDS"), "[[[play_seconds]]]", clock);
  if (ending == ENDING_GOOD) line += " ★";
  if (ending == ENDING_BAD) line += " ☆";
  return line;
}

std::string SavedTime(int slot, const SaveTime& saved_time) {
  std::string line = Common("SAVELOADLIST_DATE_AND_TIME");
  line = ReplaceAll(line, "[[[slot_name]]]", SlotName(slot));
  line = ReplaceAll(line, "[[[slot_short_name]]]", SlotShortName(slot));
  // The date goes in last, so its text is not searched for the other placeholders.
  return ReplaceAll(line, "[[[date_and_time]]]", FormatDate(saved_time));
}

}  // namespace save_list_texts

// Keeps a reference to the icons, so the caller's SaveListIcons must outlive the item. The two
// LocalizedText members are found through the text widgets, which must therefore stay declared
// before them.
SaveLoadListItem::SaveLoadListItem(engine::Node& item, int slot, const SaveListIcons& icons)
    : item_(&item),
      ThisImage(&item.Require<Image>()),
      ImageThumbnail(&item.Require<RawImage>("Thumbnail")),
      TextSlot(&item.Require<Text>("Lines/TextSlot")),
      TextSavedTime(&item.Require<Text>("Lines/TextSavedTime")),
      TextPlaySeconds(&item.Require<Text>("Lines/TextPlaySeconds")),
      LtSavedTime(TextSavedTime->GetNode().Get<LocalizedText>()),
      LtPlaySeconds(TextPlaySeconds->GetNode().Get<LocalizedText>()),
      ImgSelected(&item.Require("SelectedFrame")),
      icons_(icons),
      slot_(slot),
      ItemMode(SaveLoadListItemMode::None) {}

// Defined here because destroying picture_ needs the complete Texture type, which the header only
// declares.
SaveLoadListItem::~SaveLoadListItem() = default;

// A slot that holds a game is Normal even if it is also marked damaged. For the others play time
// and ending are zeroed, while the saved time stays as it was read.
void SaveLoadListItem::Fill(SaveLoadListItemMode mode, SlotInfo info) {
  ItemMode = mode;
  status_ = info.HoldsGame() ? SaveListItemStatus::Normal
            : info.damaged   ? SaveListItemStatus::Damaged
                             : SaveListItemStatus::Empty;
  if (status_ != SaveListItemStatus::Normal) info.play_seconds = info.ending = 0;
  info_ = std::move(info);
}

Routine SaveLoadListItem::RefreshCoroutine() {
  // The fields are read after this wait, so a Fill made in the meantime is the one that gets
  // shown.
  co_await NextFrame{};
  const bool auto_slot = slot_ == AUTO_SAVE_SLOT;
  // The mode is tested before the slot: while saving, the autosave slot is red too.
  Utility::SetImageColor(*ThisImage, ItemMode == SaveLoadListItemMode::Save ? COLOR_SAVE
                                     : auto_slot                            ? COLOR_AUTOSAVE
                                                                            : COLOR_LOAD);
  TextSlot->SetText(Name());
  if (status_ != SaveListItemStatus::Normal) {
    TextSavedTime->SetText(status_ == SaveListItemStatus::Damaged ? save_list_texts::DamagedName(slot_) : ShortName());
    TextPlaySeconds->SetText("");
    ShowThumbnail(icons_.EmptySaveDataIcon);
  } else {
    TextSavedTime->SetText(save_list_texts::SavedTime(slot_, info_.saved_time));
    TextPlaySeconds->SetText(save_list_texts::PlaySeconds(info_.play_seconds, info_.ending));
    // The order decides which picture wins. The autosave slot gets its icon even if it has a
    // thumbnail, an ending's icon comes before the slot's own picture, and the file is read only
    // when no thumbnail came with the info.
    if (auto_slot) {
      ShowThumbnail(icons_.SaveDataIcon);
    } else if (info_.thumbnail_mode == SaveThumbnailMode::CommonEnding) {
      ShowThumbnail(icons_.CommonSaveDataIcon);
    } else if (info_.thumbnail_mode == SaveThumbnailMode::TrueEnding) {
      ShowThumbnail(icons_.TrueSaveDataIcon);
    } else if (info_.thumbnail) {
      ShowPicture(*info_.thumbnail);
    } else {
      // The name, date and play time are set by now, so a slow read holds back the picture and the
      // refresh below, not the texts.
      auto read = DataSaver::ReadThumbnailFile(slot_);
      co_await read;
      ShowPicture(read->Result());
    }
  }
  for (LocalizedText* settings : {LtSavedTime.Get(), LtPlaySeconds.Get()}) LocalizedText::SafeRefresh(settings);
}

// The widget is pointed at the icon before the old picture is destroyed, so that it is not left
// with a texture that is gone.
void SaveLoadListItem::ShowThumbnail(Texture* icon) {
  ImageThumbnail->SetTexture(icon);
  picture_.reset();
}

void SaveLoadListItem::ShowPicture(const std::vector<uint8_t>& png) {
  std::string bytes(png.begin(), png.end());
  // The game writes none larger, and a hostile one of thousands of pixels a side would cost the list seconds and
  // gigabytes to decode: its header says how large it is.
  const auto size = Picture::PeekSize(bytes);
  // If the size cannot be told, the bytes count as not too large, and decoding decides whether
  // they are a picture.
  const bool too_large =
      size && (size->width > SaveLoadListManager::final_width || size->height > SaveLoadListManager::final_height);
  if (too_large) {
    LogError("SaveLoadListItem: the thumbnail of slot {:02} is {} x {}, larger than any the game writes", slot_,
             size->width, size->height);
  }
  auto picture =
      too_large ? std::unique_ptr<Texture>() : Texture::FromEncoded(fmt::format("slot{:02}", slot_), std::move(bytes));
  // Empty bytes fall back to the icon without an error; an oversized picture has been logged
  // above.
  if (!picture && !too_large && !png.empty()) {
    LogError("SaveLoadListItem: the thumbnail of slot {:02} is not a picture", slot_);
  }
  // The new texture is set first, since the assignment below destroys the old one. Moving the
  // pointer leaves the texture at the same address, so the widget's copy stays good.
  ImageThumbnail->SetTexture(picture ? picture.get() : icons_.SaveDataIcon);
  picture_ = std::move(picture);
}

// Drops the decoded texture and the encoded bytes. A later refresh of a numbered slot without an
// ending's icon then reads the file again.
void SaveLoadListItem::Release() {
  ShowThumbnail(nullptr);
  info_.thumbnail.reset();
}

void SaveLoadListItem::SetSelected(bool selected_frame) { ImgSelected->SetActive(selected_frame); }

void SaveLoadListItem::Show(bool show) { item_->SetActive(show); }

bool SaveLoadListItem::IsShown() const { return item_->IsActiveInScene(); }

// A hidden item contains no point, wherever its rectangle lies.
bool SaveLoadListItem::Contains(Vec2 screen_point) const {
  return IsShown() && item_->WorldRect().Contains(screen_point);
}

std::string SaveLoadListItem::Name() const { return save_list_texts::SlotName(slot_); }

std::string SaveLoadListItem::ShortName() const { return save_list_texts::SlotShortName(slot_); }
