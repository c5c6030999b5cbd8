#pragma once
// KeyCode: the keys and mouse buttons Input knows. The platform maps its own codes onto these.
namespace Engine {

// One row per group reads better than one key per line.
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Escape, Return, Backspace, Tab, Delete, BackQuote,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    /// Mouse buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons. Input keeps these and
    /// GetMouseButton(n) in step.
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4,
};
// clang-format on

/// Number of KeyCode values (for tables indexed by key).
inline constexpr int KEY_CODE_COUNT = static_cast<int>(KeyCode::Mouse4) + 1;
/// Mouse buttons Input tracks: 0 … MOUSE_BUTTON_COUNT − 1.
inline constexpr int MOUSE_BUTTON_COUNT = 5;

} // namespace Engine
