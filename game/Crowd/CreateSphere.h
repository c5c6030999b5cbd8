#pragma once
// CreateSphere: a level designer's marker. While `_onof` is set, editor views draw a white wire
// sphere of radius `_radiusSphere` at its object; the running game draws nothing.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class CreateSphere final : public Engine::Component {
public:
    bool IsOn() const { return _onof; }
    float RadiusSphere() const { return _radiusSphere; }

    static void Reflect(Engine::TypeBuilder<CreateSphere>& type) {
        type.Field("_onof", &CreateSphere::_onof).Field("_radiusSphere", &CreateSphere::_radiusSphere);
    }

private:
    bool _onof = true;
    float _radiusSphere = 1.1f;
};

} // namespace Tavrel
