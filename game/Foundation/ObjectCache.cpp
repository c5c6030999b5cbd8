#include "game/Foundation/ObjectCache.h"

#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace MyUtilites {

std::string ObjectCache::TemplateName() const {
    const Engine::GameObject* prototype = template_.Prototype();
    return prototype != nullptr ? prototype->GetName() : std::string();
}

void ObjectCache::Initialize() {
    objects.clear();
    cacheIndex = 0;
    if (template_.Prototype() == nullptr) {
        if (template_.Id().Empty()) {
            Engine::Log::Error("ObjectPool: a cache has no template; it holds no copies");
        } else {
            Engine::Log::Error("ObjectPool: the template {} of a cache is not loaded; it holds no copies",
                               template_.Id().ToString());
        }
        return;
    }
    if (cacheSize < 0) {
        Engine::Log::Error("ObjectPool: the cache of '{}' has cacheSize {}; it holds no copies",
                           TemplateName(), cacheSize);
        return;
    }
    objects.reserve(static_cast<size_t>(cacheSize));
    for (int slot = 0; slot < cacheSize; ++slot) {
        objects.emplace_back(CreateCopy(slot));
    }
}

Engine::GameObject& ObjectCache::CreateCopy(int slot) const {
    // Instantiate activates a copy whose root's own flag is on, and the prototype's flag is not
    // ours to flip (on a prototype without an inactive holder that would even wake it). So the
    // copy is made under a dormant holder, switched off there and moved out to the scene root:
    // at no point is it active in the hierarchy.
    Engine::World& world = Engine::World::Current();
    Engine::GameObject& holder = world.CreateDormantObject("(pool copy holder)", nullptr, false);
    Engine::GameObject& copy =
        Engine::Instantiator::Instantiate(*template_.Prototype(), &holder.GetTransform());
    copy.SetName(TemplateName() + std::to_string(slot));
    copy.SetActive(false);
    copy.GetTransform().SetParent(nullptr);
    world.DestroyImmediate(&holder);
    return copy;
}

void ObjectCache::Reflect(Engine::TypeBuilder<ObjectCache>& type) {
    type.Field("template", &ObjectCache::template_).Field("cacheSize", &ObjectCache::cacheSize);
}

} // namespace MyUtilites
