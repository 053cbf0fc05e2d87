/*
 * A single signal, created on first use, carries every named call to its listeners.
 */
#include "engine/ui/Route.h"

namespace engine {

Signal<const RouteCall&>& Routes() {
  static Signal<const RouteCall&> routes;
  return routes;
}

void CallRoute(const RouteCall& call) {
  if (!call.name.empty()) Routes().Emit(call);
}

}  // namespace engine
