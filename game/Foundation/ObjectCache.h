#pragma once
// ObjectCache: the pre-created copies of one template inside an ObjectPool.
//
// Designer data is the template and the number of copies; the slot index and the copies are the
// pool's run-time state (ObjectPool rebuilds them when it wakes, so a copied pool never shares
// the copies of its original). Copies are root objects of the active scene, named after the
// template with their slot index appended ("Spark0", "Spark1", ...), made inactive: nothing of a
// copy runs until the pool hands it out. Main thread only.
#include "engine/assets/TemplateRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MyUtilites {

class ObjectCache {
public:
    /// The template to copy; "template" in data (the member name dodges the C++ keyword).
    Engine::TemplateRef<> template_;
    /// Copies made when the pool wakes; default 10. Below 0 is a data error (no copies, logged).
    int32_t cacheSize = 10;
    /// The next slot to try, kept in 0 .. number of copies - 1. Run-time state.
    int32_t cacheIndex = 0;
    /// The copies, slot by slot. Run-time state; a slot may read null once someone destroyed it.
    std::vector<Engine::Ref<Engine::GameObject>> objects;

    /// The template's name, or "" when it is unset.
    std::string TemplateName() const;
    /// Forgets earlier copies (without destroying them), makes `cacheSize` new ones and starts
    /// at slot 0. An unset template or a negative size makes none and logs an error.
    void Initialize();
    /// A new inactive copy for `slot`, named after the template with the slot appended; none of
    /// its components wakes. The template must be set.
    Engine::GameObject& CreateCopy(int slot) const;

    static void Reflect(Engine::TypeBuilder<ObjectCache>& type);
};

} // namespace MyUtilites
