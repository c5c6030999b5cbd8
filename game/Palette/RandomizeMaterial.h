#pragma once
// RandomizeMaterial: when it first runs, gives the mesh renderer on its own object one of
// `materials`, drawn uniformly (Engine::Random). An empty list changes nothing. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <vector>

namespace Tavrel::Palitra {

class RandomizeMaterial final : public Engine::Component {
public:
    void Start() override;

    static void Reflect(Engine::TypeBuilder<RandomizeMaterial>& type) {
        type.Field("materials", &RandomizeMaterial::materials);
    }

    std::vector<std::shared_ptr<Engine::Material>> materials;

private:
    Engine::Ref<Engine::MeshRenderer> _meshRend;
};

} // namespace Tavrel::Palitra
