#pragma once
// LaneChoice: where the autoplay bot's crowd should run so that the hazards ahead take as few
// members as they can, without losing the gate side the bot has chosen. Pure arithmetic on boxes
// seen from above (x across the road, z along it); the bot feeds it what it saw (HazardScan) and
// steers to the answer.
//
// Candidate lanes are spread evenly over the band the crowd's centre may take, plus the preferred
// x (the chosen gate side, else the middle) and the lane of the last frame. A lane costs, for
// every hazard box in the look-ahead, how wide the crowd overlaps the box (grown by a margin) as
// it enters, crosses and leaves it, the crowd moving from where it is toward the lane at the
// planning side speed: a lane that cannot be reached in time costs what the path through the
// hazard costs. Walls cost
// more than kill volumes and pits, since a crowd pressed against one stops; a declared danger (the
// side an obstacle's record names) costs less than either.
//
// The gate side wins: when the crowd needs all the time left to reach it (the gate is within the
// steering horizon), the answer is the preferred x; before that only lanes from which the side can
// still be reached in time count. A clear preferred x always wins (with nothing ahead the answer is
// the preferred x, as without look-ahead); otherwise, among the lanes of least cost, the last
// frame's lane, then the preferred x, then the lane nearest the crowd, so the answer never swings
// between lanes that are as good as each other. Main thread or any: no state.
#include <optional>
#include <span>

struct LaneHazard {
    /// Declared: where the obstacle's record says its danger stands, before its parts show it.
    enum class Kind { Kill, Pit, Wall, Declared };
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    Kind kind = Kind::Kill;
};

struct LaneGate {
    float x = 0.0f;       ///< the chosen side's centre
    float seconds = 0.0f; ///< time until the crowd's front reaches it
};

struct LaneQuery {
    float crowdX = 0.0f;    ///< the crowd's centre now
    float crowdZ = 0.0f;    ///< ... along the road
    float halfWidth = 0.5f; ///< half the crowd's width (and its half-depth: crowds run round)
    float forwardSpeed = 12.0f;
    float sideSpeed = 4.0f; ///< units a second the crowd is assumed to move sideways
    float laneLimit = 3.0f; ///< the centre stays within ±laneLimit
    float preferredX = 0.0f;
    float lookAheadSeconds = 1.0f;
    std::optional<LaneGate> gate;
    std::optional<float> previousLane;
};

class LaneChoice {
public:
    /// Lanes spread over the band (the preferred x and the last lane come on top).
    static constexpr int LANES = 15;
    /// Width (units) a box grows by on each side: members jostle, the crowd's edge is not exact.
    static constexpr float MARGIN = 0.35f;
    /// Costs closer than this are equal (units of overlap).
    static constexpr float EQUAL_COST = 0.05f;
    /// Seconds kept in hand when the gate side must still be reached.
    static constexpr float GATE_MARGIN = 0.35f;
    /// A wall costs this many times its overlap.
    static constexpr float WALL_WEIGHT = 3.0f;
    /// A declared danger costs this many times its overlap: less than the parts themselves, so
    /// that where a part really stands decides once it is in sight.
    static constexpr float DECLARED_WEIGHT = 0.5f;

    /// The x to steer to.
    static float Choose(const LaneQuery& query, std::span<const LaneHazard> hazards);
    /// What `lane` costs (the weighted overlaps summed over the samples; 0 = clear).
    static float Cost(const LaneQuery& query, std::span<const LaneHazard> hazards, float lane);
};
