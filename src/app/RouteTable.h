// Sends what the widgets of the scene files report, by handler name, to the screen that it is meant for.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "engine/core/Strings.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Route.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

// What a screen's route does with an event that it cannot deliver.
struct RouteRules {
  // The refusal in the log ends with the current state's id.
  bool names_state = false;
  // Under pad controls the event is dropped without a word.
  bool general_controls_only = false;
  // The name that the refusal gives, if it is not the route's own.
  std::string_view logs_as = {};
};

inline constexpr RouteRules NAMES_STATE{.names_state = true};
inline constexpr RouteRules GENERAL_ONLY{.general_controls_only = true};
inline constexpr RouteRules NAMES_STATE_GENERAL_ONLY{.names_state = true, .general_controls_only = true};

// The action is a member or a function of the screen, which may also take the PointerEvent or the whole RouteCall.
template <class Screen>
struct ScreenRoute {
  template <class Action>
  ScreenRoute(std::string_view name, Action action, RouteRules rules = {})
      : name(name), rules(rules), forward([action](const engine::RouteCall& call) {
          Screen& screen = Ui().GetState<Screen>();
          if constexpr (std::is_invocable_v<Action, Screen&>) {
            std::invoke(action, screen);
          } else if constexpr (std::is_invocable_v<Action, Screen&, const engine::PointerEvent&>) {
            if (call.event) std::invoke(action, screen, *call.event);
          } else {
            std::invoke(action, screen, call);
          }
        }) {}

  std::string_view name;
  RouteRules rules;
  std::function<void(const engine::RouteCall&)> forward;
};

// Code reaches a route as a widget does: engine::CallRoute({"OnPlaySubmit"}).
class RouteTable : public engine::Tracked {
 public:
  using Handler = std::function<void(const engine::RouteCall&)>;

  RouteTable();

  // Routes that work only while that screen is the current one.
  template <class Screen>
  void AddFor(std::initializer_list<ScreenRoute<Screen>> routes) {
    for (const auto& route : routes) AddFor(Screen::ID, route.name, route.rules, route.forward);
  }
  // A route that works only on the screen with that id, for what is done without the screen's own code.
  void AddFor(int state, std::string_view name, RouteRules rules, Handler forward);
  // A route that works on any screen, once start-up is over.
  void Add(std::string_view name, Handler handler);
  bool Has(std::string_view name) const { return handlers_.contains(name); }

 private:
  void Call(const engine::RouteCall& call) const;

  engine::StringMap<Handler> handlers_;
};
