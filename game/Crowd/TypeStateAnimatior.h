#pragma once
// TypeStateAnimatior: the names of the animation states of figures. Members use the first six;
// "Ready" is the boss's.
#include <string_view>

namespace Tavrel {

struct TypeStateAnimatior {
    static constexpr std::string_view FIGHT = "Fight";
    static constexpr std::string_view DANCE = "Dance";
    static constexpr std::string_view RUN = "Run";
    static constexpr std::string_view DEAD = "Dead";
    static constexpr std::string_view IDLE = "Idle";
    static constexpr std::string_view FALL = "Fall";
    static constexpr std::string_view READY = "Ready";
};

} // namespace Tavrel
