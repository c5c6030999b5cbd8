#pragma once
// The engine's vector, rotation, matrix and colour types.
//
// World axes as designers know them: +X right, +Y up, +Z forward (the direction the crowd runs).
// Rotations are unit quaternions; Euler angles are in degrees and applied Z, then X, then Y.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

/// Linear RGBA colour, each channel usually in [0, 1].
using Color = glm::vec4;

inline constexpr Vector3 VECTOR3_ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 VECTOR3_ONE{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 VECTOR3_RIGHT{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 VECTOR3_UP{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 VECTOR3_FORWARD{0.0f, 0.0f, 1.0f};
/// glm's quaternion constructor takes w first.
inline const Quaternion QUATERNION_IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

} // namespace Engine
