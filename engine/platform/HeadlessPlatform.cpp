/*
 * Passes the aspect to the base and keeps the size.
 */
#include "engine/platform/HeadlessPlatform.h"

namespace Engine {

HeadlessPlatform::HeadlessPlatform(const PlatformDef& def)
    : Platform(def.aspect), _size(def.width, def.height) {}

} // namespace Engine
