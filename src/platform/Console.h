#pragma once
// The console: text mode positioning on standard output and the fallback key functions.

namespace plat {

void ConsoleGotoXY(int column, int row); // 1-based, as the console library's gotoxy
void ConsoleClear();                     // clears the text screen (a terminal only), as clrscr
int ConsoleKbhit();
int ConsoleGetch();
// True when standard input is a terminal (someone can answer a key prompt).
bool StdinIsTerminal();
// True when standard output is a terminal (a diagnostic may then rewrite its screen as fast as it
// likes; into a pipe or a file it writes sparingly).
bool StdoutIsTerminal();
// True once standard input, when it is not a terminal, has reached its end (what came before it
// is read and dropped): a console diagnostic that nobody can answer may end then.
bool ConsoleInputEnded();

} // namespace plat
