#pragma once
// MissingEventManagerExeption: raised when the event bus is used before it exists (or after its
// object was destroyed). The game's one exception type: it means the loading scene lacks its
// EventManager, or a component subscribed before the bus was created - a programmer's error.
#include <stdexcept>

namespace Tavrel {

class MissingEventManagerExeption : public std::runtime_error {
public:
    static constexpr const char* MESSAGE =
        "EventManager should be added to the LoadingScene before to start using it";

    MissingEventManagerExeption();
};

} // namespace Tavrel
