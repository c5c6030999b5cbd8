#pragma once
// A World for the pool tests: the foundation types registered, PoolManager's stacks empty, a
// probe component that traces its lifecycle, templates built by hand as the template library
// builds them (dormant trees under an inactive holder), and a clock helper.
#include "WorldFixture.h"

#include "engine/assets/TemplateRef.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/Foundation/FoundationTypes.h"
#include "game/Foundation/PoolManager.h"

#include <string>
#include <string_view>

namespace PoolTesting {

// Adds "<Hook> <object name>" to a trace for each lifecycle call.
class PoolProbe final : public Engine::Component {
public:
    TestSupport::Trace* trace = nullptr;

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const std::string& hook) {
        if (trace != nullptr) {
            trace->Add(hook + " " + GetName());
        }
    }
};

class PoolFixture : public TestSupport::WorldFixture {
protected:
    static void SetUpTestSuite() {
        Tavrel::RegisterFoundationTypes();
        Engine::TypeRegistry::RegisterComponent<PoolProbe>("PoolProbe");
    }
    PoolFixture() { MyUtilites::PoolManager::ResetForTests(); }
    ~PoolFixture() override { MyUtilites::PoolManager::ResetForTests(); }

    /// A template's prototype: a dormant root named `name` with a probe, as loaded templates are.
    Engine::GameObject& MakeTemplate(std::string_view name) {
        if (!_templates) {
            _templates = &world.CreateDormantObject("Templates", nullptr, false);
        }
        Engine::GameObject& prototype = world.CreateDormantObject(name, &_templates->GetTransform(), true);
        prototype.AddComponent<PoolProbe>().trace = &trace;
        return prototype;
    }

    /// Runs frames until at least `seconds` of game time have passed since the World began.
    void RunUntil(double seconds) {
        while (Engine::Time::CurrentTimeAsDouble() < seconds) {
            loop.Tick(FRAME);
        }
    }

private:
    Engine::Ref<Engine::GameObject> _templates;
};

} // namespace PoolTesting
