/*
 * Fits the start panel around what the camera will show: the level pill and title above the first
 * gates, the hint and what follows it below the runners. Awake records the designed positions, and
 * each LateUpdate projects gates and runners to screen rectangles and places everything again from
 * those recorded positions. Because the results are never fed back as input, running it every
 * frame does not make the layout creep. When a target cannot be found, the panel is left as it
 * stands.
 */
#include "game/UI/StartPanelLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"
#include "game/Camera/CameraManager.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Flow/CrowdPlayerSeam.h"
#include "game/Track/Gate.h"
#include "game/Track/GateSide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Modules::UI {
namespace {

// A runner's figure from its feet, and the half-width of its body, in world units.
constexpr float FIGURE_HEIGHT = 1.9f;
constexpr float FIGURE_HALF_WIDTH = 0.35f;
// Lines of a world label, in ems.
constexpr float LABEL_LINE_EMS = 1.16f;
// The title band is never scaled below this.
constexpr float MIN_TITLE_SCALE = 0.5f;
// Gates this close behind each other (consecutive gate tiles) are read together.
constexpr float GATES_IN_A_ROW = 12.0f;
// Moves below this many canvas units are not made (no relayout for rounding).
constexpr float STILL = 0.5f;

/// Grows a screen rectangle to hold points.
class Extent {
public:
    // Keeps a reference, so the projection must outlive this object.
    explicit Extent(const Tavrel::CameraProjection& view) : _view(view) {}

    void Add(const Engine::Vector3& world) {
        // A point without a screen position is skipped, so the rectangle covers only the points
        // that could be projected.
        if (const std::optional<Engine::Vector2> at = _view.ToScreen(world)) {
            _min = glm::min(_min, *at);
            _max = glm::max(_max, *at);
            _any = true;
        }
    }
    std::optional<Engine::UiRect> Rect() const {
        if (!_any) {
            return std::nullopt;
        }
        return Engine::UiRect{_min.x, _min.y, _max.x - _min.x, _max.y - _min.y};
    }

private:
    const Tavrel::CameraProjection& _view;
    // The two corners start inverted, at the largest and the lowest float, so the first point
    // replaces both. They mean nothing until then, which is why Rect checks _any.
    Engine::Vector2 _min{std::numeric_limits<float>::max()};
    Engine::Vector2 _max{std::numeric_limits<float>::lowest()};
    bool _any = false;
};

const Tavrel::CameraManager* FindRig() {
    const Engine::Camera* camera = Engine::Camera::Main();
    return camera != nullptr ? camera->GetComponentInParent<Tavrel::CameraManager>(true) : nullptr;
}

/// The gates the player reads first: the nearest ahead of `z` in the active scene and those
/// standing right behind it (gate tiles in a row), nearest first; empty without a gate ahead.
std::vector<const Tavrel::Gate*> FirstGatesAhead(float z) {
    std::vector<const Tavrel::Gate*> ahead;
    if (!Engine::World::HasCurrent()) {
        return ahead;
    }
    std::vector<Tavrel::Gate*> gates;
    for (const Engine::GameObject* root : Engine::World::Current().GetActiveScene().GetRootGameObjects()) {
        gates.clear();
        root->GetComponentsInChildren<Tavrel::Gate>(gates);
        for (const Tavrel::Gate* gate : gates) {
            if (gate->GetTransform().GetPosition().z > z) {
                ahead.push_back(gate);
            }
        }
    }
    std::sort(ahead.begin(), ahead.end(), [](const Tavrel::Gate* a, const Tavrel::Gate* b) {
        return a->GetTransform().GetPosition().z < b->GetTransform().GetPosition().z;
    });
    // Each gate is compared with the one before it, not with the first, so a long row may span far
    // more than the limit. Gates at z 30, 40 and 55 keep the first two: 40 - 30 = 10 is within 12,
    // 55 - 40 = 15 ends the row.
    size_t kept = ahead.empty() ? 0 : 1;
    while (kept < ahead.size() &&
           ahead[kept]->GetTransform().GetPosition().z - ahead[kept - 1]->GetTransform().GetPosition().z <=
               GATES_IN_A_ROW) {
        ++kept;
    }
    ahead.resize(kept);
    return ahead;
}

void AddBox(Extent& extent, const Engine::BoxCollider& box) {
    const Engine::Transform& transform = box.GetTransform();
    const Engine::Vector3 half = 0.5f * box.GetSize();
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the counter choose the side on x, y and z: corner 5 is binary 101,
        // so +x, -y, +z. All eight corners are needed because a turned box under perspective may
        // have any of them outermost.
        const Engine::Vector3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                                   (corner & 4) != 0 ? 1.0f : -1.0f);
        extent.Add(transform.TransformPoint(box.GetCenter() + sign * half));
    }
}

void AddRunner(Extent& extent, const Engine::Vector3& feet) {
    for (const float side : {-FIGURE_HALF_WIDTH, FIGURE_HALF_WIDTH}) {
        extent.Add(feet + Engine::Vector3(side, 0.0f, 0.0f));
        extent.Add(feet + Engine::Vector3(side, FIGURE_HEIGHT, 0.0f));
    }
}

} // namespace

// Gives the screen rectangles of the first gates and of the player's crowd as seen from the rig's
// start view, which need not be where the camera is now. It returns nothing unless rig, crowd,
// view and a gate ahead all exist and both groups have at least one projected point.
std::optional<StartPanelLayout::Targets> StartPanelLayout::ProjectTargets(const Engine::Vector2& screenSize) {
    const Tavrel::CameraManager* rig = FindRig();
    const Tavrel::Crowd* crowd = Tavrel::CrowdPlayerSeam::CrowdPlayer();
    if (rig == nullptr || crowd == nullptr) {
        return std::nullopt;
    }
    const std::optional<Tavrel::CameraProjection> view = rig->StartProjection(screenSize);
    const std::vector<const Tavrel::Gate*> gates = FirstGatesAhead(crowd->GetTransform().GetPosition().z);
    if (!view || gates.empty()) {
        return std::nullopt;
    }
    Extent gateExtent(*view);
    for (const Tavrel::Gate* gate : gates) {
        for (const Engine::Ref<Tavrel::GateSide>& side : gate->GatesSide()) {
            if (const Tavrel::GateSide* open = side.Get()) {
                if (const Engine::BoxCollider* box = open->GetComponent<Engine::BoxCollider>()) {
                    AddBox(gateExtent, *box);
                }
            }
        }
    }
    Extent runnerExtent(*view);
    // The crowd's own position counts as a runner, so the rectangle has a base even when the list
    // of humans is empty.
    AddRunner(runnerExtent, crowd->GetTransform().GetPosition());
    for (const Engine::Ref<Tavrel::Human>& member : crowd->Humans()) {
        if (const Tavrel::Human* human = member.Get()) {
            AddRunner(runnerExtent, human->GetTransform().GetPosition());
        }
    }
    std::vector<Engine::TextMesh*> labels;
    crowd->GetGameObject().GetComponentsInChildren<Engine::TextMesh>(labels);
    for (const Engine::TextMesh* label : labels) {
        // Half the height of one text line in world units: font size 2 at scale 1 gives 0.5 * 1.16
        // * 2 = 1.16. The same amount is used sideways, so the text's real width is not measured;
        // Relayout needs only the lower edge of this rectangle.
        const float half =
            0.5f * LABEL_LINE_EMS * label->GetFontSize() * label->GetTransform().GetLossyScale().y;
        const Engine::Vector3 at = label->GetTransform().GetPosition();
        runnerExtent.Add(at + Engine::Vector3(-half, half, 0.0f));
        runnerExtent.Add(at + Engine::Vector3(half, -half, 0.0f));
    }
    const std::optional<Engine::UiRect> gateRect = gateExtent.Rect();
    const std::optional<Engine::UiRect> runnerRect = runnerExtent.Rect();
    if (!gateRect || !runnerRect) {
        return std::nullopt;
    }
    return Targets{*gateRect, *runnerRect};
}

void StartPanelLayout::Awake() {
    // An unset reference gets a zero position as a placeholder; Move and Relayout check the
    // reference before using it.
    _titleBase = {_title, _title ? _title->GetAnchoredPosition() : Engine::Vector2(0.0f)};
    _titleScale = _title ? _title->GetScale() : Engine::Vector2(1.0f);
    _pillBase = {_levelPill, _levelPill ? _levelPill->GetAnchoredPosition() : Engine::Vector2(0.0f)};
    _belowBase.clear();
    for (const Engine::Ref<Engine::RectTransform>& rect : _belowRunner) {
        _belowBase.push_back({rect, rect ? rect->GetAnchoredPosition() : Engine::Vector2(0.0f)});
    }
    // Relayout does nothing until this is set, since it would otherwise place things from
    // positions that were not recorded yet.
    _captured = true;
}

void StartPanelLayout::LateUpdate() {
    Relayout();
}

void StartPanelLayout::Move(const Placed& placed, const Engine::Vector2& position) {
    Engine::RectTransform* rect = placed.rect.Get();
    // Compared with where the rectangle is now, so a slow drift is not lost: it adds up until it
    // reaches the threshold and is then made in one move.
    if (rect != nullptr && glm::length(rect->GetAnchoredPosition() - position) >= STILL) {
        rect->SetAnchoredPosition(position);
    }
}

void StartPanelLayout::Relayout() {
    Engine::RectTransform* pill = _levelPill.Get();
    const Engine::RectTransform* area = pill != nullptr ? pill->GetParentRect() : nullptr;
    const Engine::Canvas* canvas = pill != nullptr ? pill->GetCanvas() : nullptr;
    // The pill supplies both the area and the canvas scale, so without it the title and the hint
    // are not laid out either. The scale must be above zero because screen distances are divided
    // by it.
    if (!_captured || area == nullptr || canvas == nullptr || canvas->GetScaleFactor() <= 0.0f) {
        return;
    }
    const Engine::UiRect safe = area->GetScreenRect();
    const Engine::Vector2Int screen = Engine::UiScreen::Size();
    const std::optional<Targets> targets =
        ProjectTargets(Engine::Vector2(static_cast<float>(screen.x), static_cast<float>(screen.y)));
    if (safe.height <= 0.0f || !targets) {
        return;
    }
    const float unit = canvas->GetScaleFactor();
    const float safeTop = safe.y + safe.height;

    // From the top of the safe area down, in canvas units (the pill and the band hang from it).
    const float gateTop = (safeTop - targets->gate.Max().y) / unit;
    const float pillHeight = pill->GetSizeDelta().y;
    // Measured downwards from the top, so the signs of y are flipped. The pill only moves up from
    // its design place: designed at 300, with the gates' top at 400, a margin of 20 and a height
    // of 100, it goes to min(300, 280) = 280 and ends at 380. The outer max keeps it on screen
    // even if it then covers a gate.
    const float pillTop = std::max(_margin, std::min(-_pillBase.position.y, gateTop - _margin - pillHeight));
    Move(_pillBase, Engine::Vector2(_pillBase.position.x, -pillTop));
    if (Engine::RectTransform* title = _title.Get()) {
        const float bandHeight = title->GetSizeDelta().y;
        const float room = pillTop - 2.0f * _margin;
        float bandTop = -_titleBase.position.y;
        float scale = 1.0f;
        // The band is touched only when it would reach into the margin above the pill; otherwise
        // it returns to its designed place and full scale.
        if (bandTop + bandHeight > pillTop - _margin) {
            // With the pill at 280 and a margin of 20, room is 240. A band 300 high shrinks to 0.8
            // and starts at 20; one 200 high keeps its scale and just moves up to 60. One 600 high
            // stops at the minimum, 0.5, and overlaps the pill.
            scale = std::clamp(room / bandHeight, MIN_TITLE_SCALE, 1.0f);
            bandTop = std::max(_margin, pillTop - _margin - bandHeight * scale);
        }
        Move(_titleBase, Engine::Vector2(_titleBase.position.x, -bandTop));
        const Engine::Vector2 wanted = _titleScale * scale;
        // Scale has its own small tolerance, as the half-unit one used for positions would swallow
        // real changes here.
        if (glm::length(title->GetScale() - wanted) > 1e-3f) {
            title->SetScale(wanted);
        }
    }

    // From the bottom of the safe area up: the hint's top stays under the runners' feet.
    if (_belowBase.empty() || _belowBase.front().rect.Get() == nullptr) {
        return;
    }
    const float feet = (targets->runner.y - safe.y) / unit;
    const Placed& hint = _belowBase.front();
    const float hintTop = hint.position.y + hint.rect->GetSizeDelta().y;
    // Zero or negative, so the group only moves down: feet at 500, margin 20 and a hint top of 520
    // give -40, while feet at 600 give 0.
    float shift = std::min(0.0f, feet - _margin - hintTop);
    float lowest = std::numeric_limits<float>::max();
    for (const Placed& placed : _belowBase) {
        lowest = std::min(lowest, placed.position.y);
    }
    // Limits the drop so that the lowest entry stops at the margin: with that entry at 50 and a
    // margin of 20, -40 becomes -30. If it was designed below the margin already, the limit is 0
    // and nothing moves.
    shift = std::max(shift, std::min(0.0f, _margin - lowest));
    for (const Placed& placed : _belowBase) {
        // One shift for all entries keeps their designed spacing.
        Move(placed, placed.position + Engine::Vector2(0.0f, shift));
    }
}

} // namespace Modules::UI
