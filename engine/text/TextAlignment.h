#pragma once
// How a text sits in its box: horizontally per line, vertically as a block.
#include "engine/core/EnumNames.h"

namespace Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

} // namespace Engine

VORNLY_ENUM_NAMES(Engine::HorizontalAlignment, {"Left", Engine::HorizontalAlignment::Left},
                  {"Center", Engine::HorizontalAlignment::Center},
                  {"Right", Engine::HorizontalAlignment::Right});
VORNLY_ENUM_NAMES(Engine::VerticalAlignment, {"Top", Engine::VerticalAlignment::Top},
                  {"Middle", Engine::VerticalAlignment::Middle},
                  {"Bottom", Engine::VerticalAlignment::Bottom});
