#pragma once
// BoundsControllerChecker: keeps track of the player crowd's leftmost and rightmost members, so
// that steering stops when the crowd's edge reaches a side of the track (Controller), and keeps
// the crowd on the road while it runs.
//
// It lives on the player's crowd object (the anchor its members run to). Every frame, and at once
// whenever the crowd reports a new member count, it finds the members with the smallest and the
// largest world x among all of them: the crowd changes shape as it runs (members jostle, a gate's
// members arrive scattered, a fight leaves them spread), so the members at the edges are found
// afresh rather than kept from the last count change.
//
// With a `_roadHalfWidth` (the road's half-width less a member's radius), while the crowd's
// controller steers, a crowd that stands past one edge of the road — a crowd that grew wide at a
// gate near the side — is moved back towards the middle by what stands past, at most
// RECENTRE_SPEED units a second and never past the steering band (Controller::ClampBounds); a
// crowd wider than the road on both sides is left where it is. The statics assume one player crowd
// at a time. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>

namespace Tavrel {

class Crowd;
class Human;

class BoundsControllerChecker final : public Engine::Component {
public:
    /// Units a second the anchor moves back towards the middle.
    static constexpr float RECENTRE_SPEED = 3.0f;

    /// The members with the smallest / largest world x found by the last scan, or null (none
    /// yet, an empty crowd, or the member is gone).
    static Human* Left() { return _left.Get(); }
    static Human* Right() { return _right.Get(); }

    /// Designer value: the half-width members keep within (0: no recentring).
    void SetRoadHalfWidth(float halfWidth) { _roadHalfWidth = halfWidth; }

    /// Scans now; the crowd calls it with its new member count.
    void RunUpdateBounds(int count);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<BoundsControllerChecker>& type);

private:
    void Scan();
    void Recentre();

    static Engine::Ref<Human> _left;
    static Engine::Ref<Human> _right;

    Engine::Ref<Crowd> _crowd;
    float _roadHalfWidth = 0.0f;
};

} // namespace Tavrel
