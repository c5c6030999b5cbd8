#pragma once
// CanvasLayout: the two passes of a canvas, kept out of Canvas so each stays readable.
// Run lays the tree out: parent first, each object's RectTransform placed in its parent's
// rectangle (a SafeAreaRect first takes the safe area), then its layout group places its
// children; on the way it records the draw order, the canvas groups and the mask clips.
// Inactive objects, objects without a RectTransform, and nested canvases (laid out by
// themselves) end the walk of their branch. BuildBatches copies every visible graphic's geometry
// into the canvas's vertex list (screen pixels for screen space), one batch per run of the same
// texture and clip (plain colour joins any run). Called by Canvas only.
#include "engine/ui/UiRect.h"

namespace Engine {

class Canvas;
class GameObject;

class CanvasLayout {
public:
    static void Run(Canvas& canvas);
    static void BuildBatches(Canvas& canvas);
    /// Rewrites the vertices of the canvas's dirty graphics in place; false (nothing promised
    /// about the vertices) when one changed its vertex count or texture — build them again then.
    static bool PatchBatches(Canvas& canvas);

    struct NodeParts;

private:
    static void Visit(Canvas& canvas, const GameObject& object, const NodeParts& parts, int group,
                      UiRect clip, bool clipped);
};

} // namespace Engine
