#pragma once
// How many times a text holds another (overlapping finds counted), for checking program output.

#include <string>

inline int Count(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
