#include "LaneChoice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The width of [a0, a1] and [b0, b1] in common.
float Overlap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}

// Where the crowd's centre is after `seconds` on its way from `from` to `lane`.
float PositionAt(float from, float lane, float sideSpeed, float seconds) {
    const float reach = sideSpeed * seconds;
    return from + std::clamp(lane - from, -reach, reach);
}

} // namespace

float LaneChoice::Cost(const LaneQuery& query, std::span<const LaneHazard> hazards, float lane) {
    // A crowd that stands (a fight) is given a walking pace, so times stay finite.
    const float speed = std::max(query.forwardSpeed, 1.0f);
    const float front = query.crowdZ + query.halfWidth;
    const float back = query.crowdZ - query.halfWidth;
    const float horizon = front + speed * query.lookAheadSeconds;
    float cost = 0.0f;
    for (const LaneHazard& hazard : hazards) {
        if (hazard.maxZ < back || hazard.minZ > horizon) {
            continue;
        }
        // The crowd meets the box from the moment its front reaches it until its back leaves it;
        // its exposure is sampled at both ends and half-way, on its path toward the lane, so a
        // lane that gets the crowd out of the box sooner costs less even when none is clear.
        const float enter = std::max(0.0f, (hazard.minZ - front) / speed);
        const float leave = std::max(0.0f, (hazard.maxZ - back) / speed);
        float exposure = 0.0f;
        for (const float seconds : {enter, 0.5f * (enter + leave), leave}) {
            const float x = PositionAt(query.crowdX, lane, query.sideSpeed, seconds);
            exposure +=
                Overlap(x - query.halfWidth, x + query.halfWidth, hazard.minX - MARGIN, hazard.maxX + MARGIN);
        }
        const float weight = hazard.kind == LaneHazard::Kind::Wall       ? WALL_WEIGHT
                             : hazard.kind == LaneHazard::Kind::Declared ? DECLARED_WEIGHT
                                                                         : 1.0f;
        cost += weight * exposure;
    }
    return cost;
}

float LaneChoice::Choose(const LaneQuery& query, std::span<const LaneHazard> hazards) {
    const float limit = std::max(0.0f, query.laneLimit);
    const float side = std::max(query.sideSpeed, 1e-3f);
    const float preferred = std::clamp(query.preferredX, -limit, limit);
    // The time to go from here through `lane` to the gate side, with the margin kept in hand.
    const auto reachesGate = [&](float lane) {
        return !query.gate ||
               (std::abs(lane - query.crowdX) + std::abs(query.gate->x - lane)) / side + GATE_MARGIN <=
                   query.gate->seconds;
    };
    if (query.gate && !reachesGate(preferred)) {
        return query.preferredX; // the gate is within the steering horizon: its side wins
    }

    std::vector<float> lanes;
    lanes.reserve(LANES + 2);
    lanes.push_back(preferred);
    if (query.previousLane) {
        lanes.push_back(std::clamp(*query.previousLane, -limit, limit));
    }
    for (int i = 0; i < LANES; ++i) {
        lanes.push_back(-limit + 2.0f * limit * static_cast<float>(i) / static_cast<float>(LANES - 1));
    }
    std::vector<float> costs(lanes.size());
    float best = 0.0f;
    bool any = false;
    for (size_t i = 0; i < lanes.size(); ++i) {
        if (!reachesGate(lanes[i])) {
            continue;
        }
        costs[i] = Cost(query, hazards, lanes[i]);
        best = any ? std::min(best, costs[i]) : costs[i];
        any = true;
    }
    const auto equalsBest = [&](size_t i) { return reachesGate(lanes[i]) && costs[i] <= best + EQUAL_COST; };
    // A clear preferred x always wins (clear: no overlap at all; a nearly clear one would win and
    // lose by turns as the crowd's own motion shifts its cost across the threshold); a lane kept
    // from the last frame wins over a preferred x that is merely as good.
    if (!any || costs[0] <= 0.0f) {
        return query.preferredX;
    }
    if (query.previousLane && equalsBest(1)) {
        return lanes[1];
    }
    if (equalsBest(0)) {
        return query.preferredX;
    }
    size_t chosen = 0;
    float nearest = 0.0f;
    bool found = false;
    for (size_t i = 0; i < lanes.size(); ++i) {
        const float distance = std::abs(lanes[i] - query.crowdX);
        if (equalsBest(i) && (!found || distance < nearest)) {
            chosen = i;
            nearest = distance;
            found = true;
        }
    }
    return lanes[chosen];
}
