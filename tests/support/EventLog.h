#pragma once
// Reading the program's event log (VOLANTOR_EVENT_LOG) while it runs: the lines so far, waiting
// for a line, and the time from each pump that took the pilot's input ("take <micros>") to the first page
// presented after it ("present <micros>").

#include <functional>
#include <string>
#include <vector>

namespace eventlog {

std::vector<std::string> ReadLines(const std::string &path);
// Waits until the log holds a line at index from or later for which pred is true; its index, or
// -1 after timeoutSeconds.
int WaitForLine(const std::string &path, const std::function<bool(const std::string &)> &pred,
                double timeoutSeconds, size_t from = 0);
// Waits until n "present" lines follow index from.
bool WaitForPresents(const std::string &path, int n, size_t from, double timeoutSeconds);
// For every "take" line that a "present" line follows, the microseconds between the two.
std::vector<double> TakeToPresentMicros(const std::vector<std::string> &lines);

} // namespace eventlog
