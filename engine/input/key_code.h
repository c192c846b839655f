#pragma once
// `KeyCode`: the keys the game reads (ASCII values for the printable keys). The window front end
// (engine/platform) translates its own key numbers into these.
namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Delete = 127,
    // The device's back key (the window's "application back" key).
    Back = 0x4000010E,
};

// Alpha0..Alpha9 for 0..9; None otherwise.
KeyCode DigitKey(int digit);

}  // namespace engine
