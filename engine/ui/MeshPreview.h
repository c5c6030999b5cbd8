#pragma once
// MeshPreview ("MeshPreview" in data): shows a picture of a mesh — a skin's figure in its store
// cell — on the UiImage of its object, drawn at run time by the current PreviewRenderer at the
// image's size in screen pixels (rounded up to 16) the first frame the image has been laid out,
// and shared with every other preview of the same mesh, material and size. `placeholder` (the
// plain cell's drawing) is hidden once the picture is shown. Without a preview renderer (a run
// without GL) or a mesh, the image and the placeholder stay as they are. The picture is asked
// for once; a later change of screen size keeps it (scaled). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace Engine {

class GameObject;

class MeshPreview : public Component {
public:
    MeshPreview() = default;
    MeshPreview(const MeshPreview&) = default;

    std::shared_ptr<Mesh> mesh;
    /// Null: plain white.
    std::shared_ptr<Material> material;
    /// The image's colour once the picture shows (until then it keeps its own, typically clear).
    Color shownColor{1.0f};
    /// Deactivated when the picture shows (may be null).
    Ref<GameObject> placeholder;

    /// True once it has asked for its picture (whether or not one came).
    bool HasAsked() const { return _asked; }

    void Update() override;

    static void Reflect(TypeBuilder<MeshPreview>& type);

private:
    bool _asked = false;
};

} // namespace Engine
