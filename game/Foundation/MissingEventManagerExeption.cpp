/*
 * Hands the fixed MESSAGE to std::runtime_error, so what() returns that text.
 */
#include "game/Foundation/MissingEventManagerExeption.h"

namespace Tavrel {

MissingEventManagerExeption::MissingEventManagerExeption() : std::runtime_error(MESSAGE) {}

} // namespace Tavrel
