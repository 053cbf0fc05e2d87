// The one place that knows every screen. Each area of the game adds its components, screens and routes in wiring/.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/RouteTable.h"

class Wiring {
 public:
  Wiring();

  template <class Screen>
  void AddScreen() {
    makers_[Screen::ID] = [](std::string canvas) { return std::make_unique<Screen>(std::move(canvas)); };
  }
  // Makes the screens afresh.
  void RegisterScreens(UIManager& ui) const;

  RouteTable routes;

 private:
  std::map<int, std::function<std::unique_ptr<StateBase>(std::string canvas)>> makers_;
};

void WireShell(Wiring& wiring);

void WireTestTools(Wiring& wiring);

void WireDialog(Wiring& wiring);

void WireMenus(Wiring& wiring);

void WireLetter(Wiring& wiring);

void WirePlay(Wiring& wiring);

void WireMap(Wiring& wiring);

void WireFront(Wiring& wiring);

void WireExtras(Wiring& wiring);
