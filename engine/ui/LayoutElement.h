#pragma once
// LayoutElement: what a child asks of the layout group that places it. Sizes in canvas units;
// a negative value means "not set" (the group then uses the child's own size). Flexible sizes
// are weights for sharing the room left over. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class LayoutElement : public UiBehaviour {
public:
    /// Left out of its group's layout (placed by its own anchors).
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }
    void MarkLayoutDirty() const;

    static void Reflect(TypeBuilder<LayoutElement>& type);
};

} // namespace Engine
