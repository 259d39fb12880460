#pragma once
// A microsecond stopwatch with the contract of the PC's interval-timer channel 2 in one-shot mode:
// it counts 65536 ticks of 1/1.19 MHz (about 55 ms) after being loaded and then reports an
// overflow. Its state is module data, as the hardware counter was.

class Timer {
public:
    static void Init();  // gate off, counter loaded with 65536
    static void Clear(); // gate off, counter reloaded
    static void Start(); // gate on
    static void Stop();  // gate off
    // Microseconds since Start/Clear into *value and 0; once the count has run out, 0 and 1.
    static int Read(unsigned long *value);
};
