/*
 * Stacks a crowd's members into pyramids and lines by writing their transforms directly. RowPlan
 * turns a head count into row widths, and PullLongPiramid follows that plan over many physics
 * steps, testing after each wait that the crowd, the root and the members still exist. The Make
 * functions work out their places within one call. In each layout StopAndHold comes before the
 * placing, since a body still driven by physics or a move target would drift off the position
 * written to it.
 */
#include "game/Crowd/PyramidFormation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/core/WaitForFixedUpdate.h"
#include "engine/physics/Rigidbody.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"

#include <algorithm>
#include <string>

namespace Tavrel {
namespace {

const Engine::Vector3 RIGHT{1.0f, 0.0f, 0.0f};
const Engine::Vector3 UP{0.0f, 1.0f, 0.0f};

// How fast a row closes in: t grows by physics step × this per tick.
constexpr float PULL_SPEED = 12.0f;
// The pull toward the anchor of a member waiting for its row.
constexpr float WAITING_PULL = 4.0f;

// Expired references are skipped. Nothing in these layouts makes a body dynamic again, so members
// stay kinematic until other code changes that.
void StopAndHold(const PyramidFormation::Members& humans) {
    for (const Engine::Ref<Human>& ref : humans) {
        if (Human* human = ref.Get()) {
            human->SetTargetMove(nullptr);
            if (Engine::Rigidbody* body = human->Rb()) {
                body->SetIsKinematic(true);
            }
        }
    }
}

// A member that left the crowd on the way (a stair step keeps it) is no longer the routine's.
bool InCrowd(const Crowd& crowd, const Human& human) {
    const Crowd::HumanList& members = crowd.Humans();
    return std::any_of(members.begin(), members.end(),
                       [&human](const Engine::Ref<Human>& ref) { return ref.Get() == &human; });
}

// Accepts null so that callers can pass Ref::Get() straight in; a lost member leaves its place
// empty.
void PlaceAt(Human* human, const Engine::Vector3& position) {
    if (human != nullptr) {
        human->GetTransform().SetPosition(position);
    }
}

} // namespace

// Plans full rows first and keeps the leftover for the end. For 8 members at 1, 2 the loop plans 1
// 1 2 2, has 2 left at width 3, and the insertion gives 1 1 2 2 2. With countInRowStart 1 a
// leftover finds its equal, because the smaller widths are planned already.
std::vector<int> PyramidFormation::RowPlan(int count, int countInRowStart, int countRow) {
    std::vector<int> rows;
    int remaining = count;
    int width = countInRowStart;
    int remainder = 0;
    while (remaining > 0) {
        for (int r = 0; r < countRow; ++r) {
            if (remaining == 0) {
                break;
            }
            if (remaining >= width) {
                rows.push_back(width);
                remaining -= width;
            } else {
                remainder = remaining;
                remaining = 0;
            }
        }
        ++width;
        if (countRow < 1) {
            break; // a programmer error; without it the plan would never end
        }
    }
    if (remainder > 0) {
        const auto same = std::find(rows.begin(), rows.end(), remainder);
        if (same != rows.end()) {
            rows.insert(same, remainder);
        }
    }
    return rows;
}

// The parameters are taken by value: a coroutine keeps its own copies across suspensions, while a
// reference could dangle once the caller has returned.
Engine::Routine PyramidFormation::PullLongPiramid(Members humans, Engine::Vector3 spawnerPosition,
                                                  float offsetRight, float offsetUp, int countInRowStart,
                                                  int countRow) {
    if (humans.empty() || !humans.front()) {
        co_return;
    }
    Crowd* crowd = humans.front()->GetCrowd();
    if (crowd == nullptr) {
        co_return;
    }
    // The crowd can be destroyed while the routine waits, so this is tested before crowdTransform,
    // a plain C++ reference, is used again.
    Engine::Ref<Crowd> crowdRef(crowd);
    Engine::Transform& crowdTransform = crowd->GetTransform();

    // Fill: the most central members first, so the nearest to the anchor ends on top.
    const std::vector<int> plan = RowPlan(static_cast<int>(humans.size()), countInRowStart, countRow);
    std::vector<Members> rows(plan.size());
    Members pool = humans;
    for (size_t row = 0; row < plan.size(); ++row) {
        for (int slot = 0; slot < plan[row] && !pool.empty(); ++slot) {
            Human* centre = crowd->GetCenteringHuman(pool);
            centre->SetTargetFightPoint(&crowd->GetTransform(), WAITING_PULL);
            rows[row].push_back(Engine::Ref<Human>(centre));
            pool.erase(std::find(pool.begin(), pool.end(), Engine::Ref<Human>(centre)));
        }
    }

    // Target points under the crowd, row j hanging j × offsetUp below the spawner, centred.
    std::vector<std::vector<Engine::Ref<Engine::Transform>>> points(rows.size());
    // Starts one step high because the loop subtracts a step before use: row 0 lies at the
    // spawner's height, row 2 two steps below.
    Engine::Vector3 rowOffset = UP * offsetUp;
    for (size_t row = 0; row < rows.size(); ++row) {
        const float n = static_cast<float>(rows[row].size());
        // Three slots at spacing 1 start at 0.5 - 1.5 = -1 and lie at -1, 0 and 1; two lie at -0.5
        // and 0.5.
        Engine::Vector3 slotOffset = RIGHT * offsetRight * 0.5f - RIGHT * offsetRight * n * 0.5f;
        rowOffset -= UP * offsetUp;
        for (size_t slot = 0; slot < rows[row].size(); ++slot) {
            Engine::GameObject& point =
                Engine::GameObject::Create(std::to_string(row) + "  " + std::to_string(slot));
            point.GetTransform().SetParent(&crowdTransform, false);
            point.GetTransform().SetPosition(spawnerPosition + rowOffset + slotOffset);
            points[row].push_back(Engine::Ref<Engine::Transform>(&point.GetTransform()));
            slotOffset += RIGHT * offsetRight;
        }
    }

    Engine::GameObject& rootObject = Engine::GameObject::Create("RootPiramid");
    // Set to the world origin before parenting, which keeps the world position, so that altitude
    // below starts at zero.
    rootObject.GetTransform().SetPosition(Engine::Vector3(0.0f));
    rootObject.GetTransform().SetParent(&crowdTransform, true);
    const Engine::Ref<Engine::Transform> root(&rootObject.GetTransform());

    // Grows by one step per row and cancels the depth of that row's points: row 2 hangs two steps
    // down and gets two steps added, so it arrives at the spawner's height. The same value lifts
    // the root and the rows attached to it.
    Engine::Vector3 altitude = root->GetPosition();
    for (size_t row = 0; row < rows.size(); ++row) {
        if (!crowdRef) {
            co_return;
        }
        // Later rows wait while earlier ones are pulled in, and a member may have left by then.
        // Stopping only those still in the crowd lets a departed one keep its own movement.
        Members staying;
        for (const Engine::Ref<Human>& ref : rows[row]) {
            if (ref && InCrowd(*crowdRef, *ref)) {
                staying.push_back(ref);
            }
        }
        StopAndHold(staying);
        float t = 0.0f;
        do {
            // At 0.02 s per step t runs 0.24, 0.48, 0.72, 0.96, 1. Each Lerp starts from the
            // current position, so the distance left falls to about 76, 40, 11 and 0.4 per cent,
            // then to nothing: the last pass uses exactly 1 and lands on the target.
            t = Engine::Mathf::Clamp(t + Engine::Time::FixedDeltaTime() * PULL_SPEED, 0.0f, 1.0f);
            if (!crowdRef || !root) {
                co_return;
            }
            for (size_t slot = 0; slot < rows[row].size(); ++slot) {
                Human* human = rows[row][slot].Get();
                const Engine::Transform* point = points[row][slot].Get();
                if (human != nullptr && point != nullptr && InCrowd(*crowdRef, *human)) {
                    Engine::Transform& transform = human->GetTransform();
                    transform.SetPosition(Engine::VectorMath::Lerp(transform.GetPosition(),
                                                                   point->GetPosition() + altitude, t));
                }
            }
            root->SetPosition(
                Engine::VectorMath::Lerp(root->GetPosition(), crowdTransform.GetPosition() + altitude, t));
            co_await Engine::WaitForFixedUpdate();
        } while (t < 1.0f);
        if (!root) {
            co_return;
        }
        // Attached only after arrival, so that the rising root carries the row from here on;
        // attached earlier, its movement would mix with the pull.
        for (const Engine::Ref<Human>& ref : rows[row]) {
            if (Human* human = ref.Get(); human != nullptr && crowdRef && InCrowd(*crowdRef, *human)) {
                human->GetTransform().SetParent(root.Get(), true);
            }
        }
        altitude += UP * offsetUp;
    }
    for (const Members& row : rows) {
        for (const Engine::Ref<Human>& ref : row) {
            if (Human* human = ref.Get(); human != nullptr && crowdRef && InCrowd(*crowdRef, *human)) {
                human->GetTransform().SetParent(&crowdRef->GetTransform(), true);
            }
        }
    }
    co_await Engine::NextFrame();
}

void PyramidFormation::MakePyramid(const Members& humans, const Engine::Vector3& spawnerPosition,
                                   float offsetRight, float offsetUp) {
    StopAndHold(humans);
    const int count = static_cast<int>(humans.size());
    int diagonals = 0;
    int index = 0;
    for (int k = 0; index < count; ++k) {
        ++diagonals;
        // With spacing and step 1, diagonal 2 places (2, 0), (1.5, 1) and (1, 2) relative to the
        // spawner. With (0, 0), (1, 0) and (0.5, 1) from the earlier diagonals, six members form
        // rows of 3, 2 and 1.
        Engine::Vector3 position = spawnerPosition + RIGHT * offsetRight * static_cast<float>(k);
        for (int step = 0; step <= k && index < count; ++step, ++index) {
            PlaceAt(humans[static_cast<size_t>(index)].Get(), position);
            position += UP * offsetUp - RIGHT * offsetRight * 0.5f;
        }
    }
    // Ends at 0 when the last diagonal is full, otherwise at minus the number of its empty places:
    // 6 members give 0, 5 give -1, 4 give -2.
    int residue = count;
    for (int take = 1; residue > 0; ++take) {
        residue -= take;
    }
    const float c = residue == -1 ? 0.5f : 1.0f;
    const Engine::Vector3 shift =
        -(RIGHT * offsetRight * static_cast<float>(diagonals) * 0.5f - c * RIGHT * offsetRight);
    for (const Engine::Ref<Human>& ref : humans) {
        if (Human* human = ref.Get()) {
            PlaceAt(human, human->GetTransform().GetPosition() + shift);
        }
    }
}

void PyramidFormation::MakeLongPyramid(const Members& humans, const Engine::Vector3& spawnerPosition,
                                       float offsetRight, float offsetUp, int countInRowStart, int countRow) {
    StopAndHold(humans);
    if (humans.empty() || countRow < 1) {
        return;
    }
    std::vector<Members> rows;
    std::vector<float> heights;
    Engine::Vector3 offset(0.0f);
    int width = countInRowStart;
    size_t next = 0;
    while (next < humans.size()) {
        for (int r = 0; r < countRow && next < humans.size(); ++r) {
            // One height per row, paired by index for the flip. 13 members at 1, 2 with step 1
            // give rows 1 1 2 2 3 3 1 at heights 0 to 6.
            heights.push_back(offset.y);
            Members row;
            for (int i = 0; i < width && next < humans.size(); ++i, ++next) {
                PlaceAt(humans[next].Get(),
                        spawnerPosition + offset + RIGHT * offsetRight * static_cast<float>(i));
                row.push_back(humans[next]);
            }
            rows.push_back(std::move(row));
            offset += UP * offsetUp;
        }
        // Width stops growing with the last member, so the search below can compare against the
        // width the last row was meant to have.
        if (next < humans.size()) {
            ++width;
        }
    }

    // A short row among the last `countRow` (searched from the top) becomes the apex column.
    Members column;
    for (int back = 0; back < countRow && back < static_cast<int>(rows.size()); ++back) {
        const size_t at = rows.size() - 1 - static_cast<size_t>(back);
        if (static_cast<int>(rows[at].size()) < width) {
            column = std::move(rows[at]);
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
            heights.erase(heights.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        }
    }

    // Flip: the narrowest rows go on top; the stored offset alone is the new height.
    for (size_t k = 0; k < rows.size(); ++k) {
        // Mirrors the index: of six rows, row 0 gets heights[5] and row 5 gets heights[0].
        const float y = heights[rows.size() - 1 - k];
        for (const Engine::Ref<Human>& ref : rows[k]) {
            if (Human* human = ref.Get()) {
                Engine::Vector3 position = human->GetTransform().GetPosition();
                position.y = y;
                PlaceAt(human, position);
            }
        }
    }

    // The loop above left offset one step past the last row built. For 13 members and a spawner at
    // height 0, 7 - 2 + 1 = 6 puts the first column member just above the apex at 5.
    offset -= UP * offsetUp * 2.0f;
    for (const Engine::Ref<Human>& ref : column) {
        offset += UP * offsetUp;
        PlaceAt(ref.Get(), spawnerPosition + offset);
    }

    for (const Members& row : rows) {
        // Rows were laid out from the spawner's x towards +x, so half the span comes off: 0, 1, 2
        // become -1, 0, 1.
        const float shift = offsetRight * static_cast<float>(row.size() - 1) / 2.0f;
        for (const Engine::Ref<Human>& ref : row) {
            if (Human* human = ref.Get()) {
                PlaceAt(human, human->GetTransform().GetPosition() - RIGHT * shift);
            }
        }
    }
}

Engine::Vector3 PyramidFormation::MakeVerticalLine(const Members& humans,
                                                   const Engine::Vector3& spawnerPosition, float offsetUp,
                                                   float offsetRight, int countInRow) {
    if (humans.empty()) {
        Engine::Log::Warning("PyramidFormation: a vertical line of no members; nothing placed");
        return spawnerPosition;
    }
    if (countInRow < 1) {
        Engine::Log::Warning("PyramidFormation: a vertical line of {} per row; using 1", countInRow);
        countInRow = 1;
    }
    StopAndHold(humans);
    // Centres a full row: 3 per row at spacing 1 lie at -1, 0 and 1. Index 7 is then row 2, column
    // 1, at x 0 and two steps up. A short last row fills from column 0 and is not centred
    // separately.
    const float centre = static_cast<float>(countInRow - 1) * offsetRight * 0.5f;
    for (size_t index = 0; index < humans.size(); ++index) {
        const int row = static_cast<int>(index) / countInRow;
        const int column = static_cast<int>(index) % countInRow;
        PlaceAt(humans[index].Get(), spawnerPosition + UP * offsetUp * static_cast<float>(row) +
                                         RIGHT * (offsetRight * static_cast<float>(column) - centre));
    }
    const Human* last = humans.back().Get();
    return last != nullptr ? last->GetTransform().GetPosition() : spawnerPosition;
}

} // namespace Tavrel
