/*
 * Keeps handlers by route name and runs them for the calls that arrive on the Routes signal, with
 * screen routes wrapped in a check of the current state.
 */
#include "app/RouteTable.h"

#include "engine/core/Log.h"
#include "services/utility/Platform.h"
#include "shell/GameManager.h"

using namespace engine;

RouteTable::RouteTable() {
  Routes().Connect(*this, [this](const RouteCall& call) { Call(call); });
}

// Adding a name again replaces its earlier handler.
void RouteTable::Add(std::string_view name, Handler handler) { handlers_[std::string(name)] = std::move(handler); }

void RouteTable::AddFor(int state, std::string_view name, RouteRules rules, Handler forward) {
  Add(name, [state, rules, forward = std::move(forward)](const RouteCall& call) {
    // Tested before the state, so the event is dropped even on the right screen.
    if (rules.general_controls_only && !Utility::UseGeneralPlatformControls()) return;
    if (Ui().CurrentState() == state) return forward(call);

    const std::string_view logged = rules.logs_as.empty() ? call.name : rules.logs_as;
    if (rules.names_state) {
      LogError("{} State Error: current {}", logged, Ui().CurrentState());
    } else {
      LogError("{} State Error", logged);
    }
  });
}

void RouteTable::Call(const RouteCall& call) const {
  const auto handler = handlers_.find(call.name);
  if (handler == handlers_.end()) return LogError("There is no route {}", call.name);
  // A known route is dropped silently until start-up is over; an unknown one is logged at any
  // time.
  if (GameManager::Instance() && Game().IsStarted()) handler->second(call);
}
