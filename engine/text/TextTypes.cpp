/*
 * Adds the TextMesh component to the type registry under that name.
 */
#include "engine/text/TextTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/text/TextMesh.h"

namespace Engine {

void RegisterTextTypes() {
    TypeRegistry::RegisterComponent<TextMesh>("TextMesh");
}

} // namespace Engine
