#pragma once
// The keyboard the pilot answers the test and calibration screens with: the one of Main's input
// aggregate (asserted to exist).

class Keyboard;

Keyboard &PilotKeyboard();
