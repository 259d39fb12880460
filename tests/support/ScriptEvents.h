#pragma once
// The events of a script text, for tests that hand a backend its script directly.

#include "record/Script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::vector<plat::ScriptEvent> Events(const char *text)
{
    std::vector<plat::ScriptEvent> events;
    int bad = 0;
    std::string why;
    EXPECT_TRUE(plat::Script::Parse(text, events, bad, why)) << why;
    return events;
}
