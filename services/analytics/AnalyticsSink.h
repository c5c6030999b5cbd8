#pragma once
// AnalyticsSink: where the game's analytics events go — the analytics back end of a phone build,
// a JSON Lines file on the desktop, a recording double in tests. Events are fire-and-forget: a
// sink never reports a failure back to the game.
//
// The sink alive now is the current one (at most one at a time, like the asset database); the
// game's analytics facade sends to it and sends nothing when there is none. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Services {

using AnalyticsValue = std::variant<int64_t, std::string>;
/// Parameters in the order they were added (back ends show them so).
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsSink {
public:
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;
    virtual ~AnalyticsSink();

    /// The sink alive now, or nullptr.
    static AnalyticsSink* Current();

    /// Takes one event; `parameters` may be empty.
    virtual void LogEvent(std::string_view id, const AnalyticsParameters& parameters) = 0;
    /// Asks for the events taken so far to be sent now.
    virtual void SendBuffer() = 0;

protected:
    /// Becomes the current sink; asserts that no other one is alive.
    AnalyticsSink();
};

/// A parameter value as text, the way logs show it.
std::string ToString(const AnalyticsValue& value);

} // namespace Services
