#pragma once
// JsonLinesAnalyticsSink: the desktop stand-in for the analytics back end. Every event becomes
// one JSON object on its own line of an append-only file (`{"event": ..., "params": {...},
// "time": <seconds since the epoch>}`), written when the game asks for the buffer to be sent.
// A file that cannot be opened or written loses the events with one log line, never the game.
#include "services/analytics/AnalyticsSink.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Services {

class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    /// Appends to `file`; an empty path keeps nothing (a run without a save directory).
    explicit JsonLinesAnalyticsSink(std::filesystem::path file);
    ~JsonLinesAnalyticsSink() override;

    void LogEvent(std::string_view id, const AnalyticsParameters& parameters) override;
    void SendBuffer() override;

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    std::vector<std::string> _pending; // serialised lines not yet written
    bool _reportedFailure = false;
};

} // namespace Services
