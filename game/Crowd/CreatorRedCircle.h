#pragma once
// CreatorRedCircle: marks an enemy crowd with an animated red circle that plays once the crowd
// has been beaten. When it first runs it finds the Crowd on its object, adds DeadCallBack to the
// crowd's DeadCallBack and creates the marker (`_pref`) at the crowd's position + `_offsetInstantiate`,
// with no rotation, beside the crowd (a child of the crowd object's parent), so the marker stays
// when the crowd object goes. The marker template keeps its Animator disabled; DeadCallBack enables
// it. Main thread only.
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class Animator;
}

namespace Tavrel {

class Crowd;

class CreatorRedCircle final : public Engine::Component {
public:
    /// The marker made at start-up, or null (none yet, no template, or gone).
    Engine::GameObject* Marker() const { return _marker.Get(); }
    /// The marker's animator, or null.
    Engine::Animator* RedCircleAnimator() const { return _redCircleAnimator.Get(); }

    /// Designer values (tests and tools).
    void SetPref(Engine::TemplateRef<> pref) { _pref = std::move(pref); }
    void SetOffsetInstantiate(const Engine::Vector3& offset) { _offsetInstantiate = offset; }

    /// Plays the marker: enables its animator. The crowd calls it when it has emptied.
    void DeadCallBack(Crowd& crowd);

    void Start() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<CreatorRedCircle>& type);

private:
    Engine::Vector3 _offsetInstantiate{0.0f};
    Engine::TemplateRef<> _pref;
    Engine::Ref<Crowd> _host;
    Engine::Ref<Engine::GameObject> _marker;
    Engine::Ref<Engine::Animator> _redCircleAnimator;
};

} // namespace Tavrel
