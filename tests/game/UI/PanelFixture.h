#pragma once
// A World for the panel manager: a canvas object carrying the UI, placed panels under it, panel
// templates built by hand as the template library builds them (dormant trees under an inactive
// holder), and a probe on every panel that traces its showing, hiding, data and destruction.
#include "WorldFixture.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTypes.h"
#include "game/UI/DataProvider.h"
#include "game/UI/IDataConsumer.h"
#include "game/UI/IDestroyable.h"
#include "game/UI/Panel.h"
#include "game/UI/UI.h"
#include "game/UI/UITypes.h"

#include <string>

namespace PanelTesting {

using Modules::UI::TypePanelID;

// Traces "show <name>", "hide <name>", "data <name> <bool>" and "destroy <name>".
class PanelProbe : public Engine::Component, public Modules::UI::IDataConsumer {
public:
    PanelProbe() = default;
    PanelProbe(const PanelProbe& other) : Component(other), trace(other.trace) {}

    TestSupport::Trace* trace = nullptr;

    void OnEnable() override { Add("show"); }
    void OnDisable() override { Add("hide"); }
    void SetData(const Modules::UI::IDataProvider& data) override {
        Add(std::string("data ") + (data.GetData<bool>() ? "true" : "false"));
    }

protected:
    void Add(const std::string& what) {
        if (trace != nullptr) {
            trace->Add(what + " " + GetGameObject().GetName());
        }
    }
};

class DestroyableProbe final : public PanelProbe, public Modules::UI::IDestroyable {
public:
    void Destroy() override { Add("destroy"); }
};

class PanelFixture : public TestSupport::WorldFixture {
protected:
    static void SetUpTestSuite() {
        Engine::RegisterUiTypes();
        Modules::UI::RegisterUITypes();
        Engine::TypeRegistry::RegisterComponent<PanelProbe>("PanelProbe");
        Engine::TypeRegistry::RegisterComponent<DestroyableProbe>("DestroyableProbe");
    }

    PanelFixture() {
        canvas = &Engine::GameObject::Create("Canvas");
        canvas->SetActive(false);
        canvas->AddComponent<Engine::Canvas>();
        manager = &canvas->AddComponent<Modules::UI::UI>();
        manager->OnPanelChanged.Add(Engine::Listener<int>::Tagged(
            nullptr, &trace, [this](int id) { trace.Add("changed " + std::to_string(id)); }));
    }

    /// A panel placed under the canvas, inactive, known to the manager.
    Engine::GameObject& Place(const char* name, TypePanelID id) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetParent(&canvas->GetTransform());
        object.SetActive(false);
        object.AddComponent<Modules::UI::Panel>().SetPanelID(id);
        object.AddComponent<PanelProbe>().trace = &trace;
        manager->CanvasPanels().emplace_back(object);
        return object;
    }

    /// A panel template the manager may create from; `destroyable` panels are thrown away when hidden.
    Engine::GameObject& Template(const char* name, TypePanelID id, bool destroyable = false) {
        if (!_templates) {
            _templates = &world.CreateDormantObject("Templates", nullptr, false);
        }
        Engine::GameObject& prototype = world.CreateDormantObject(name, &_templates->GetTransform(), true);
        prototype.GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 5.0f, 0.0f));
        prototype.AddComponent<Modules::UI::Panel>().SetPanelID(id);
        PanelProbe& probe =
            destroyable ? prototype.AddComponent<DestroyableProbe>() : prototype.AddComponent<PanelProbe>();
        probe.trace = &trace;
        manager->PanelTemplates().emplace_back(prototype);
        return prototype;
    }

    /// Wakes the manager, which opens `initId`; the trace starts empty afterwards.
    void Start(TypePanelID initId, int capacity = 2) {
        manager->SetInitPanelId(static_cast<int>(initId));
        manager->SetMaxCountHistory(capacity);
        canvas->SetActive(true);
    }

    void Open(TypePanelID id) { manager->Open(id); }
    std::vector<int> Stack() const { return manager->StackIds(); }
    static std::vector<int> Ids(std::initializer_list<TypePanelID> ids) {
        std::vector<int> numbers;
        for (const TypePanelID id : ids) {
            numbers.push_back(static_cast<int>(id));
        }
        return numbers;
    }
    /// The live panels of that name under the canvas.
    int CountUnderCanvas(const std::string& name) const {
        int count = 0;
        for (int i = 0; i < canvas->GetTransform().GetChildCount(); ++i) {
            const Engine::GameObject& child = canvas->GetTransform().GetChild(i).GetGameObject();
            count += child.GetName() == name && !child.IsDestroying() ? 1 : 0;
        }
        return count;
    }

    Engine::GameObject* canvas = nullptr;
    Modules::UI::UI* manager = nullptr;

private:
    Engine::Ref<Engine::GameObject> _templates;
};

} // namespace PanelTesting
