/*
 * Checks that logged events are buffered, appended to a file as one JSON object per line, and
 * dropped with a single warning when the file can't be written. Each test works in a directory of
 * its own, lets the sink go out of scope so that its closing send happens, and only then looks at
 * the file or the log. A sink is the current one for as long as it lives, so the sinks are kept in
 * separate scopes, one after the other.
 */
#include "services/analytics/JsonLinesAnalyticsSink.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Services {
namespace {

// Returns a path that does not exist yet: leftovers are removed but nothing is created, so the
// first test also needs the sink to make the missing folders. The process id keeps parallel runs
// apart.
std::filesystem::path TempDirectory(const std::string& name) {
    const char* root = std::getenv("VORNLY_TEST_TMP");
    // A variable that is set but empty counts as unset.
    const std::filesystem::path base = root != nullptr && *root != '\0'
                                           ? std::filesystem::path(root)
                                           : std::filesystem::temp_directory_path();
    const std::filesystem::path directory = base / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    return directory;
}

std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // A malformed line makes parse throw, which fails the test. A missing file gives no lines,
        // which the size check catches.
        lines.push_back(nlohmann::ordered_json::parse(line));
    }
    return lines;
}

TEST(JsonLinesAnalyticsSinkTest, EventsReachTheFileOnSendInOrderWithOrderedParameters) {
    const std::filesystem::path directory = TempDirectory("analytics-lines");
    const std::filesystem::path file = directory / "analytics" / "events.jsonl";
    {
        JsonLinesAnalyticsSink sink(file);
        EXPECT_EQ(AnalyticsSink::Current(), &sink);
        sink.LogEvent("level_finish",
                      {{"level_number", int64_t{3}}, {"level_count", int64_t{4}}, {"result", "win"}});
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before the send";
        sink.SendBuffer();
        sink.LogEvent("ping", {});
    } // the last event is sent when the sink goes
    EXPECT_EQ(AnalyticsSink::Current(), nullptr);
    {
        JsonLinesAnalyticsSink again(file);
        again.LogEvent("later", {});
    }

    const std::vector<nlohmann::ordered_json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u) << "a new sink appends";
    EXPECT_EQ(lines[0]["event"], "level_finish");
    // Comparing the dumped text checks the order of the parameters too; plain nlohmann::json would
    // sort the keys and put level_count first.
    EXPECT_EQ(lines[0]["params"].dump(), R"({"level_number":3,"level_count":4,"result":"win"})");
    EXPECT_TRUE(lines[0]["time"].is_number());
    EXPECT_EQ(lines[1]["event"], "ping");
    EXPECT_TRUE(lines[1]["params"].empty());
    EXPECT_EQ(lines[2]["event"], "later");
    std::filesystem::remove_all(directory);
}

TEST(JsonLinesAnalyticsSinkTest, AnUnwritableFileDropsEventsWithOneWarning) {
    const std::filesystem::path directory = TempDirectory("analytics-blocked");
    // A directory at that path makes opening the file fail even for root, which file permissions
    // would not.
    std::filesystem::create_directories(directory / "events.jsonl"); // a directory where the file should be
    Engine::LogCapture log;
    {
        JsonLinesAnalyticsSink sink(directory / "events.jsonl");
        sink.LogEvent("one", {});
        sink.SendBuffer();
        // These bytes are not valid UTF-8, which nlohmann's dump answers with an exception by
        // default; the test passes only if none escapes the sink.
        sink.LogEvent("two", {{"bad", std::string("\xff\xfe")}});
        sink.SendBuffer();
    }
    EXPECT_EQ(log.Count("could not write"), 1);
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace Services
