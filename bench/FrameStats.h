#pragma once
// The mean and the 99th percentile of a run's frame times, for the whole-frame benchmarks.
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

struct FrameStats {
    double mean = 0.0;
    double p99 = 0.0;

    /// Over `frameMs` (any order); zeros for an empty run.
    static FrameStats Of(const std::vector<double>& frameMs) {
        if (frameMs.empty()) {
            return {};
        }
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        const double mean =
            std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
        const size_t at =
            std::min(sorted.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(sorted.size())));
        return {mean, sorted[at]};
    }
};
