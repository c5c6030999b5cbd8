#pragma once
// PartKit: the shaped parts the baker builds figures and props from — boxes, balls, tubes,
// spikes, wedges — each placed in a joint's frame and painted one colour, gathered into one mesh.
// Low-poly on purpose: the parts are read from above at phone size, so a few faces each.
// Frames are glm matrices; helpers T (translate), R (rotate, degrees about an axis), S (scale).
#include "engine/render/MeshBuilder.h"

#include <map>
#include <string>

namespace Baker {

using Engine::Color;
using Engine::Matrix4x4;
using Engine::Vector3;

Matrix4x4 T(Vector3 offset);
/// Rotation of `degrees` about `axis`.
Matrix4x4 R(float degrees, Vector3 axis);
Matrix4x4 S(Vector3 scale);

class PartKit {
public:
    PartKit();

    /// A box of `size` centred at `centre` in `frame`.
    void Box(const Matrix4x4& frame, Vector3 centre, Vector3 size, const Color& color);
    /// A low sphere of `radius` at `centre`, squashed by `scale` (1 = round); 8 x 5 faces.
    void Ball(const Matrix4x4& frame, Vector3 centre, float radius, const Color& color,
              Vector3 scale = Vector3(1));
    /// An upright cylinder (along the frame's Y) of `radius` and `height` centred at `centre`.
    void Tube(const Matrix4x4& frame, Vector3 centre, float radius, float height, const Color& color,
              int sides = 6);
    /// An upright cone, base `radius` at centre.y - height/2, apex up.
    void Spike(const Matrix4x4& frame, Vector3 centre, float radius, float height, const Color& color,
               int sides = 4);
    /// A ramp in a `size` box centred at `centre`: flat bottom, top rising from the bottom at -z to
    /// the full height at +z.
    void Wedge(const Matrix4x4& frame, Vector3 centre, Vector3 size, const Color& color);

    int TriangleCount() const { return _builder.TriangleCount(); }
    /// The parts as one mesh; with `standOnGround` it is raised or lowered so its lowest point is
    /// at y = 0. Texture coordinates are dropped (the art is vertex-coloured). Leaves the kit empty.
    Engine::Mesh Build(std::string name, bool standOnGround);

private:
    const Engine::Mesh& Cached(std::map<int, Engine::Mesh>& shapes, int sides, bool cone);

    Engine::MeshBuilder _builder;
    Engine::Mesh _cube;
    Engine::Mesh _ball;
    Engine::Mesh _wedge;
    std::map<int, Engine::Mesh> _tubes;
    std::map<int, Engine::Mesh> _spikes;
};

} // namespace Baker
