#pragma once
// The radio-control transmitter interface on a parallel port: a small box with its own processor
// between a Hitec transmitter and the port, powered from the port's control lines, that measures
// the transmitter's channels and sends frames of their values bit by bit, the PC clocking every
// bit with a two-wire handshake.
//
// Registers (base address B of the port): status B + 1, bit 5 the interface's handshake line, bit 6
// its data line; control B + 2, bit 2 the PC's handshake line, bits 0, 1 and 3 the interface's
// power (0 powers it, the port inverts them); data B, written 0 at start-up.
//
// The frame, 20 bytes, each most significant bit first, two bits per handshake cycle:
//   count (must be 6), nine channel values of two bytes each (high byte first), checksum (the low
//   8 bits of the sum of the 19 bytes before it).
// Example: 06 00 EC 00 F0 01 45 00 EC 00 96 00 94 00 00 00 00 00 00 3E is a transmitter at rest
// (sticks centred: 236, 240 and 236; throttle closed: 325; channels 5 and 6 at 150 and 148).
// Limits: raw values 0-65535; channels beyond the count are sent but not used.

class Hitec {
public:
    enum enReturnValue {
        SUCCESS = 0,
        NO_DATA_AVAILABLE = 1,
        POWER_IS_OFF = 2,
        WRONG_NUMBER_OF_CHANNELS = 3,
        WRONG_CHECKSUM = 4
    };
    static constexpr int kChannels = 9;
    static constexpr int kPolls = 4095;      // status reads before a handshake wait gives up
    static constexpr int kBeepHz = 1000;     // the beep of a damaged frame
    static constexpr int kBeepMs = 50;

    Hitec();
    ~Hitec();

    unsigned char Init(int nPort);
    void SelectPort(int n);
    void PowerUp();
    void PowerDown();
    void Close();
    enReturnValue Update();
    unsigned int ReadW();
    void Calibrate();
    void GetRangesFromUser();
    void AdjustRanges();
    void Normalize();
    // Diagnostics: a text dump of the channels, their bars in graphics mode, and the two test
    // screens (until Escape; in the first D switches the power off and U on).
    void Print();
    void Draw();
    void Test();
    void TestSignal();

    float m_fChannel[kChannels];
    int m_nMaxChannel;
    int m_nChannel[kChannels];
    int m_nMin[kChannels], m_nCentre[kChannels], m_nMax[kChannels];
    int m_bInverted[kChannels];
    int m_nOffset[kChannels];
    float m_fScale[kChannels];
    int m_nLimMax[kChannels], m_nLimMin[kChannels];
    int m_bData;
    int m_bDataReady;
    int m_nPort;
    int m_nData, m_nStatus, m_nControl;
    int m_bPower;
    unsigned int m_nDataPort, m_nStatusPort, m_nControlPort;
    unsigned int m_nCheckSum;

private:
    void ReadStatus();
    void WriteControl();
    // Polls the status until the handshake line reads bHigh, at most kPolls times.
    void WaitHandshake(bool bHigh);
};
