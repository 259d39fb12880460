#pragma once
// The program's entry run in this process as app/main runs a headless run, for tests of what one
// process keeps from one run to the next: the options given (headless), a headless backend, the
// data of the source tree, the run's folder as the working directory with its configuration and
// state folders, the journal the options replay, the journals they ask for. prepare, when given,
// runs once the backend is installed (to put a port in place, say); onPage after every page the
// backend shows (to look at the running program). Everything is put back afterwards: the options,
// the data and working directories, the environment, the ports made. Returns the exit status;
// the program's standard output goes away.

#include "platform/Options.h"
#include "support/ProgramRun.h"

#include <functional>

int RunInThisProcess(const ProgramRun &run, plat::Options options, const std::function<void()> &prepare = nullptr,
                     const std::function<void()> &onPage = nullptr);
