#pragma once
// StairStep: one numbered step of the stair finale. Its trigger volume catches the members of the
// climbing pyramid: a member on layer "PLAYER" (a Human among the collider's ancestors) entering it
// the first time is stood just before the step (world z = the step's z − `_offset`.z), leaves its
// crowd alive (Crowd::UnparentFromCrow) and idles, and the step emits "STAIRS_STEP_COLLISION" with
// itself. Each member is handled once per step.
//
// The step shows the "reached" `_material` on its renderer (the first MeshRenderer on its object or
// below) after EnableCompleteMaterial and the material it had at Init after DisableCompleteMaterial.
// The edges are found by physics rays along the world x axis toward the step, from 30 units out on
// its right / left (the stair turns its steps so that their right is world −x); a ray that meets no
// collider of the step's layer gives (0, 0, 0). Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Material.h"

#include <memory>
#include <unordered_set>

namespace Engine {
class Collider;
class GameObject;
class MeshRenderer;
} // namespace Engine

namespace Tavrel {

class StairStep final : public Engine::Component, public Engine::IDataCheck {
public:
    /// How far out the edge rays start.
    static constexpr float EDGE_RAY_DISTANCE = 30.0f;

    StairStep() = default;
    /// Copies the designer values; the members handled start empty.
    StairStep(const StairStep& other);

    /// Numbers the step (from 0 at the foot) and remembers the renderer's material.
    void Init(int number);
    int Number() const { return _number; }
    void EnableCompleteMaterial();
    void DisableCompleteMaterial();
    Engine::Vector3 GetRightEadg() const;
    Engine::Vector3 GetLeftEadg() const;
    const Engine::Vector3& Offset() const { return _offset; }
    /// The "reached" material (designer value), or null.
    const std::shared_ptr<Engine::Material>& CompleteMaterial() const { return _material; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<StairStep>& type) {
        type.Field("_offset", &StairStep::_offset).Field("_material", &StairStep::_material);
    }

private:
    Engine::MeshRenderer* Renderer() const;
    Engine::Vector3 Edge(const Engine::Vector3& origin, const Engine::Vector3& direction) const;

    Engine::Vector3 _offset{0.0f, 0.0f, 0.3f};
    std::shared_ptr<Engine::Material> _material;
    std::unordered_set<Engine::Ref<Engine::GameObject>> _touched;
    int _number = 0;
    std::shared_ptr<Engine::Material> _startMaterial;
};

} // namespace Tavrel
