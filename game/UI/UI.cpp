/*
 * Opens panels by id and tracks them in three lists: the stack (what is open, in order), the known
 * panels (instances that can be reused) and the history (ids asked for). Awake fills the known
 * panels and opens the first one; every Open and Back ends in OpenPanel, which hides the old top,
 * finds or creates the panel, pushes it and shows it. Hiding and showing run as routines, so
 * OpenPanel returns without waiting for them.
 */
#include "game/UI/UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/UI/IDataConsumer.h"
#include "game/UI/IDestroyable.h"

#include <algorithm>

namespace Modules::UI {

Engine::Ref<UI> UI::_instance;

UI::UI(const UI& other)
    : Component(other), _initPanelId(other._initPanelId), _maxCountHistory(other._maxCountHistory),
      _canvasPanels(other._canvasPanels), _panelTemplates(other._panelTemplates) {}

UI::~UI() = default;

UI* UI::Instance() {
    return _instance.Get();
}

void UI::Awake() {
    if (_instance) {
        DestroyImmediate(&GetGameObject());
        return;
    }
    _instance = Engine::Ref<UI>(this);
    DontDestroyOnLoad(&GetGameObject());
    _canvas = Engine::Ref<Engine::Canvas>(GetComponent<Engine::Canvas>());
    _stack.clear();
    _panels.clear();
    _history.clear();
    for (const Engine::Ref<Engine::GameObject>& placed : _canvasPanels) {
        if (const Engine::GameObject* object = placed.Get()) {
            if (IPanel* panel = object->GetComponent<IPanel>()) {
                _panels.emplace_back(panel);
            }
        }
    }
    // Has to come last: opening searches _panels and puts new panels under _canvas, both set
    // above.
    Open(_initPanelId);
}

void UI::OnDestroy() {
    // A duplicate destroyed by Awake gets here too; without this test it would unregister the
    // manager that is still in use.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

void UI::Open(int id) {
    OpenPanel(id, nullptr);
}

void UI::Open(int id, const IDataProvider& dataProvider) {
    OpenPanel(id, &dataProvider);
}

void UI::OpenPanel(int id, const IDataProvider* dataProvider) {
    _history.push_back(id);
    // One id comes in per opening, so dropping one is enough: with capacity 2, opening 1, 2, 3
    // leaves 2, 3. With capacity 0 or less the history stays empty.
    if (static_cast<int>(_history.size()) > std::max(_maxCountHistory, 0)) {
        _history.erase(_history.begin());
    }
    // Must precede the unwinding below, since it looks at the top of the stack, which the
    // unwinding removes.
    HideCurrent(id);

    // From the stack, unwinding it down to the panel; else from the known panels.
    Engine::Ref<IPanel> found;
    const auto onStack = std::find_if(_stack.rbegin(), _stack.rend(),
                                      [id](const StackEntry& entry) { return entry.id == id; });
    if (onStack != _stack.rend()) {
        found = onStack->panel;
        // The reverse iterator's base is one past the found entry, hence std::prev. That entry
        // goes too and is pushed again below: with 1, 2, 6 on the stack, opening 2 leaves 1 and
        // then 1, 2. So an id is on the stack at most once.
        _stack.erase(std::prev(onStack.base()), _stack.end());
    } else {
        const auto known =
            std::find_if(_panels.begin(), _panels.end(), [id](const Engine::Ref<IPanel>& panel) {
                return panel.Get() != nullptr && panel->Id() == id;
            });
        if (known != _panels.end()) {
            found = *known;
        }
    }

    IPanel* panel = found.Get();
    // Also reached when the stack or the known panels gave a reference whose panel is gone.
    if (panel == nullptr) {
        panel = CreateFromTemplate(id);
        if (panel != nullptr) {
            HideCurrent(id);
            _panels.emplace_back(panel);
        }
    }
    if (panel != nullptr) {
        _stack.push_back({Engine::Ref<IPanel>(panel), id});
        ShowPanel(*panel, dataProvider);
    }
    // Fired after the push, so a listener that asks for CurrentPanelId sees the new top.
    OnPanelChanged.Invoke(id);
}

void UI::HideCurrent(int id) {
    if (_stack.empty() || _stack.back().id == id || !_stack.back().panel) {
        return;
    }
    StartRoutine(HidePanel(_stack.back().panel));
}

// The reference is taken by value because the stack entry it came from may be erased while the
// routine waits.
Engine::Routine UI::HidePanel(Engine::Ref<IPanel> panel) {
    IPanel* hiding = panel.Get();
    if (hiding == nullptr || !hiding->PanelObject().IsActiveSelf()) {
        co_return;
    }
    // Both references are taken before the wait, as the panel may be gone after it; `hiding` must
    // not be used past the co_await.
    const Engine::Ref<Engine::GameObject> object(hiding->PanelObject());
    const Engine::Ref<IDestroyable> destroyable(hiding->GetPanelComponent<IDestroyable>());
    if (destroyable) {
        // Forgotten before the wait, so that a search of the known panels meanwhile cannot pick an
        // instance about to be destroyed.
        ForgetPanel(*hiding);
    }
    co_await hiding->Hide();
    if (!destroyable) {
        co_return;
    }
    if (IDestroyable* target = destroyable.Get()) {
        target->Destroy();
    }
    // Destroy() may already have removed the object, so the reference is asked again.
    if (Engine::GameObject* remaining = object.Get()) {
        Object::Destroy(remaining);
    }
}

void UI::ShowPanel(IPanel& panel, const IDataProvider* dataProvider) {
    Engine::GameObject& object = panel.PanelObject();
    if (!object.IsActiveSelf()) {
        object.SetActive(true);
    }
    if (dataProvider != nullptr) {
        if (IDataConsumer* consumer = panel.GetPanelComponent<IDataConsumer>()) {
            consumer->SetData(*dataProvider);
        }
    }
    StartRoutine(panel.Show());
}

IPanel* UI::CreateFromTemplate(int id) {
    for (const Engine::TemplateRef<>& panelTemplate : _panelTemplates) {
        const Engine::GameObject* prototype = panelTemplate.Get();
        // The id is read from the template itself, so nothing is instantiated for templates that
        // do not match.
        const IPanel* templatePanel = prototype != nullptr ? prototype->GetComponent<IPanel>() : nullptr;
        if (templatePanel == nullptr || templatePanel->Id() != id) {
            continue;
        }
        Engine::Canvas* canvas = _canvas.Get();
        Engine::GameObject& created =
            panelTemplate.Instantiate(canvas != nullptr ? &canvas->GetTransform() : &GetTransform());
        return created.GetComponent<IPanel>();
    }
    return nullptr;
}

void UI::ForgetPanel(const IPanel& panel) {
    // Entries whose panel is gone do not match and stay in the list; OpenPanel skips them with its
    // null test.
    std::erase_if(_panels, [&panel](const Engine::Ref<IPanel>& known) { return known.Get() == &panel; });
}

void UI::Back() {
    if (_stack.empty()) {
        // No panel opened (the first one's template may have failed to load): nothing to go back to.
        Engine::Log::Warning("UI on '{}': Back() with no open panel; nothing to do", GetName());
        return;
    }
    const int current = _stack.back().id;
    for (auto entry = std::next(_stack.rbegin()); entry != _stack.rend(); ++entry) {
        if (entry->id != current) {
            // With 1, 2, 6 on the stack this opens 2 and leaves 1, 2. Opening changes _stack and
            // so invalidates `entry`; the loop must not go on after it.
            Open(entry->id);
            return;
        }
    }
}

int UI::CurrentPanelId() const {
    if (_stack.empty()) {
        Engine::Log::Warning("UI on '{}': asked for the current panel with none open; answering NONE",
                             GetName());
        return static_cast<int>(TypePanelID::NONE);
    }
    return _stack.back().id;
}

int UI::GetPreviousPanelId() const {
    // With capacity 3, after opening 1, 2, 3 the answer is 1, two openings back.
    return _history.empty() ? static_cast<int>(TypePanelID::NONE) : _history.front();
}

std::vector<int> UI::StackIds() const {
    std::vector<int> ids;
    ids.reserve(_stack.size());
    for (const StackEntry& entry : _stack) {
        ids.push_back(entry.id);
    }
    return ids;
}

void UI::CreateSinglePanel(int id) {
    CreateSinglePanel(id, nullptr);
}

void UI::CreateSinglePanel(int id, const IDataProvider& dataProvider) {
    CreateSinglePanel(id, &dataProvider);
}

void UI::CreateSinglePanel(int id, const IDataProvider* dataProvider) {
    // Goes straight to the template, so each successful call makes another instance, and later
    // openings do not hide it.
    IPanel* panel = CreateFromTemplate(id);
    if (panel == nullptr) {
        Engine::Log::Error("UI on '{}': no panel template has the id {}; nothing to create", GetName(), id);
        return;
    }
    ShowPanel(*panel, dataProvider);
}

void UI::Reflect(Engine::TypeBuilder<UI>& type) {
    type.Field("_initPanelId", &UI::_initPanelId)
        .Field("_maxCountHistory", &UI::_maxCountHistory)
        .Field("_canvasPanels", &UI::_canvasPanels)
        .Field("_panelTemplates", &UI::_panelTemplates);
}

} // namespace Modules::UI
