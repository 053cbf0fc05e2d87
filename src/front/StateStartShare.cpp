// The title's share row: the pages that its buttons open, and what a share post is made of.
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Os.h"
#include "engine/ui/Button.h"
#include "framework/GameConfig.h"
#include "front/StateStart.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "shell/Game.h"

using namespace engine;

namespace {

// The names of the build's settings that hold the addresses and the microblog's account.
constexpr std::string_view FACEBOOK_PAGE = "FACEBOOK_PAGE";
constexpr std::string_view TWITTER_PAGE = "TWITTER_PAGE";
constexpr std::string_view SHOP_PAGE = "SHOP_PAGE";
constexpr std::string_view WEIBO_HOST = "WEIBO_HOST";
constexpr std::string_view WEIBO_ACCOUNT_ID = "WEIBO_ACCOUNT_ID";
constexpr std::string_view WEIBO_APP_KEY = "WEIBO_APP_KEY";
constexpr std::string_view SHARE_TITLE = "SHARE_TITLE";
constexpr std::string_view TRAILER_PAGES[] = {"TRAILER_PAGE_0", "TRAILER_PAGE_1"};
constexpr std::string_view SHARE_COVER = "SHARE_COVER_PICTURE";

constexpr std::string_view WEIBO_PATH = "/share/share.php";
constexpr std::string_view WEIBO_QUERY = "type=button&searchPic=false&style=simple";

std::string Setting(std::string_view name) { return GameConfig::Instance().Setting(name); }

// Every byte but the unreserved ones becomes %XX, so the value cannot end the query or start another field.
std::string EscapeForQuery(std::string_view value) {
  std::string escaped;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += c;
    } else {
      escaped += fmt::format("%{:02X}", byte);
    }
  }
  return escaped;
}

void Open(std::string_view setting, const std::string& address) {
  if (address.empty()) return LogError("The title has no address for {}", setting);
  Os::OpenAddress(address);
}

}  // namespace

// A build without a page's address offers no button for it: one that only wrote to the log would seem broken. The
// QR picture needs none, and the microblog needs its host.
bool StateStart::IsShareOffered(int position) const {
  switch (position) {
    case FACEBOOK: return !Setting(FACEBOOK_PAGE).empty();
    case WECHAT: return true;
    case WEIBO: return !Setting(WEIBO_HOST).empty();
    case TWITTER: return !Setting(TWITTER_PAGE).empty();
    case SHOPPING: return !Setting(SHOP_PAGE).empty();
    default: return false;
  }
}

void StateStart::OfferShareButtons() {
  std::array<float, SHARE_BUTTON_COUNT> slots{};
  for (int i = 0; i < SHARE_BUTTON_COUNT; ++i) slots[i] = share_buttons_[i]->GetNode().AnchoredPosition().x;
  int slot = SHARE_BUTTON_COUNT;
  for (int i = SHARE_BUTTON_COUNT - 1; i >= 0; --i) {
    Node& button = share_buttons_[i]->GetNode();
    const bool offered = IsShareOffered(i + 1);
    button.SetActive(offered);
    if (!offered) continue;
    button.SetAnchoredPosition({slots[--slot], button.AnchoredPosition().y});
    if (i + 1 == WECHAT) {
      img_wechat_qrcode_->SetAnchoredPosition({slots[slot], img_wechat_qrcode_->AnchoredPosition().y});
    }
  }
}

std::string StateStart::GetShareTitle() { return Setting(SHARE_TITLE); }

std::string StateStart::GetShareURL(int type) {
  return type >= 0 && type < static_cast<int>(std::size(TRAILER_PAGES)) ? Setting(TRAILER_PAGES[type]) : "";
}

std::vector<std::string> StateStart::GetSharePic() {
  std::vector<std::string> shareable;
  for (const std::string& id : Data().GetImageItems()) {
    const ImageData* image = Data().GetImageItem(id);
    if (image && !image->Weibo.empty() && Save().CheckAlbumImageUnlocked(id)) shareable.push_back(image->Weibo);
  }
  std::vector<std::string> pictures = {Setting(SHARE_COVER)};
  if (shareable.size() == 1) pictures.push_back(shareable[0]);
  if (shareable.size() >= 2) {
    // Two different places in the list, so that equal pictures cannot keep the draw going.
    const int count = static_cast<int>(shareable.size());
    const int first = Random::Range(0, count);
    const int second = (first + Random::Range(1, count)) % count;
    pictures.push_back(shareable[first]);
    pictures.push_back(shareable[second]);
  }
  return pictures;
}

std::string StateStart::WeiboShareAddress() {
  const std::string host = Setting(WEIBO_HOST);
  if (host.empty()) return {};
  return fmt::format("{}{}?{}&ralateUid={}&appkey={}&title={}&url={}", host, WEIBO_PATH, WEIBO_QUERY,
                     EscapeForQuery(Setting(WEIBO_ACCOUNT_ID)), EscapeForQuery(Setting(WEIBO_APP_KEY)),
                     EscapeForQuery(GetShareTitle()), EscapeForQuery(GetShareURL(0)));
}

void StateStart::OpenSetting(std::string_view setting) {
  HideQrCode();
  Sound().PlayButtonClick2();
  Open(setting, Setting(setting));
}

void StateStart::OnFacebookClick() {
  if (!IsFading()) OpenSetting(FACEBOOK_PAGE);
}

void StateStart::OnTwitterClick() {
  if (!IsFading()) OpenSetting(TWITTER_PAGE);
}

void StateStart::OnShoppingClick() {
  if (!IsFading()) OpenSetting(SHOP_PAGE);
}

void StateStart::OnWeiboClick() {
  if (IsFading()) return;
  HideQrCode();
  Sound().PlayButtonClick2();
  Open(WEIBO_HOST, WeiboShareAddress());
}

void StateStart::OnWeChatClick() {
  if (IsFading()) return;
  Sound().PlayButtonClick2();
  img_wechat_qrcode_->SetActive(!img_wechat_qrcode_->IsActive());
}
