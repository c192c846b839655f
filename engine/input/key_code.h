#pragma once
// `KeyCode`: the keys the game reads. Values follow the window's key codes (ASCII for the
// printable keys), so the window front end can pass its codes through unchanged.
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
    // The device's back key (reported by the window as its "application back" key).
    Back = 0x4000010E,
};

// Alpha0..Alpha9 for 0..9; None otherwise.
KeyCode DigitKey(int digit);

}  // namespace engine
