/*
 * Rebuilds the children of its object as a pattern of template copies when the component starts.
 * Start clears the old children, resets the walk's state, computes one step vector per corner,
 * then walks ring after ring, and Place makes each copy. The step vectors must exist before the
 * walk, which indexes them by side.
 */
#include "game/Crowd/GeneratorObjectForm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Tavrel {
namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr int MINIMUM_CORNERS = 3;

} // namespace

void GeneratorObjectForm::Start() {
    Engine::Transform& transform = GetTransform();
    // Runs from the last child to the first, so removing one cannot shift the indices still to be
    // visited.
    for (int i = transform.GetChildCount() - 1; i >= 0; --i) {
        DestroyImmediate(&transform.GetChild(i).GetGameObject());
    }
    m = 0.5f;
    _k = -0.5f;
    _l = 0;
    _pos = Engine::Vector3(0.0f);
    _d = 1;
    // Tested after the clearing, so without a template the object ends up with neither old
    // children nor new copies.
    const Engine::GameObject* prototype = cell.Prototype();
    if (prototype == nullptr) {
        Engine::Log::Warning("GeneratorObjectForm '{}': no cell template; nothing placed", GetName());
        return;
    }
    // The corrected value is written back to the field, since the walk indexes _dir at counCorner
    // - 2, which would be negative for one corner.
    if (counCorner < MINIMUM_CORNERS) {
        Engine::Log::Warning("GeneratorObjectForm '{}': counCorner {} is below {}; using {}", GetName(),
                             counCorner, MINIMUM_CORNERS, MINIMUM_CORNERS);
        counCorner = MINIMUM_CORNERS;
    }
    _dir.clear();
    for (int i = 0; i < counCorner; ++i) {
        const float angle =
            360.0f * static_cast<float>(i) / static_cast<float>(counCorner) * DEGREES_TO_RADIANS;
        _dir.emplace_back(OFFSET_OBJECT * std::cos(angle), 0.0f, OFFSET_OBJECT * std::sin(angle));
    }
    Place(*prototype, _pos);
    int placed = 0;
    // With six corners, ring d takes 6·d copies: the default 20 fill rings of 6 and 12 and put the
    // last 2 on ring 3. The limit is tested in the inner loops too, so a ring can stop partway.
    while (placed < n) {
        _pos = static_cast<float>(_d) * _dir[static_cast<size_t>(counCorner - 2)];
        for (_l = 0; _l < counCorner && placed < n; ++_l) {
            // The position along the side grows by a step per copy until it reaches the side's length.
            for (_k = 0.0f; _k < OFFSET_OBJECT * static_cast<float>(_d) - 1e-4f && placed < n;
                 _k += OFFSET_OBJECT) {
                _pos += _dir[static_cast<size_t>(_l)];
                Place(*prototype, _pos);
                ++placed;
            }
        }
        ++_d;
    }
}

void GeneratorObjectForm::Place(const Engine::GameObject& prototype, const Engine::Vector3& position) {
    Engine::GameObject& copy = Instantiate(prototype, &GetTransform());
    copy.GetTransform().SetLocalPosition(position);
    _inst = Engine::Ref<Engine::GameObject>(&copy);
}

void GeneratorObjectForm::Reflect(Engine::TypeBuilder<GeneratorObjectForm>& type) {
    type.Field("n", &GeneratorObjectForm::n)
        .Range(0, 10000)
        .Field("m", &GeneratorObjectForm::m)
        .Range(0.0f, 100.0f)
        .Field("counCorner", &GeneratorObjectForm::counCorner)
        .Range(MINIMUM_CORNERS, 64)
        .Field("cell", &GeneratorObjectForm::cell);
}

} // namespace Tavrel
