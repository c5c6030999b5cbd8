#pragma once
// Registers the reflected types of the panel manager and its buttons (UI, Panel, OpenPanelById,
// ToggleShowUI, ResumeOverlay, ...), which templates and scenes name. Safe to call more than once.
namespace Modules::UI {

void RegisterUITypes();

} // namespace Modules::UI
