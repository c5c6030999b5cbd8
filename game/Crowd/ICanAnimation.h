#pragma once
// ICanAnimation: what a crowd asks of the thing that animates one of its figures (a member's
// mesh-swap animator, the boss's own driver). Each call switches the state; the state names are
// "Run", "Idle", "Fight", "Dance", "Fall" and "Dead".
#include <string>

namespace Tavrel {

class ICanAnimation {
public:
    virtual ~ICanAnimation() = default;

    virtual void Run() = 0;
    virtual void Idle() = 0;
    virtual void Attack() = 0;
    virtual void Dead() = 0;
    virtual void Dance() = 0;
    virtual void Fall() = 0;
    /// The state entered last; empty before the first call.
    virtual const std::string& CurrentStateAnimation() const = 0;

protected:
    ICanAnimation() = default;
    ICanAnimation(const ICanAnimation&) = default;
    ICanAnimation& operator=(const ICanAnimation&) = default;
};

} // namespace Tavrel
