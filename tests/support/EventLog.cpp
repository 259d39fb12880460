/*
 * Reads a text log that may still be growing, waits for lines to appear in it and works out delays
 * from its "take" and "present" lines. The waiting functions read the whole file again every 10 ms
 * until they succeed or time runs out.
 */
#include "support/EventLog.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace eventlog {

namespace {
using Clock = std::chrono::steady_clock;

// Searching backwards from position 0 can only match at the very start of the line.
bool StartsWith(const std::string &line, const char *prefix) { return line.rfind(prefix, 0) == 0; }
} // namespace

// A file that cannot be opened gives an empty list, so waiting may begin before it exists.
std::vector<std::string> ReadLines(const std::string &path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Returns the index counted from the start of the file, not from "from", or -1. The file is read
// at least once, even with a timeout of 0.
int WaitForLine(const std::string &path, const std::function<bool(const std::string &)> &pred,
                double timeoutSeconds, size_t from)
{
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    do {
        const std::vector<std::string> lines = ReadLines(path);
        for (size_t i = from; i < lines.size(); ++i)
            if (pred(lines[i]))
                return static_cast<int>(i);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Clock::now() < deadline);
    return -1;
}

bool WaitForPresents(const std::string &path, int n, size_t from, double timeoutSeconds)
{
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    do {
        const std::vector<std::string> lines = ReadLines(path);
        int seen = 0;
        for (size_t i = from; i < lines.size(); ++i)
            seen += StartsWith(lines[i], "present ") ? 1 : 0;
        if (seen >= n)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Clock::now() < deadline);
    return false;
}

// A present answers all takes since the one before: takes at 100 and 130 with a present at 150
// give 50 and 20. Takes with no later present give nothing.
std::vector<double> TakeToPresentMicros(const std::vector<std::string> &lines)
{
    std::vector<double> latencies, taken;
    for (const std::string &l : lines) {
        if (StartsWith(l, "take ")) {
            taken.push_back(std::stod(l.substr(5)));
        } else if (StartsWith(l, "present ")) {
            for (double t : taken)
                latencies.push_back(std::stod(l.substr(8)) - t);
            taken.clear();
        }
    }
    return latencies;
}

} // namespace eventlog
