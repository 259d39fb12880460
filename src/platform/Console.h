#pragma once
// The console: text mode positioning on standard output and the fallback key functions.

namespace plat {

void ConsoleGotoXY(int column, int row); // 1-based, as the console library's gotoxy
void ConsoleClear();                     // clears the text screen (a terminal only), as clrscr
int ConsoleKbhit();
int ConsoleGetch();
// True when standard input is a terminal (someone can answer a key prompt).
bool StdinIsTerminal();
// True when standard output is a terminal (the diagnostics print their figures only to a pipe or a file).
bool StdoutIsTerminal();

} // namespace plat
