#pragma once
// The state of the simulated transmitter interface's inputs (the headless script's transmitter
// events write it): whether the transmitter is plugged in and its nine raw channel values.

namespace plat {

struct TransmitterInput {
    bool plugged = true;
    // A transmitter at rest: sticks centred, throttle closed, in the interface's raw units.
    int channel[9] = {236, 240, 325, 236, 150, 148, 0, 0, 0};
};
TransmitterInput &SimTransmitterInput();

} // namespace plat
