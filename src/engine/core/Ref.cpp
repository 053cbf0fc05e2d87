#include "engine/core/Ref.h"

namespace engine {

void Lifeline::Release(Lifeline* lifeline) {
  if (--lifeline->holders == 0) delete lifeline;
}

}  // namespace engine
