/*
 * Holds numbers read from data to the bounds a field declares and reports each replacement through
 * the ReadContext. Both Enforce methods widen a float to double, pass it to ClampNumber and write
 * it back only when that returns true. ReadScope objects opened around those calls set the place a
 * report points at, so they must outlive the call. An empty curve takes another path:
 * EnforceNonEmpty reports it and the caller restores the previous value.
 */
#include "engine/core/FieldLimits.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

namespace Engine {

std::string FieldLimits::Number(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    // A float field's value as the float it is ("0.01", not "0.009999999776482582").
    const auto asFloat = static_cast<float>(value);
    // The round trip decides the format: 16777217 turns into 16777216 as a float, so it fails the
    // comparison and is printed as a double.
    if (std::isfinite(asFloat) && static_cast<double>(asFloat) == value) {
        return fmt::format("{}", asFloat);
    }
    return fmt::format("{}", value);
}

std::string FieldLimits::DescribeBounds() const {
    if (minimum && maximum) {
        return "between " + Number(*minimum) + " and " + Number(*maximum);
    }
    if (minimum) {
        return "at least " + Number(*minimum);
    }
    if (maximum) {
        return "at most " + Number(*maximum);
    }
    return "";
}

bool FieldLimits::ClampNumber(double& value, ReadContext& context) const {
    std::optional<double> bound;
    // The negated comparisons make NaN fail too: with a minimum of 0 it becomes 0, with only a
    // maximum of 5 it becomes 5.
    if (minimum && !(value >= *minimum)) {
        bound = minimum;
    } else if (maximum && !(value <= *maximum)) {
        bound = maximum;
    }
    if (!bound) {
        return false;
    }
    // Reported before the assignment, while `value` still holds the number that was found.
    context.Clamped(DescribeBounds(), "the number " + Number(value), Number(*bound));
    value = *bound;
    return true;
}

void FieldLimitCheck<Vector3>::Enforce(Vector3& value, const Vector3& /*previous*/,
                                       const nlohmann::json& json, const FieldLimits& limits,
                                       ReadContext& context) {
    for (int axis = 0; axis < 3; ++axis) {
        // The optional lets the scope last past the `if` to the end of the iteration; a vector not
        // written as an array is reported at the field itself.
        std::optional<ReadScope> scope;
        if (json.is_array()) {
            scope.emplace(context, static_cast<size_t>(axis));
        }
        double wide = value[axis];
        if (limits.ClampNumber(wide, context)) {
            value[axis] = static_cast<float>(wide);
        }
    }
}

void FieldLimitCheck<Curve>::Enforce(Curve& value, const Curve& previous, const nlohmann::json& json,
                                     const FieldLimits& limits, ReadContext& context) {
    // The previous curve is restored whole and returned unclamped, so a default has to meet its
    // own bounds.
    if (limits.nonEmpty && EnforceNonEmpty(value.Keys().empty(), previous.Keys().size(), "curve", context)) {
        value = previous;
        return;
    }
    if (!limits.minimum && !limits.maximum) {
        return;
    }
    // Keys are sorted by time when read; point at each by its place in the file when the file
    // lists them in order, else at the curve.
    const nlohmann::json* keys = json.is_object() && json.contains("keys") ? &json["keys"] : &json;
    std::optional<ReadScope> keysScope;
    if (keys != &json) {
        keysScope.emplace(context, "keys");
    }
    std::vector<Keyframe> clamped = value.Keys();
    bool changed = false;
    for (size_t i = 0; i < clamped.size(); ++i) {
        std::optional<ReadScope> keyScope;
        // With differing counts an index could name the wrong entry, so the report stays at the
        // list.
        if (keys->is_array() && keys->size() == clamped.size()) {
            keyScope.emplace(context, i);
        }
        double wide = clamped[i].value;
        if (limits.ClampNumber(wide, context)) {
            clamped[i].value = static_cast<float>(wide);
            changed = true;
        }
    }
    // SetKeys runs once, after the loop, and only if some key was clamped.
    if (changed) {
        value.SetKeys(std::move(clamped));
    }
}

std::string_view ContainerKind(const nlohmann::json& json) {
    return json.is_object() ? "object" : json.is_string() ? "string" : "array";
}

// Only reports; the caller must assign the default when this returns true.
bool EnforceNonEmpty(bool empty, size_t previousSize, std::string_view kind, ReadContext& context) {
    if (!empty) {
        return false;
    }
    context.Clamped("a non-empty " + std::string(kind), "an empty " + std::string(kind),
                    previousSize == 0 ? std::string("nothing (the default is empty too)")
                                      : "the default (" + std::to_string(previousSize) + " items)");
    return true;
}

} // namespace Engine
