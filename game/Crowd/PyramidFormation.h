#pragma once
// PyramidFormation: the stacked layouts of a crowd's existing members, as HumanCreator runs them.
//
// All positions are world positions derived from the spawner's world position; "right" and "up"
// are the world axes +x and +y.
// - PullLongPiramid builds the finale pyramid row by row as a routine on the spawner: the members
//   nearest to the crowd's anchor take the top rows, each new row is pulled in at the spawner's
//   height while the finished rows, carried by a "RootPiramid" object under the crowd, rise by
//   `offsetUp` per row. A row takes ceil(1 / (physics step × 12)) physics steps (five at 0.02 s).
//   The target points ("row  slot") and the root stay under the crowd object afterwards. A member
//   that leaves the crowd meanwhile (a stair step keeps it) is left where it is from then on.
// - MakePyramid (diagonals), MakeLongPyramid and MakeVerticalLine place every member at once; they
//   first clear the members' move targets and make their bodies kinematic.
// Callers keep `countRow` >= 1 and `countInRow` >= 1; MakeVerticalLine on no members or fewer than
// one per row logs a warning and places nothing or one per row.
// Main thread only.
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace Tavrel {

class Human;

class PyramidFormation {
public:
    using Members = std::vector<Engine::Ref<Human>>;

    /// Slots per row of the finale pyramid, top row first, for `count` members: widths
    /// countInRowStart, +1, +2, ... each repeated `countRow` times; a last short row goes in
    /// before the first planned row of its width (13 members at 1, 2 give 1 1 1 2 2 3 3).
    static std::vector<int> RowPlan(int count, int countInRowStart, int countRow);

    /// The finale pyramid's routine; run it with the spawner's StartRoutine. Does nothing for an
    /// empty list.
    static Engine::Routine PullLongPiramid(Members humans, Engine::Vector3 spawnerPosition, float offsetRight,
                                           float offsetUp, int countInRowStart, int countRow);

    /// Diagonals k = 0, 1, ... of k + 1 members each, rising by `offsetUp` and stepping back half
    /// a spacing per member, then shifted so the stack is centred (see the source).
    static void MakePyramid(const Members& humans, const Engine::Vector3& spawnerPosition, float offsetRight,
                            float offsetUp);
    /// Rows built bottom-up, widening by one every `countRow` rows, flipped so the narrow rows
    /// are on top, a short top row stood on the apex as a column, each row centred.
    static void MakeLongPyramid(const Members& humans, const Engine::Vector3& spawnerPosition,
                                float offsetRight, float offsetUp, int countInRowStart, int countRow);
    /// Rows of `countInRow` rising by `offsetUp`, centred in x; returns the last member's position.
    static Engine::Vector3 MakeVerticalLine(const Members& humans, const Engine::Vector3& spawnerPosition,
                                            float offsetUp, float offsetRight, int countInRow);
};

} // namespace Tavrel
