/*
 * One table ties each attribute name to an outlet and to the gesture it belongs to, and both Load
 * and Takes walk it. Send passes an event to the outlet's connections first and to its route
 * afterwards.
 */
#include "engine/ui/PointerEvents.h"

#include <algorithm>

#include "engine/scene/Attributes.h"
#include "engine/ui/Route.h"

namespace engine {
namespace {

struct OutletRow {
  std::string_view attribute;
  PointerEvents::Outlet PointerEvents::*outlet;
  std::optional<Gesture> gesture;
};

constexpr OutletRow OUTLETS[] = {
    {"enter", &PointerEvents::enter, std::nullopt},
    {"exit", &PointerEvents::exit, std::nullopt},
    {"down", &PointerEvents::down, Gesture::Press},
    {"up", &PointerEvents::up, Gesture::Press},
    {"click", &PointerEvents::click, Gesture::Press},
    {"potential-drag", &PointerEvents::potential_drag, Gesture::Drag},
    {"begin-drag", &PointerEvents::begin_drag, Gesture::Drag},
    {"drag", &PointerEvents::drag, Gesture::Drag},
    {"end-drag", &PointerEvents::end_drag, Gesture::Drag},
    {"wheel", &PointerEvents::wheel, Gesture::Wheel},
};

}  // namespace

bool PointerEvents::Takes(Gesture gesture) const {
  return std::ranges::any_of(OUTLETS, [&](const OutletRow& row) {
    const Outlet& outlet = this->*row.outlet;
    // The nullopt of enter and exit equals no gesture, so listening to hover alone does not make
    // the node a taker.
    return row.gesture == gesture && !(outlet.IsEmpty() && outlet.route.empty());
  });
}

void PointerEvents::Send(const Outlet& outlet, const PointerEvent& event) {
  // A connection may destroy this component, and the outlet with it, so the handle is tested
  // before any member is read again.
  const Ref<PointerEvents> self = this;
  outlet.Emit(event);
  if (self && !outlet.route.empty()) CallRoute({outlet.route, arg_, &GetNode(), &event});
}

void PointerEvents::Load(const Attributes& attributes) {
  for (const OutletRow& row : OUTLETS) attributes.Read(row.attribute, (this->*row.outlet).route);
  attributes.Read("arg", arg_);
}

}  // namespace engine
