#pragma once
// SimpleTranslator: a transformer that slides a rigid body (`rigidbody`, meant to be kinematic)
// between two points, `start` and `end`, given in the translator's own space (so they move with
// the translator's object, which should not be the body itself). Each step the eased share of
// the travel (`accelCurve`, clamped to [0, 1]) picks the point between them, converted to world
// space; the body travels there during the physics step (Rigidbody::MovePosition), and the
// platform, if any, carries its character by the same displacement. A translator without a body
// logs once, naming its object and field, and moves nothing. Main thread, in the physics step.
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "game/Track/SimpleTransformer.h"

namespace Tavrel {

class SimpleTranslator final : public SimpleTransformer {
public:
    SimpleTranslator() = default;
    SimpleTranslator(const SimpleTranslator& other);

    void PerformTransform(float position) override;

    Engine::Rigidbody* Body() const { return rigidbody.Get(); }
    Engine::Vector3 Start() const { return start; }
    Engine::Vector3 End() const { return end; }
    /// Tests and code-built translators.
    void SetBody(Engine::Rigidbody* body) { rigidbody = Engine::Ref<Engine::Rigidbody>(body); }
    void SetPoints(const Engine::Vector3& from, const Engine::Vector3& to) {
        start = from;
        end = to;
    }

    /// The transformer's checks, and a translator without a body.
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<SimpleTranslator>& type);

private:
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Vector3 start{0.0f, 0.0f, -1.0f};
    Engine::Vector3 end{0.0f, 0.0f, 1.0f};
    bool _warnedNoBody = false;
};

} // namespace Tavrel
