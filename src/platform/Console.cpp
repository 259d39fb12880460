/*
 * Looks for keys first among the fallback keys and then on standard input if that is a terminal,
 * pumping along the way. Cursor moves and clears are escape sequences printed to a terminal alone,
 * so a pipe or file receives none of them.
 */
#include "platform/Console.h"

#include "platform/KeyDelivery.h"
#include "platform/Pump.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>

namespace plat {

void ConsoleGotoXY(int column, int row)
{
    if (::isatty(STDOUT_FILENO)) {
        std::fflush(stdout);
        // The sequence takes the row before the column: column 5, row 2 is sent as ESC[2;5H.
        std::printf("\x1b[%d;%dH", row, column);
    }
}

void ConsoleClear()
{
    if (::isatty(STDOUT_FILENO)) {
        std::fflush(stdout);
        std::printf("\x1b[2J\x1b[H");
    }
}

int ConsoleKbhit()
{
    Pump();
    if (HasFallbackKey())
        return 1;
    if (::isatty(STDIN_FILENO)) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 ? 1 : 0;
    }
    return 0;
}

bool StdinIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }
bool StdoutIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

bool ConsoleInputEnded()
{
    static bool s_bEnded = false;
    if (s_bEnded || StdinIsTerminal())
        return s_bEnded;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // A zero timeout keeps this from waiting: a pipe that is open but idle leaves the loop and the
    // answer stays false.
    while (::poll(&p, 1, 0) > 0) {
        char bytes[256];
        const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (n <= 0) {
            s_bEnded = true; // the end, or an input that cannot be read
            break;
        }
    }
    return s_bEnded;
}

int ConsoleGetch()
{
    for (;;) {
        int c = 0;
        if (TakeFallbackKey(c))
            return c;
        if (::isatty(STDIN_FILENO)) {
            pollfd p{STDIN_FILENO, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0) {
                unsigned char c = 0;
                if (::read(STDIN_FILENO, &c, 1) == 1)
                    return c == '\n' ? 13 : c;
            }
        }
        PumpIdle();
    }
}

} // namespace plat
