#pragma once
// MethodArgument: the optional constant argument of a method bound in data (a button "bound to"
// UI.Open with 3). None, an integer, a float, a boolean or a string.
#include <cstdint>
#include <string>
#include <variant>

namespace Engine {

using MethodArgument = std::variant<std::monostate, int32_t, float, bool, std::string>;

enum class ArgumentKind : uint8_t { None = 0, Int = 1, Float = 2, Bool = 3, String = 4 };

inline ArgumentKind KindOf(const MethodArgument& argument) {
    return static_cast<ArgumentKind>(argument.index());
}

} // namespace Engine
