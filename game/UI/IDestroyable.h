#pragma once
// IDestroyable: marks a panel that is thrown away when hidden and made anew from its template at
// its next opening. The panel manager calls Destroy() after the panel's Hide has run, then
// destroys the panel's object if it still exists. (In a component, this Destroy() hides the
// engine's static Object::Destroy: call that one as Object::Destroy there.) Main thread only.
namespace Modules::UI {

class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void Destroy() = 0;
};

} // namespace Modules::UI
