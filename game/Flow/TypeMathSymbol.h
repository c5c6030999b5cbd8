#pragma once
// TypeMathSymbol: what one side of a gate does to the crowd. The only two operations: a gate
// never takes members away. Stored as a 32-bit number (ADD 0, MULTIPLY 1) or by name in data.
#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Tavrel {

enum class TypeMathSymbol : int32_t {
    ADD = 0,      // adds the side's value to the crowd
    MULTIPLY = 1, // multiplies the crowd by the side's value
};

} // namespace Tavrel

VORNLY_ENUM_NAMES(Tavrel::TypeMathSymbol, {"ADD", Tavrel::TypeMathSymbol::ADD},
                  {"MULTIPLY", Tavrel::TypeMathSymbol::MULTIPLY});
