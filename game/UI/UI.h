#pragma once
// UI: the panel manager — the one component (on the interface canvas) that opens the game's
// full-screen panels by id, keeps a stack of the open ones for going back and a short history of
// the ids opened.
//
// Opening hides the panel on top (unless it is the one asked for), takes the panel from the stack
// (unwinding it: the panels above leave it, hidden already) or from the known panels, or else
// makes it from the first template whose panel has that id under the canvas; then pushes it,
// activates it, hands it the data (if given, to its IDataConsumer) and runs its Show. An id with
// neither panel nor template opens nothing (the previous top is hidden all the same).
// OnPanelChanged then fires with the id, whether or not a panel opened. Hiding a panel whose
// object is already inactive does nothing; a panel with an IDestroyable leaves the known panels,
// and after its Hide its Destroy() runs and its object is destroyed, so it is made anew at its
// next opening. A panel whose object was destroyed counts as absent; the stack still remembers
// its id, so Back() can reopen it (from its template).
// Show and Hide run as routines of the manager; a show may begin while the previous hide is
// still waiting.
//
// The first manager to wake registers as Instance() and keeps its object across scene loads; a
// later one destroys its own object. At start-up the placed panels (`_canvasPanels`) with an
// IPanel become known panels, in order, and `_initPanelId` opens. Main thread only.
#include "engine/assets/TemplateRef.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "game/UI/IDataProvider.h"
#include "game/UI/IPanel.h"
#include "game/UI/TypePanelID.h"

#include <vector>

namespace Modules::UI {

class UI final : public Engine::Component {
public:
    UI() = default;
    /// Copies the designer fields; a copy starts with no stack, history or listeners.
    UI(const UI& other);
    UI& operator=(const UI&) = delete;
    ~UI() override;

    /// The registered manager, or null.
    static UI* Instance();

    /// Opens the panel `id` (see the top of this file).
    void Open(int id);
    /// As Open(id), handing `dataProvider` to the panel's IDataConsumer before it shows.
    void Open(int id, const IDataProvider& dataProvider);
    void Open(TypePanelID id) { Open(static_cast<int>(id)); }
    void Open(TypePanelID id, const IDataProvider& dataProvider) { Open(static_cast<int>(id), dataProvider); }

    /// Opens the nearest panel below the top of the stack whose id differs from the current one;
    /// nothing if there is none. On an empty stack: a warning, nothing else.
    void Back();
    /// The id of the panel on top of the stack; NONE (with a warning) when the stack is empty.
    int CurrentPanelId() const;
    /// The oldest id in the history: with the default capacity of 2, the id opened before the
    /// current one (or the current one when only one was ever opened). NONE before any opening.
    int GetPreviousPanelId() const;
    /// Makes a fresh panel from the template of `id` under the canvas, outside the stack and the
    /// known panels, hands it the data and shows it. Logs an error when there is no such template.
    void CreateSinglePanel(int id);
    void CreateSinglePanel(int id, const IDataProvider& dataProvider);

    /// Called with the requested id after every opening.
    Engine::Callback<int> OnPanelChanged;

    /// The ids on the stack, bottom first (panels destroyed since keep their place).
    std::vector<int> StackIds() const;
    /// The history, oldest first.
    const std::vector<int>& History() const { return _history; }

    // Designer values (set in data; code sets them before the manager wakes, as a template does).
    int InitPanelId() const { return _initPanelId; }
    void SetInitPanelId(int id) { _initPanelId = id; }
    int MaxCountHistory() const { return _maxCountHistory; }
    void SetMaxCountHistory(int capacity) { _maxCountHistory = capacity; }
    std::vector<Engine::Ref<Engine::GameObject>>& CanvasPanels() { return _canvasPanels; }
    std::vector<Engine::TemplateRef<>>& PanelTemplates() { return _panelTemplates; }

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<UI>& type);

private:
    struct StackEntry {
        Engine::Ref<IPanel> panel;
        int id = 0; // kept for a panel destroyed while on the stack
    };

    void OpenPanel(int id, const IDataProvider* dataProvider);
    void HideCurrent(int id);
    Engine::Routine HidePanel(Engine::Ref<IPanel> panel);
    void ShowPanel(IPanel& panel, const IDataProvider* dataProvider);
    /// A new panel from the first template whose panel has `id`, under the canvas; null if none.
    IPanel* CreateFromTemplate(int id);
    void CreateSinglePanel(int id, const IDataProvider* dataProvider);
    void ForgetPanel(const IPanel& panel);

    int _initPanelId = 0;
    int _maxCountHistory = 2;
    std::vector<Engine::Ref<Engine::GameObject>> _canvasPanels;
    std::vector<Engine::TemplateRef<>> _panelTemplates;
    Engine::Ref<Engine::Canvas> _canvas;
    std::vector<StackEntry> _stack; // the back is the top
    std::vector<int> _history;
    std::vector<Engine::Ref<IPanel>> _panels;

    static Engine::Ref<UI> _instance;
};

} // namespace Modules::UI
