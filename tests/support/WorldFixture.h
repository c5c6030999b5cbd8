#pragma once
// A fresh World with a Loop for one test, and helpers to run frames.
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport {

/// Collects a readable trace of what happened, in order.
class Trace {
public:
    void Add(std::string entry) { _entries.push_back(std::move(entry)); }
    const std::vector<std::string>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }
    /// Entries equal to `entry`.
    int Count(const std::string& entry) const {
        int count = 0;
        for (const auto& existing : _entries) {
            count += existing == entry ? 1 : 0;
        }
        return count;
    }
    std::string Joined() const {
        std::string text;
        for (const auto& entry : _entries) {
            text += text.empty() ? "" : " ";
            text += entry;
        }
        return text;
    }

private:
    std::vector<std::string> _entries;
};

class WorldFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void RunFrames(int count) { RunFrames(count, frameTime); }
    void RunFrames(int count, double delta) {
        for (int i = 0; i < count; ++i) {
            loop.Tick(delta);
        }
    }

    /// Frame time used by RunFrames(count).
    double frameTime = FRAME;

    // Declared before the World so that callbacks during the World's teardown can still write.
    Trace trace;

    Engine::World world;
    Engine::Loop loop{world};
};

} // namespace TestSupport
