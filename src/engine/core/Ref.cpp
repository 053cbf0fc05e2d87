/*
 * Drops one holder's share of a record, freeing it with the last.
 */
#include "engine/core/Ref.h"

namespace engine {

void Lifeline::Release(Lifeline* lifeline, bool use) {
  if (use) --lifeline->uses;
  if (--lifeline->holders == 0) delete lifeline;
}

}  // namespace engine
