#pragma once
// The level of the air's additions named as the command line and the journal name them: its
// index among the names, matched without regard to case, -1 for none.

#include <cctype>
#include <string>

inline int LevelNamed(const char *const *pstrNames, int nNames, const std::string &strName)
{
    for (int n = 0; n < nNames; ++n) {
        const char *p = pstrNames[n];
        size_t i = 0;
        while (i < strName.size() && p[i] &&
               std::tolower(static_cast<unsigned char>(strName[i])) == std::tolower(static_cast<unsigned char>(p[i])))
            ++i;
        if (i == strName.size() && !p[i])
            return n;
    }
    return -1;
}
