/*
 * Turns a template into a live root by building it detached first.
 */
#include "platform/NodeTemplate.h"

#include "platform/World.h"

namespace Platform {

Node& NodeTemplate::InstantiateRoot(World& world) const {
    return world.AddRoot(Build());
}

}  // namespace Platform
