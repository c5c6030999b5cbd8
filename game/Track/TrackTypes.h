#pragma once
// Registers the track's component types (tiles, gates, labels, popups, the finish line).
namespace Tavrel {

void RegisterTrackTypes();

} // namespace Tavrel
