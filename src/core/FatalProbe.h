#pragma once
// Test builds only: when the environment variable VOLANTOR_FATAL_PROBE holds a number N, the N-th
// flight step fails an assertion, so that tests can see what a fatal error leaves behind (the
// flight recorder's journal). Other builds compile it to nothing.

void FatalProbeTick();
