#pragma once
// CountMath: the arithmetic the flow does on counts that come from saves and data. Counts are
// 32-bit and wrap on overflow (two's complement), as a phone build's integers do; a remainder
// keeps the sign of the dividend; nothing here is undefined for any input.
#include <cstdint>

namespace Tavrel {

class CountMath {
public:
    /// a + b, wrapping around on overflow.
    static int32_t WrappingAdd(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    /// a − b, wrapping around on overflow.
    static int32_t WrappingSub(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
    /// The remainder of a / b with the sign of a. b == 0 gives a itself (a count divided by
    /// nothing is left whole), and b == −1 gives 0, also for the smallest int.
    static int32_t Remainder(int32_t a, int32_t b) {
        if (b == 0) {
            return a;
        }
        if (b == -1) {
            return 0;
        }
        return a % b;
    }
};

} // namespace Tavrel
