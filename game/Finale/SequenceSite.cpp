/*
 * Builds the prefix that traces a step's warning back to its place in the data.
 */
#include "game/Finale/SequenceSite.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Tavrel {

std::string SequenceSite::Describe() const {
    // A site without an owner still gives a usable line, with ? standing for the object's name.
    const std::string object = owner != nullptr ? owner->GetName() : std::string("?");
    return fmt::format("'{}' {}.{}[{}]", object, component, list, index);
}

void SequenceSite::Warn(std::string_view step, std::string_view field, std::string_view problem) const {
    Engine::Log::Warning("{} {}: {} {}", Describe(), step, field, problem);
}

} // namespace Tavrel
