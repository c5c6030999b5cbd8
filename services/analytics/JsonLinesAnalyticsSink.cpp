#include "services/analytics/JsonLinesAnalyticsSink.h"

#include "engine/core/Log.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

namespace Services {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file) : _file(std::move(file)) {}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() {
    SendBuffer();
}

void JsonLinesAnalyticsSink::LogEvent(std::string_view id, const AnalyticsParameters& parameters) {
    // An ordered object keeps the parameters in the order the game added them.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        std::visit([&](const auto& v) { params[key] = v; }, value);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    nlohmann::ordered_json line = {
        {"event", std::string(id)}, {"params", std::move(params)}, {"time", seconds}};
    // Replacement of invalid UTF-8 keeps one bad string from losing the whole line.
    _pending.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalyticsSink::SendBuffer() {
    if (_file.empty()) {
        _pending.clear(); // a run without a save directory keeps no analytics
        return;
    }
    if (_pending.empty()) {
        return;
    }
    std::error_code error;
    if (_file.has_parent_path()) {
        std::filesystem::create_directories(_file.parent_path(), error);
    }
    std::ofstream out(_file, std::ios::app);
    for (const std::string& line : _pending) {
        out << line << '\n';
    }
    out.flush();
    if (!out && !_reportedFailure) {
        Engine::Log::Warning("Analytics: could not write {}; events are dropped", _file.string());
        _reportedFailure = true;
    }
    _pending.clear();
}

} // namespace Services
