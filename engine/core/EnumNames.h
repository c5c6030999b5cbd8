#pragma once
// EnumNames<E>: the names an enum is written with in data. Declare them once next to the enum:
//
//     VORNLY_ENUM_NAMES(TypeMathSymbol, {"ADD", TypeMathSymbol::ADD}, {"MULTIPLY", TypeMathSymbol::MULTIPLY})
//
// (at namespace scope, outside any namespace). Data may then give the name or the number.
#include <array>
#include <string_view>
#include <utility>

namespace Engine {

template <typename E>
struct EnumNames {
    static constexpr bool DECLARED = false;
};

} // namespace Engine

#define VORNLY_ENUM_NAMES(EnumType, ...)                                                                     \
    template <>                                                                                              \
    struct Engine::EnumNames<EnumType> {                                                                     \
        static constexpr bool DECLARED = true;                                                               \
        static const auto& All() {                                                                           \
            static const std::pair<std::string_view, EnumType> names[] = {__VA_ARGS__};                      \
            return names;                                                                                    \
        }                                                                                                    \
    }
