#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Engine {

Scene::Scene(std::string_view name, int buildIndex) : _name(name), _buildIndex(buildIndex) {}

void Scene::AddRoot(GameObject& object, int index) {
    if (index < 0 || index >= static_cast<int>(_roots.size())) {
        _roots.push_back(&object);
    } else {
        _roots.insert(_roots.begin() + index, &object);
    }
}

void Scene::RemoveRoot(GameObject& object) {
    // From the back: the newest roots go first (effects, spawned objects), and teardown
    // destroys the roots last to first, so this stays cheap for large scenes.
    auto found = std::find(_roots.rbegin(), _roots.rend(), &object);
    if (found != _roots.rend()) {
        _roots.erase(std::next(found).base());
    }
}

int Scene::RootIndexOf(const GameObject& object) const {
    auto found = std::find(_roots.begin(), _roots.end(), &object);
    return found == _roots.end() ? -1 : static_cast<int>(found - _roots.begin());
}

} // namespace Engine
