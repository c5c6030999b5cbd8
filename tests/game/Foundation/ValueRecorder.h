#pragma once
// ValueRecorder: a component that subscribes to a persisted value's OnChanged and keeps every
// value it was called with (subscribers of persisted values are components).
#include "engine/core/Callback.h"
#include "engine/core/Component.h"

#include <type_traits>
#include <vector>

namespace Modules::Saves {

template <typename Arg>
class ValueRecorder final : public Engine::Component {
public:
    std::vector<std::decay_t<Arg>> values;

    void OnValue(Arg value) { values.push_back(value); }

    template <typename Value>
    void Follow(Value& persisted) {
        persisted.OnChanged.Add(Engine::Listener<Arg>::template Of<&ValueRecorder::OnValue>(this));
    }
};

} // namespace Modules::Saves
