#pragma once
// FieldDeclaration<T, F>: what TypeBuilder<T>::Field returns — the field just declared, to give it
// a range (Min, Max, Range, NonZero, NonEmpty; see TypeBuilder.h and FieldLimits.h), and the
// builder again, so that a Reflect function goes on declaring with `.Field(...)` or `.Method(...)`.
// A limit the field's type cannot take fails to compile. Lives only within a Reflect function.
#include "engine/core/FieldLimits.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace Engine {

template <typename T>
class TypeBuilder;

template <typename T, typename F>
class FieldDeclaration {
public:
    using Bound = typename FieldLimitCheck<F>::Bound;

    FieldDeclaration(TypeBuilder<T>& builder, size_t field) : _builder(builder), _field(field) {}

    /// The smallest value data may give (inclusive); a smaller one reads as this.
    FieldDeclaration& Min(Bound minimum) {
        static_assert(FieldLimitCheck<F>::ORDERED, "Min applies to numbers, Vector3 and curves");
        Limits().minimum = static_cast<double>(minimum);
        return *this;
    }
    /// The largest value data may give (inclusive); a larger one reads as this.
    FieldDeclaration& Max(Bound maximum) {
        static_assert(FieldLimitCheck<F>::ORDERED, "Max applies to numbers, Vector3 and curves");
        Limits().maximum = static_cast<double>(maximum);
        return *this;
    }
    FieldDeclaration& Range(Bound minimum, Bound maximum) { return Min(minimum).Max(maximum); }
    /// Zero reads as the field's default.
    FieldDeclaration& NonZero() {
        static_assert(FieldLimitCheck<F>::NUMERIC, "NonZero applies to numbers");
        Limits().nonZero = true;
        return *this;
    }
    /// An empty value reads as the field's default.
    FieldDeclaration& NonEmpty() {
        static_assert(FieldLimitCheck<F>::COUNTED, "NonEmpty applies to arrays, maps, strings and curves");
        Limits().nonEmpty = true;
        return *this;
    }

    // The builder's own declarations, to go on with the next field or method.
    template <typename... Args>
    auto Field(std::string_view name, Args... members) {
        return _builder.Field(name, members...);
    }
    template <typename C>
    TypeBuilder<T>& Method(std::string_view name, void (C::*method)()) {
        return _builder.Method(name, method);
    }
    template <typename C, typename A>
    TypeBuilder<T>& Method(std::string_view name, void (C::*method)(A)) {
        return _builder.Method(name, method);
    }
    operator TypeBuilder<T>&() { return _builder; }

private:
    FieldLimits& Limits() { return _builder.LimitsOf(_field); }

    TypeBuilder<T>& _builder;
    size_t _field;
};

} // namespace Engine
