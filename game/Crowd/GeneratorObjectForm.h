#pragma once
// GeneratorObjectForm: a level designer's aid that lays copies of an object template out in
// polygonal rings, the general form of the spawner's hexagon layout. When it first runs it
// removes every child of its object, places one `cell` at the local origin and then `n` more,
// ring after ring: ring d starts at d × the side vector of corner (counCorner − 2) and walks each
// of the `counCorner` sides in d steps of 0.5, one copy per step. Main thread only.
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace Tavrel {

class GeneratorObjectForm final : public Engine::Component {
public:
    /// Spacing of copies along a side.
    static constexpr float OFFSET_OBJECT = 0.5f;

    /// Copies placed after the one at the origin; default 20.
    int n = 20;
    /// Side length; default 0.5.
    float m = 0.5f;
    /// Corners of the polygon, at least 3; default 6.
    int counCorner = 6;
    /// The object template to copy (designer value).
    Engine::TemplateRef<> cell;

    void Start() override;

    static void Reflect(Engine::TypeBuilder<GeneratorObjectForm>& type);

private:
    void Place(const Engine::GameObject& prototype, const Engine::Vector3& position);

    // The walk's state, reset when it runs.
    float _k = -0.5f;
    int _l = 0;
    Engine::Vector3 _pos{0.0f};
    std::vector<Engine::Vector3> _dir;
    Engine::Ref<Engine::GameObject> _inst;
    int _d = 1;
};

} // namespace Tavrel
