#pragma once
// The numbers of the last complete display of the pulse-timing test on the console: each display
// is a row of five-digit intervals, each followed by a blank, and then five blanks more.

#include <sstream>
#include <string>
#include <vector>

inline std::vector<unsigned long> LastPulseDisplay(const std::string &out)
{
    const std::string kEnd(6, ' ');
    size_t end = out.rfind(kEnd);
    if (end == std::string::npos)
        return {};
    size_t start = end == 0 ? std::string::npos : out.rfind(kEnd, end - 1);
    start = start == std::string::npos ? 0 : start + kEnd.size();
    std::istringstream in(out.substr(start, end - start));
    std::vector<unsigned long> numbers;
    for (unsigned long n; in >> n;)
        numbers.push_back(n);
    return numbers;
}
