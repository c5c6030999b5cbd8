#pragma once
// ProgressLevelDisabler: shows its object only from `_numLevelEnable` levels won on. When it
// first runs it hears Saves LevelCompleteSum (until it is destroyed, also while its object is
// hidden) and hides its object if fewer levels are won; the count reaching the threshold shows
// the object again, for good (nothing hides it again). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>

namespace Tavrel {

class ProgressLevelDisabler final : public Engine::Component {
public:
    /// The completed-level count's change notification.
    void DoEnable(int32_t numLevel);

    int32_t NumLevelEnable() const { return _numLevelEnable; }
    void SetNumLevelEnable(int32_t count) { _numLevelEnable = count; }

    void Start() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<ProgressLevelDisabler>& type) {
        type.Field("_numLevelEnable", &ProgressLevelDisabler::_numLevelEnable);
    }

private:
    int32_t _numLevelEnable = 0;
    bool _subscribed = false;
};

} // namespace Tavrel
