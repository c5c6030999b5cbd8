#pragma once
// ICanLabelText: a number source that a LabelText shows — a gate side's value, a crowd's member
// count, the boss's health. The label adds its handler to the callback when it is created.
#include "engine/core/Callback.h"

namespace Tavrel {

class ICanLabelText {
public:
    virtual ~ICanLabelText() = default;
    /// Called with the new number on every change.
    virtual Engine::Callback<int>& OnChangeCountHumans() = 0;
};

} // namespace Tavrel
