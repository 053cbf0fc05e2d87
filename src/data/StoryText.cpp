// The records that know their own text.
#include "data/Catalogues.h"
#include "data/LevelData.h"
#include "text/Localize.h"

std::string Sentence::GetSentenceString() const { return Localize("DIALOG", "content", contentID_); }

std::string DialogContent::GetDialogContentString(bool with_platform_support) const {
  if (!with_platform_support) return Localize("DIALOG", "content", dc_id_);
  // When this lookup finds nothing the text is empty; the plain lookup above is not tried in its
  // place.
  return LocalizeWithPlatformSupport("DIALOG", "content", dc_id_).value_or("");
}
