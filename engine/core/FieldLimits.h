#pragma once
// FieldLimits: the range a reflected field declares for its values (see TypeBuilder), and
// FieldLimitCheck<F>, which holds a value read from data to that range.
//
// A value outside the range is not an error: the reader replaces it and reports a warning through
// ReadContext::Clamped, so `--validate-data` names it (file, JSON pointer, expected, found) while a
// run logs it and plays on with a value the code can use:
//
//   kind of field                  Min / Max                       NonZero        NonEmpty
//   int32_t, float                 clamped to the bound            the default    -
//   Vector3                        each component clamped          -              -
//   Curve                          each key's value clamped        -              the default
//   std::vector of int32_t/float   each element clamped            -              the default
//   other std::vector, std::map,   -                               -              the default
//   std::string
//
// "The default" is the value the field held before it was read: the code's default, so defaults
// must satisfy their own limits. A field missing from data keeps its default and is not checked.
#include "engine/core/Curve.h"
#include "engine/core/MathTypes.h"
#include "engine/core/ReadContext.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

struct FieldLimits {
    std::optional<double> minimum; // inclusive
    std::optional<double> maximum; // inclusive
    bool nonZero = false;
    bool nonEmpty = false;

    bool Any() const { return minimum || maximum || nonZero || nonEmpty; }
    /// "at least 0", "at most 5", "between 0 and 1", or "" when no bound is set.
    std::string DescribeBounds() const;
    /// A number as data writes it: "3", "0.01", "1e+30".
    static std::string Number(double value);

    /// Clamps `value` to the bounds, reporting at the current pointer; true when it changed.
    bool ClampNumber(double& value, ReadContext& context) const;
};

template <typename F, typename Enable = void>
struct FieldLimitCheck {
    static constexpr bool ORDERED = false; // Min and Max apply
    static constexpr bool NUMERIC = false; // NonZero applies
    static constexpr bool COUNTED = false; // NonEmpty applies
    using Bound = double;
};

template <typename F>
struct FieldLimitCheck<F, std::enable_if_t<std::is_same_v<F, int32_t> || std::is_same_v<F, float>>> {
    static constexpr bool ORDERED = true;
    static constexpr bool NUMERIC = true;
    static constexpr bool COUNTED = false;
    using Bound = F;
    static void Enforce(F& value, const F& previous, const nlohmann::json&, const FieldLimits& limits,
                        ReadContext& context) {
        if (limits.nonZero && value == F(0)) {
            context.Clamped("a non-zero number", "the number 0",
                            FieldLimits::Number(static_cast<double>(previous)) + " (the default)");
            value = previous;
        }
        double wide = static_cast<double>(value);
        if (limits.ClampNumber(wide, context)) {
            value = static_cast<F>(wide);
        }
    }
};

template <>
struct FieldLimitCheck<Vector3> {
    static constexpr bool ORDERED = true;
    static constexpr bool NUMERIC = false;
    static constexpr bool COUNTED = false;
    using Bound = float;
    static void Enforce(Vector3& value, const Vector3& previous, const nlohmann::json& json,
                        const FieldLimits& limits, ReadContext& context);
};

template <>
struct FieldLimitCheck<Curve> {
    static constexpr bool ORDERED = true;
    static constexpr bool NUMERIC = false;
    static constexpr bool COUNTED = true;
    using Bound = float;
    static void Enforce(Curve& value, const Curve& previous, const nlohmann::json& json,
                        const FieldLimits& limits, ReadContext& context);
};

/// Reports an empty container ("array", "curve"...) that the default replaces; true when it did.
bool EnforceNonEmpty(bool empty, size_t previousSize, std::string_view kind, ReadContext& context);
/// "object", "string" or "array": what a container was written as.
std::string_view ContainerKind(const nlohmann::json& json);

template <typename C>
struct CountedLimitCheck {
    static constexpr bool ORDERED = false;
    static constexpr bool NUMERIC = false;
    static constexpr bool COUNTED = true;
    using Bound = double;
    static void Enforce(C& value, const C& previous, const nlohmann::json& json, const FieldLimits& limits,
                        ReadContext& context) {
        if (limits.nonEmpty &&
            EnforceNonEmpty(value.empty(), previous.size(), ContainerKind(json), context)) {
            value = previous;
        }
    }
};

template <typename V>
constexpr bool IS_LIMITED_NUMBER = std::is_same_v<V, int32_t> || std::is_same_v<V, float>;

template <typename V>
struct FieldLimitCheck<std::vector<V>, std::enable_if_t<!IS_LIMITED_NUMBER<V>>>
    : CountedLimitCheck<std::vector<V>> {};

/// A list of numbers: not empty, and each element within the bounds.
template <typename V>
struct FieldLimitCheck<std::vector<V>, std::enable_if_t<IS_LIMITED_NUMBER<V>>> {
    static constexpr bool ORDERED = true;
    static constexpr bool NUMERIC = false;
    static constexpr bool COUNTED = true;
    using Bound = V;
    static void Enforce(std::vector<V>& value, const std::vector<V>& previous, const nlohmann::json& json,
                        const FieldLimits& limits, ReadContext& context) {
        if (limits.nonEmpty && EnforceNonEmpty(value.empty(), previous.size(), "array", context)) {
            value = previous;
            return;
        }
        for (size_t i = 0; i < value.size(); ++i) {
            std::optional<ReadScope> scope;
            if (json.is_array() && json.size() == value.size()) {
                scope.emplace(context, i);
            }
            double wide = static_cast<double>(value[i]);
            if (limits.ClampNumber(wide, context)) {
                value[i] = static_cast<V>(wide);
            }
        }
    }
};
template <typename V>
struct FieldLimitCheck<std::map<std::string, V>> : CountedLimitCheck<std::map<std::string, V>> {};
template <>
struct FieldLimitCheck<std::string> : CountedLimitCheck<std::string> {};

} // namespace Engine
