#pragma once
// The keys of a browser's keyboard events by their physical key code (KeyboardEvent.code: "KeyQ",
// "Digit7", "Numpad8", "ArrowUp", ...), whatever the keyboard's layout, as key-state indices of the
// program's key table (input/KeyCodes.h). Pure code.

namespace plat {

// The key-state index of a key code; 0 for Pause and every key a 102-key keyboard lacks.
int KeyIndexOfWebCode(const char *strCode);

} // namespace plat
