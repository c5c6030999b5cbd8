#pragma once
// RemapContext: while a tree of objects is copied, tells each copied reference where its target
// went. A reference to an object or component inside the copied tree is moved to the copy; a
// reference to anything outside stays as it is.
namespace Engine {

class Object;

class RemapContext {
public:
    virtual ~RemapContext() = default;
    /// The copy of `source` when it is part of the copied tree, else `source` itself.
    virtual Object* Map(Object* source) const = 0;
};

} // namespace Engine
