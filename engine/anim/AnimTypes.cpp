/*
 * Registers the Animator component with TypeRegistry under the name "Animator", through a static
 * call.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorLibrary.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

void RegisterAnimTypes() {
    TypeRegistry::RegisterComponent<Animator>("Animator");
}

} // namespace Engine
