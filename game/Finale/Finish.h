#pragma once
// Finish: the tile at the top of the stair for a crowd that outlasts the steps. When a collider on
// layer "PLAYER" enters its trigger volume `_coll` while that is enabled, the volume is disabled
// and "WIN" is emitted: once, however many members follow. Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/Track/BaseTile.h"

namespace Tavrel {

class Finish final : public BaseTile, public Engine::IDataCheck {
public:
    /// True once the trigger has fired (it is disabled then).
    bool DidFinish() const;

    /// `_coll` defaults to the collider on the tile's own object.
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<Finish>& type) {
        ReflectTile(type);
        type.Field("_coll", &Finish::_coll);
    }

private:
    Engine::Ref<Engine::Collider> _coll;
    bool _didFinish = false;
};

} // namespace Tavrel
