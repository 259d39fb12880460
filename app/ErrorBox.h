#pragma once
// --error-box: a program started from a desktop has no terminal, so a fatal end would vanish with
// the window. While it is on, what the program prints still reaches standard output and error and
// the last of it is kept; an assertion shows its message in a message box at once, and a run that
// ends with a failing status shows the last lines printed. Without it nothing waits for a click.

namespace app {

// Starts keeping the output and installs the assertion's message box.
void StartErrorBox();
// Restores the output; with a status other than 0 (and no box shown yet) shows the last lines.
void FinishErrorBox(int status);

} // namespace app
