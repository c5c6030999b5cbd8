#pragma once
// MeshPrimitives: the basic shapes built in code, for props, stand-ins and the asset baker.
//
// Every shape is centred on the origin (except where noted), +Y up, with outward normals, texture
// coordinates and counter-clockwise front faces seen from outside (the glTF and GL convention).
// Shapes are closed except Plane and Disc, which are one-sided and face +Y. Flat faces (cube
// sides, caps, cone base) have their own vertices so their normals stay sharp; round sides share
// vertices along a ring so they shade smoothly. No vertex colours (white). Pure functions; any
// thread. Segment counts below 3 (rings below 2) are raised to that minimum.
#include "engine/render/Mesh.h"

namespace Engine {

class MeshPrimitives {
public:
    /// A box of `size` (default 1 x 1 x 1): 24 vertices, 12 triangles.
    static Mesh Cube(Vector3 size = Vector3(1.0f));
    /// A UV sphere of `radius` (default 0.5, so 1 across): `segments` around, `rings` from pole
    /// to pole; segments * (rings - 1) * 2 triangles.
    static Mesh Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
    /// An upright cylinder along Y of `radius` and `height` (default 0.5 and 1, from y = -0.5 to
    /// 0.5) with both caps: segments * 4 triangles.
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
    /// A cone along Y, base of `radius` at -height/2, apex at +height/2 (default 0.5 and 1), with
    /// its base: segments * 2 triangles.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    /// An upright capsule along Y of `radius` and total `height` including the two half spheres
    /// (default 0.5 and 2; a height below 2 * radius is raised to it): `rings` per half sphere;
    /// segments * rings * 4 triangles, or segments * (rings * 4 - 2) without a straight middle.
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 4);
    /// A flat square in XZ facing +Y of `size` (default 1 x 1), split into `subdivisions` squares
    /// along each side: subdivisions^2 * 2 triangles.
    static Mesh Plane(Vector2 size = Vector2(1.0f), int subdivisions = 1);
    /// A flat disc in XZ facing +Y of `radius` (default 0.5): `segments` triangles round a centre.
    static Mesh Disc(float radius = 0.5f, int segments = 16);
};

} // namespace Engine
