#pragma once
// STAND-IN: the radio-control transmitter interface on the parallel port, until the transmitter
// work replaces it. It starts as the real one does (Init succeeds, the interface is powered), never
// has a frame ready, and its nine channels read 0.

class Hitec {
public:
    enum enReturnValue {
        SUCCESS = 0,
        NO_DATA_AVAILABLE = 1,
        POWER_IS_OFF = 2,
        WRONG_NUMBER_OF_CHANNELS = 3,
        WRONG_CHECKSUM = 4
    };

    Hitec();

    unsigned char Init(int nPort);
    // POWER_IS_OFF while the interface is not powered, else NO_DATA_AVAILABLE.
    int Update();
    void Close();

    float m_fChannel[9];
    int m_nPort;
    int m_bPower;
};
