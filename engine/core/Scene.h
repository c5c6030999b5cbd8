#pragma once
// Scene: a named set of root objects loaded into the World. The World owns the objects; a scene
// keeps its roots in hierarchy order. Objects created at run time join the active scene; a child
// belongs to its parent's scene. One special scene holds the objects kept by DontDestroyOnLoad.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class World;

class Scene {
public:
    Scene(std::string_view name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return _name; }
    /// Index in the build list, or -1 for scenes made at run time.
    int GetBuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }

    int GetRootCount() const { return static_cast<int>(_roots.size()); }
    GameObject& GetRoot(int index) const { return *_roots[static_cast<size_t>(index)]; }
    /// Copies the roots, in order (safe to hold while the scene changes within the call).
    std::vector<GameObject*> GetRootGameObjects() const { return _roots; }

private:
    friend class World;
    friend class Transform;

    void AddRoot(GameObject& object, int index = -1);
    void RemoveRoot(GameObject& object);
    int RootIndexOf(const GameObject& object) const;

    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    std::vector<GameObject*> _roots;
};

} // namespace Engine
