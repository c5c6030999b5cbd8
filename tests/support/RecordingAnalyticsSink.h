#pragma once
// RecordingAnalyticsSink: an analytics sink for tests. Keeps every event it is given, in order,
// and counts the requests to send. It is the current sink while it lives.
#include "services/analytics/AnalyticsSink.h"

#include <string>
#include <string_view>
#include <vector>

struct RecordedAnalyticsEvent {
    std::string id;
    Services::AnalyticsParameters parameters;
};

class RecordingAnalyticsSink final : public Services::AnalyticsSink {
public:
    void LogEvent(std::string_view id, const Services::AnalyticsParameters& parameters) override {
        events.push_back({std::string(id), parameters});
    }
    void SendBuffer() override { ++sends; }

    std::vector<RecordedAnalyticsEvent> events;
    int sends = 0;
};
