#pragma once
// IDataProvider: a bundle of untyped arguments handed to a panel when it opens (the win panel
// gets whether the gift bar opens). GetData<T> asks for the first argument of exactly type T,
// unpacked (a bool, an int, a shared_ptr to a record...), or T's default (false, 0, null) when
// there is none. Types match exactly: an argument held as shared_ptr<Derived> is not found as
// shared_ptr<Base>. Main thread only.
#include <any>
#include <typeinfo>

namespace Modules::UI {

class IDataProvider {
public:
    virtual ~IDataProvider() = default;

    template <typename T>
    T GetData() const {
        const std::any* found = FindData(typeid(T));
        return found != nullptr ? std::any_cast<T>(*found) : T{};
    }

protected:
    /// The first argument whose type is `type`, or null.
    virtual const std::any* FindData(const std::type_info& type) const = 0;
};

} // namespace Modules::UI
