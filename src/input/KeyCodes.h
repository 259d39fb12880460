#pragma once
// Key codes that Keyboard::Getch returns for the keys the menus and notices act on, and the
// key-state index of Escape (its set-1 make code).

constexpr int kKeyCodeReturn = 0x000D;
constexpr int kKeyCodeEscape = 0x001B;
constexpr int kKeyCodeUp = 0x4800;
constexpr int kKeyCodeLeft = 0x4B00;
constexpr int kKeyCodeRight = 0x4D00;
constexpr int kKeyCodeDown = 0x5000;

constexpr int kScanCodeEscape = 0x01;
