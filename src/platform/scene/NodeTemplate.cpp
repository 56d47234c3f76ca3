/*
 * Hands a fresh copy to the world as a root, which needs World's full definition.
 */
#include "platform/scene/NodeTemplate.h"

#include "platform/scene/World.h"

namespace Platform {

Node& NodeTemplate::InstantiateRoot(World& world) const {
    return world.AddRoot(Build());
}

}  // namespace Platform
