#pragma once
// LayoutGroup: the base of components that place their object's children (HorizontalLayoutGroup,
// GridLayoutGroup). The layout pass calls Arrange after the object's own rectangle is known and
// before the children are placed; the group then drives the children's anchors, positions and
// sizes (their own values are overwritten). Children that are inactive, have no RectTransform, or
// carry a LayoutElement with `ignoreLayout` are left alone. Code that changes a group's fields
// calls MarkLayoutDirty().
// Main thread only.
#include "engine/core/EnumNames.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiBehaviour.h"

#include <vector>

namespace Engine {

class RectTransform;

/// Padding inside the group's rectangle, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static void Reflect(TypeBuilder<RectOffset>& type) {
        type.Field("left", &RectOffset::left);
        type.Field("right", &RectOffset::right);
        type.Field("top", &RectOffset::top);
        type.Field("bottom", &RectOffset::bottom);
    }
};

/// Where the children sit when they do not fill the group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public UiBehaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children of `self` (the group's own RectTransform, already laid out).
    virtual void Arrange(RectTransform& self) = 0;

    void MarkLayoutDirty() const;

    UiRole Role() const override { return UiRole::LayoutGroup; }
    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }

protected:
    /// The fields every group has; subclasses call it from their Reflect.
    template <typename T>
    static void ReflectGroup(TypeBuilder<T>& type) {
        type.Field("padding", &LayoutGroup::padding);
        type.Field("childAlignment", &LayoutGroup::childAlignment);
    }

    /// The children this group places, in sibling order.
    void CollectChildren(const RectTransform& self, std::vector<RectTransform*>& out) const;
    /// Puts `child`'s top-left corner at `topLeft` (offset from the group's top-left corner, y down)
    /// with `size`, anchored to the group's top-left corner.
    static void Place(RectTransform& child, const Vector2& topLeft, const Vector2& size);
    /// 0, 0.5 or 1: where along x (y, from the top) `childAlignment` puts the children.
    float AlignmentX() const;
    float AlignmentY() const;
};

} // namespace Engine

VORNLY_ENUM_NAMES(
    Engine::TextAnchor, {"UpperLeft", Engine::TextAnchor::UpperLeft},
    {"UpperCenter", Engine::TextAnchor::UpperCenter}, {"UpperRight", Engine::TextAnchor::UpperRight},
    {"MiddleLeft", Engine::TextAnchor::MiddleLeft}, {"MiddleCenter", Engine::TextAnchor::MiddleCenter},
    {"MiddleRight", Engine::TextAnchor::MiddleRight}, {"LowerLeft", Engine::TextAnchor::LowerLeft},
    {"LowerCenter", Engine::TextAnchor::LowerCenter}, {"LowerRight", Engine::TextAnchor::LowerRight});
