/*
 * Holds the live analytics sink in one pointer that construction sets and destruction clears.
 */
#include "services/analytics/AnalyticsSink.h"

#include <cassert>

namespace Services {
namespace {

AnalyticsSink* currentSink = nullptr;

} // namespace

AnalyticsSink::AnalyticsSink() {
    assert(currentSink == nullptr && "only one AnalyticsSink at a time");
    currentSink = this;
}

AnalyticsSink::~AnalyticsSink() {
    // Matters where asserts are compiled out: a sink already replaced by a newer one must not
    // unregister it.
    if (currentSink == this) {
        currentSink = nullptr;
    }
}

AnalyticsSink* AnalyticsSink::Current() {
    return currentSink;
}

std::string ToString(const AnalyticsValue& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) {
        return std::to_string(*number);
    }
    return std::get<std::string>(value);
}

} // namespace Services
