#pragma once
// EndPyramid: the stair finale of an ordinary level, on the stair object. Its solid collider `_coll`
// stands at the foot; the numbered steps (StairStep) are its descendants, numbered from 0 in
// hierarchy order when it first runs, each with a multiplier label lying on it ("x1.0", "x1.2", …
// printed from integer tenths, 10 + 2 × number) made from `_prefTextCoeff`. It makes the level's
// win type STAIRS.
//
// Arrival: the first member of the player's crowd (layer "PLAYER", a Human among the collider's
// ancestors) to touch the foot while `_coll` is enabled brings its crowd onto the stair: members
// beyond MAX_PLAYER_HUMANS leave from the front of the list and are destroyed, the game manager
// counts the crowd's end as a win, the crowd stacks into its pyramid (Crowd::PullFormationLongPiramid),
// sideways steering is blocked, `_coll` is disabled, and three routines start: after
// `_delayPrestart` seconds "CAMERA_NEW_STATE" with "PreStair"; every physics step the crowd slides
// toward x = 0 by at most SPEED_CENTERING_CROWD; the forward speed rises linearly over one second
// to MULTIPLY_FINISH_SPEED times its value. A camera point (`_prefCameraStairs`) is made at the crowd
// beside the stair and "INIT_CAMERA_TARGET_SMOOTH_DAMP" (its transform) and "ON_FINISH_STAIR" are
// emitted.
//
// Reward: on "STAIRS_STEP_COLLISION" with a step numbered above the highest so far, that becomes the
// highest and the level's coins are replaced by ApplayUpgradeIncome(StepPay(number, EarnedStairs)):
// the multiplier printed on the step below, counted in tenths so that no rounding of the product
// loses a coin. `_vibroStair` pulses when set.
//
// The crowd used up ("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", once a crowd has arrived): the last step
// fully climbed (the highest − 1) gets confetti at both edges, its reached material and the coin
// burst `_prefCoinBurst` (when set); with no such step (none reached, or only step 0) the log gets
// "Error Confetty" and the highest number, and nothing is shown. The same moment, or a member on the
// top step, slows play down to `_slowMotionScale` and back (GameTimeManager) once; the top step also
// sends the camera to "EndStair" (the crowd's end does that through the rig itself).
//
// It hears its events while enabled. Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/assets/ReflectedData.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/Flow/VibrationConfig.h"
#include "game/Foundation/EventArg.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class TextMesh;
}

namespace Tavrel {

class Controller;
class Crowd;
class PointLookCameraStairs;
class StairStep;

class EndPyramid final : public Engine::Component, public Engine::IDataCheck {
public:
    static constexpr float COEFF_HEIGHT_DIVIATE_LENGHT = 0.6f;
    static constexpr float MULTIPLY_FINISH_SPEED = 1.1f;
    static constexpr float SPEED_CENTERING_CROWD = 0.1f;
    static constexpr int MAX_PLAYER_HUMANS = 200;
    static constexpr float COEFF_STAIR = 0.2f;
    static constexpr std::string_view X = "x";
    static inline const Engine::Vector3 OFFSET_TEXT{0.0f, 0.51f, -0.15f};
    static inline const Engine::Vector3 OFFSET_FX_RIGHT{0.0f, 0.5f, 0.0f};
    static inline const Engine::Vector3 OFFSET_FX_LEFT{0.0f, 0.5f, 0.0f};

    EndPyramid() = default;
    /// Copies the designer values; the run's state starts fresh.
    EndPyramid(const EndPyramid& other);

    /// The label of step `number`: "x" and the multiplier 1 + 0.2 × number with one decimal.
    static std::string LabelText(int number);
    /// The coins for touching step `number` before the income upgrade: the integer part of
    /// (10 + 2 × (number − 1)) × earnedStairs / 10.
    static int32_t StepPay(int number, float earnedStairs);

    int IndexLastStep() const { return _indexLastStep; }
    const std::vector<Engine::Ref<StairStep>>& Stairs() const { return _stairs; }
    const std::vector<Engine::Ref<Engine::TextMesh>>& Labels() const { return _textX; }
    Crowd* ArrivedCrowd() const { return _crowd.Get(); }
    /// Members on the stair after the trim; −1 before the arrival.
    int ArrivedMembers() const { return _arrivedMembers; }
    PointLookCameraStairs* CameraPoint() const { return _pointLookCamera.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<EndPyramid>& type);

private:
    void SetUp();
    void Arrive(Crowd& crowd);
    void OnStep(const EventArg& data);
    /// The two handlers of the crowd's end: confetti (with the coin burst and the top moment),
    /// then the highlight.
    void OnConfetti(const EventArg& data);
    void OnHighlight(const EventArg& data);
    /// The last step fully climbed, or nullptr when there is none.
    StairStep* LitStep() const;
    void TopMoment();
    Engine::Routine CameraDelay();
    Engine::Routine Centring();
    Engine::Routine SpeedUp();

    Engine::Ref<Engine::Collider> _coll;
    Engine::TemplateRef<PointLookCameraStairs> _prefCameraStairs;
    float _delayPrestart = 0.5f;
    Engine::TemplateRef<> _prefTextCoeff;
    Engine::TemplateRef<> _prefParticleConfetty;
    Engine::TemplateRef<> _prefCoinBurst;
    Engine::DataRef<VibrationConfig> _vibroStair;
    float _slowMotionScale = 0.35f;

    Engine::Ref<Crowd> _crowd;
    Engine::Ref<Controller> _controller;
    Engine::Ref<PointLookCameraStairs> _pointLookCamera;
    std::vector<Engine::Ref<StairStep>> _stairs;
    std::vector<Engine::Ref<Engine::TextMesh>> _textX;
    int _indexLastStep = -1;
    int _arrivedMembers = -1;
    bool _setUp = false;
    bool _topMoment = false;
};

} // namespace Tavrel
