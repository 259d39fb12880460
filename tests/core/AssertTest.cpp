/*
 * Checks the assertion reports by their exact text and by how they end the process. Each report
 * runs in a forked child, because a failing one aborts; RunChild brings the child's output and the
 * way it ended back to the parent, where the expectations are made.
 */
#include "core/Assert.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// Runs fn in a child whose standard output and error both go into one pipe, and returns what
// arrived, in order, with how the child ended.
struct Outcome {
    std::string output;
    bool aborted;
};

Outcome RunChild(const std::function<void()> &fn)
{
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        fn();
        // _exit does not flush stdio, so text still buffered here would never reach the pipe.
        std::fflush(nullptr);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    // The parent has closed its own write end by now, so read returns 0 once the child is gone.
    // Reading to the end before waitpid also keeps a child from blocking on a full pipe.
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {out, WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT};
}

TEST(AssertTest, ReportsFollowTextPrintedBeforeAndAbort)
{
    struct Case {
        std::function<void()> report;
        std::string expected;
    } cases[] = {
        {[] { AbortMessage("..\\SHARED\\MAIN.CPP", 42, "MEMORY ALLOCATION ERROR"); },
         "\n\nAbort program (File <..\\SHARED\\MAIN.CPP>  Line 42)\nMessage:MEMORY ALLOCATION ERROR\n"},
        {[] { AssertFile(0L, "GRAPH3D.CPP", 7); }, "\n\nAssertion failure in File <GRAPH3D.CPP>  Line 7\n"},
        {[] { AssertFile(static_cast<const void *>(nullptr), "GRAPH3D.CPP", 8); },
         "\n\nAssertion failure in File <GRAPH3D.CPP>  Line 8\n"},
        {[] { AssertMessageFile(0L, "BODY.CPP", 9, "Please call another constructor."); },
         "\n\nAssertion failure in File <BODY.CPP>  Line 9\nPlease call another constructor.\n"},
        // The build names every source by its path below the source root.
        {[] { AssertFile(0L, __FILE__, 10); }, "\n\nAssertion failure in File <tests/core/AssertTest.cpp>  Line 10\n"},
    };
    for (const Case &c : cases) {
        Outcome o = RunChild([&] {
            // A pipe makes stdout fully buffered, so this text is still in memory when the report
            // starts. It arrives, and arrives first, only if it is written out before the abort.
            std::printf("printed before"); // buffered, no line end
            c.report();
        });
        EXPECT_TRUE(o.aborted) << c.expected;
        EXPECT_EQ(o.output, "printed before" + c.expected);
    }
}

TEST(AssertTest, TrueConditionsReturnSilently)
{
    int x = 0;
    Outcome o = RunChild([&] {
        AssertFile(1L, "A.CPP", 1);
        AssertFile(static_cast<const void *>(&x), "A.CPP", 2);
        AssertMessageFile(-5L, "A.CPP", 3, "never shown");
        std::printf("still running\n");
    });
    // The last line can arrive only if all three calls returned; -5 counts as true like any
    // nonzero value.
    EXPECT_FALSE(o.aborted);
    EXPECT_EQ(o.output, "still running\n");
}

} // namespace
