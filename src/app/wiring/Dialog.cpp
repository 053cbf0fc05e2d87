/*
 * Adds the StateLoadGameData screen and the dialog's routes, whose handlers fetch their manager
 * when they fire, so none has to exist at wiring time.
 */
#include "app/Wiring.h"
#include "dialog/DialogManager.h"
#include "dialog/MessageManager.h"
#include "dialog/StateLoadGameData.h"

void WireDialog(Wiring& wiring) {
  wiring.AddScreen<StateLoadGameData>();
  // A click that closes a notice goes no further.
  wiring.routes.Add("OnDialogClick", [](const auto&) {
    if (!Messages().OnClick()) Dialogs().OnClick();
  });
  wiring.routes.Add("OnDialogSkip", [](const auto&) { Dialogs().OnSkip(); });
  wiring.routes.Add("OnDialogQuitEvent", [](const auto&) { Dialogs().OnQuitEvent(); });
}
