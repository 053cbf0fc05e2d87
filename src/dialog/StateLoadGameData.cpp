/*
 * Turns the data read from a slot into the game in progress. ReadSlot fills LoadedData before the
 * screen is entered, and the first Update that finds the screen active takes it out, installs it
 * and goes on to the map. If installing fails, a message appears whose callback returns to the
 * previous state.
 */
#include "dialog/StateLoadGameData.h"

#include "dialog/MessageManager.h"
#include "input/PadHandler.h"
#include "save/DataSaver.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

namespace {

// Takes every pad event, so that nothing below acts while the game is being put in place.
class ConsoleInputHandlerStateLoadGameData : public PadHandler {};

}  // namespace

StateLoadGameData::StateLoadGameData(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
StateLoadGameData::~StateLoadGameData() = default;

bool StateLoadGameData::ReadSlot(int slot) {
  LoadedData = DataSaver::LoadGameData(slot);
  return LoadedData.has_value();
}

void StateLoadGameData::Init() {
  StateBase::Init();
  handler_ = std::make_unique<ConsoleInputHandlerStateLoadGameData>();
  Hide(true, EFFECT_NONE, true);
}

void StateLoadGameData::EnterState() {
  StateBase::EnterState();
  handler_->Push();
}

float StateLoadGameData::LeaveState() {
  StateBase::LeaveState();
  handler_->Remove();
  Hide(true, EFFECT_NONE, true);
  return 0;
}

void StateLoadGameData::Update() {
  StateBase::Update();
  if (!IsActive() || !LoadedData) return;
  // Emptying LoadedData as it is taken makes this a one-time step: later frames, such as those
  // under the failure message, return at the check above.
  const GameData game = *std::exchange(LoadedData, std::nullopt);
  if (DataSaver::LoadGameData(game)) {
    if (StateBase* map = Ui().GetState(STATE_MENULEVEL)) map->Release();
    Ui().ChangeState(STATE_MENULEVEL);
  } else {
    Messages().AddMessage({.type_ = MessageType::Normal,
                           .content_ = Localize("UI", "common", "LOAD_SAVEDATA_FAILED"),
                           .callback_ = [] { Ui().ReturnToPreviousState(); },
                           .line_count_ = 2});
  }
}
