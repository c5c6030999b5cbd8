#pragma once
// IPanel: a full-screen panel the manager (UI) can open: its id, a Show and a Hide routine, and
// its scene object, on which the manager looks up the panel's IDataConsumer and IDestroyable.
//
// Show and Hide are routines that the manager runs to completion as its own (the panel's object
// is inactive while hidden, so it could not run them): after their first wait they must not use
// the panel, which may have been destroyed meanwhile. Implemented by scene components (Panel).
// Main thread only.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace Modules::UI {

class IPanel {
public:
    virtual ~IPanel() = default;

    /// The panel's id (a TypePanelID value).
    virtual int Id() const = 0;
    virtual Engine::Routine Show() = 0;
    virtual Engine::Routine Hide() = 0;
    /// The scene object of the panel.
    virtual Engine::GameObject& PanelObject() const = 0;

    /// The component of type T (a class or an interface) on the panel's object, or null.
    template <typename T>
    T* GetPanelComponent() const {
        return PanelObject().GetComponent<T>();
    }
};

} // namespace Modules::UI
