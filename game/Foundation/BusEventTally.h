#pragma once
// BusEventTally: counts every event of the bus by name while it listens, for the demo scenes'
// reports. Its owner (a component) starts and stops it when enabled and disabled; the listeners
// are tagged with the owner and the event's name, so stopping removes exactly what starting
// added. Names keep their alphabetical order in the report. Main thread only.
#include "engine/core/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Tavrel {

class BusEventTally {
public:
    /// Starts (`start`) or stops hearing every event name of the bus on behalf of `owner`.
    void Listen(Engine::Object& owner, bool start);
    /// How many times `name` was heard.
    int32_t Count(std::string_view name) const;
    /// Every name heard with its count, as a JSON object.
    nlohmann::json ToJson() const;

private:
    std::map<std::string, int32_t, std::less<>> _counts;
};

} // namespace Tavrel
