// The title: a column of bookmarks for mouse and touch or a framed menu for the pad, the logo in the player's
// language, a quote drifting across the page, and a row of share buttons.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "shell/StateBase.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Skeleton;
class Text;
}  // namespace engine

class ButtonBookmarkAnimation;
class HeldDirections;
class PadHandler;
class TitleMarquee;
struct HeldStep;

class StateStart : public StateBase {
 public:
  static constexpr int ID = STATE_START;
  static constexpr int SHARE_BUTTON_COUNT = 5;
  static constexpr float MOBILE_START_BUTTON_OFFSET_X = 143;
  static constexpr float START_FRAME_OFFX = -35;
  static constexpr float START_FRAME_OFFY = 0;
  static constexpr std::string_view BUNDLE = "ui-start.bundle";
  // Canvas clicks under pad controls before the title offers to switch to the mouse.
  static constexpr int MOUSE_CLICKS_BEFORE_ASKING = 3;

  // The main menu's entries, by identity.
  enum class Entry { Start, Load, Extras, Options, Exit };
  // Positions on the row made of the main menu followed by the share buttons.
  enum Share { MAIN_MENU = 0, FACEBOOK = 1, WECHAT = 2, WEIBO = 3, TWITTER = 4, SHOPPING = 5 };

  // The share post's text, the trailer's page on one video site (0) or the other (1), and its pictures: the cover
  // first, then up to two unlocked album pictures that have a share picture.
  static std::string GetShareTitle();
  static std::string GetShareURL(int type);
  static std::vector<std::string> GetSharePic();
  // The microblog's share page with every value escaped.
  static std::string WeiboShareAddress();

  explicit StateStart(std::string canvas_name);
  ~StateStart() override;

  void Init() override;
  void EnterState() override;
  float LeaveState() override;
  void LeftState() override;
  void Update() override;
  bool OnCanvasClick() override;
  void OnPadLost() override;

  void OnStartClick();
  void StartGame();
  void OnLoadClick();
  void ResetLoadButton();
  void OnExtrasClick();
  void OnOptionsClick();
  void OnExitClick();
  void OnFacebookClick();
  void OnTwitterClick();
  void OnShoppingClick();
  void OnWeiboClick();
  void OnWeChatClick();
  void SwitchToMouseMode();

  void OnButtonPressedLeft();
  void OnButtonPressedRight();
  void OnButtonConfirm();
  void OnButtonCancel();

  // For tests and the gallery.
  const std::vector<Entry>& MenuEntries() const { return menu_entries_; }
  int SelectedEntry() const { return options_selected_ ? options_last_selected_index_ : -1; }
  int RowPosition() const { return options_vertical_selected_index_; }
  bool IsQrCodeShown() const;
  int ClickCount() const { return mouse_click_count_; }

 private:
  struct GeneralButton {
    engine::Ref<engine::Node> rect;
    engine::Ref<ButtonBookmarkAnimation> bba;
    engine::Ref<engine::Image> image;
  };

  void OnDirection(const HeldStep& step);
  void MoveCursorUp();
  void MoveCursorDown();
  void MoveCursorLeft();
  void MoveCursorRight();
  void BeforeCursorMove();
  void UpdateOptions(bool selected, int index, bool silence);
  void UpdateVerticalOptions(int index);
  void EnableStartFrame(bool on);
  void RunEntry(Entry entry);
  void RunShare(int position);
  void OpenLoadList();
  void LoadAutoSave();
  void FitFront();
  void ShowGeneralLayout();
  void ShowConsoleLayout();
  void ShowLogo(int title_music);
  void DisableLogo();
  void HideQrCode();
  void OpenSetting(std::string_view setting);
  // The buttons of the row that have somewhere to go, packed to its right end.
  void OfferShareButtons();
  bool IsShareOffered(int position) const;
  // The next offered position of the row from `position` in that direction, the main menu between its ends.
  int StepAlongRow(int position, int step) const;
  engine::Node& ConsoleEntry(Entry entry) const;
  engine::Image& ConsoleImage(Entry entry) const;

  std::unique_ptr<PadHandler> h_;
  std::unique_ptr<HeldDirections> held_;
  std::unique_ptr<TitleMarquee> marquee_;
  engine::Ref<engine::Node> img_wechat_qrcode_;
  std::array<engine::Ref<engine::Button>, SHARE_BUTTON_COUNT> share_buttons_;
  engine::Ref<engine::Skeleton> sp_logo_;
  engine::Ref<engine::Skeleton> sp_logo_cn_;
  engine::Ref<engine::Skeleton> sp_logo_jp_;
  engine::Ref<engine::Skeleton> sp_logo_en_;
  engine::Ref<engine::Text> subtitle_;
  engine::Ref<engine::RawImage> img_front_;
  engine::Ref<engine::Node> gpc_root_;
  GeneralButton gpc_start_;
  GeneralButton gpc_load_;
  GeneralButton gpc_extras_;
  GeneralButton gpc_exit_;
  engine::Ref<engine::Node> cpc_root_;
  std::array<engine::Ref<engine::Image>, 5> cpc_entries_;
  std::vector<Entry> menu_entries_;
  engine::Ref<engine::Skeleton> sp_start_frame_;
  float start_frame_xoffset_ = 0;
  float start_frame_widthscale_ = 1;
  bool options_selected_ = false;
  int options_last_selected_index_ = -1;
  int options_vertical_selected_index_ = -1;
  int mouse_click_count_ = 0;
};
