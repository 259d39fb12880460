/*
 * Clocks frames of channel values out of a parallel-port interface and turns them into floats,
 * centred channels running from -1 to +1 and the others from 0 to 1. Init comes first: it picks
 * the port addresses, switches the supply on and prepares offsets and scales. After that each
 * Update reads one frame through ReadW, checks it, and lets Normalize write m_fChannel only when
 * the frame is good. Control output goes through the copy in m_nControl, so handshake and power
 * bits change separately without reading the register back.
 */
#include "input/Hitec.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "graphics/Graph2D.h"
#include "input/Keyboard.h"
#include "input/PilotKeyboard.h"
#include "platform/Console.h"
#include "devices/ParallelPort.h"
#include "devices/PcPorts.h"
#include "platform/Pump.h"
#include "screen/Screen.h"

#include <cstdio>

namespace {
constexpr int kPowerBits = plat::kControlPowerLines;
constexpr int kPcLine = plat::kControlPcLine;
constexpr int kHandshake = plat::kStatusInterfaceLine;
constexpr int kDataBit = plat::kStatusDataLine;
constexpr float kUncalibrated = 100.0f;
constexpr int kChannelsInUse = 6;
constexpr int kEscape = 27;

// Channel limits the interface gives with a Hitec transmitter: minimum, centre (-1: none),
// maximum, reversed.
struct Limits {
    int nMin, nCentre, nMax, bInverted;
};
constexpr Limits kLimits[kChannelsInUse] = {
    {131, 236, 338, 1}, {136, 240, 340, 0}, {141, -1, 326, 1},
    {131, 236, 338, 1}, {149, -1, 332, 0}, {147, -1, 333, 0},
};
} // namespace

Hitec::Hitec()
    : m_fChannel{}, m_nMaxChannel(0), m_nChannel{}, m_nMin{}, m_nCentre{}, m_nMax{}, m_bInverted{}, m_nOffset{},
      m_fScale{}, m_nLimMax{}, m_nLimMin{}, m_bData(0), m_bDataReady(0), m_nPort(0), m_nData(0), m_nStatus(0),
      m_nControl(0), m_bPower(0), m_nDataPort(0), m_nStatusPort(0), m_nControlPort(0), m_nCheckSum(0)
{
    m_fScale[0] = kUncalibrated;
}

Hitec::~Hitec() { PowerDown(); }

void Hitec::ReadStatus()
{
    m_nStatus = plat::InPortB(m_nStatusPort);
    m_bData = m_nStatus & kDataBit;
    m_bDataReady = m_nStatus & kHandshake;
}

void Hitec::WriteControl() { plat::OutPortB(m_nControlPort, static_cast<unsigned char>(m_nControl)); }

// Returns 1 whether or not an interface answers; a missing one shows only in what Update returns.
// The supply comes up after the data port and the PC's handshake line are low, so the interface
// starts with that line at rest.
unsigned char Hitec::Init(int nPort)
{
    AssertFile(nPort != 0, __FILE__, __LINE__);
    PowerDown();
    SelectPort(nPort);
    m_nControl &= ~kPcLine;
    WriteControl();
    m_nData = 0;
    plat::OutPortB(m_nDataPort, 0);
    m_nStatus = plat::InPortB(m_nStatusPort);
    m_nControl &= ~kPcLine;
    WriteControl();
    PowerUp();
    Calibrate();
    return 1;
}

void Hitec::SelectPort(int n)
{
    AssertFile(n >= 1 && n <= plat::kParallelPortCount, __FILE__, __LINE__);
    m_nPort = n;
    plat::ParallelPortAddresses(n, m_nDataPort, m_nStatusPort, m_nControlPort);
}

void Hitec::PowerUp()
{
    m_nControl &= ~kPowerBits & 0xFF; // the supply lines high
    WriteControl();
    m_bPower = 1;
}

void Hitec::PowerDown()
{
    m_nControl |= kPowerBits;
    WriteControl();
    m_bPower = 0;
}

void Hitec::Close() { PowerDown(); }

// A timeout is not reported: the caller goes on with the last status read, and a garbled byte is
// left to the checks in Update. The bound keeps a silent interface from hanging the program.
void Hitec::WaitHandshake(bool bHigh)
{
    for (int i = 0; i < kPolls; ++i) {
        ReadStatus();
        if ((m_bDataReady != 0) == bHigh)
            return;
    }
}

// Collects eight bits, two per cycle: one once the interface's line has fallen, the next once it
// has risen after the PC lowered its own. Doubling w before each bit puts the first one highest,
// so 1,1,1,0,1,1,0,0 gives 236. The PC's line is left high; Update lowers it after the last byte.
unsigned int Hitec::ReadW()
{
    unsigned int w = 0;
    m_nControl |= kPcLine;
    WriteControl();
    ReadStatus();
    for (int i = 0; i < 4; ++i) {
        WaitHandshake(false);
        w = 2 * w + (m_bData ? 1 : 0);
        m_nControl &= ~kPcLine;
        WriteControl();
        WaitHandshake(true);
        w = 2 * w + (m_bData ? 1 : 0);
        m_nControl |= kPcLine;
        WriteControl();
    }
    // The checksum byte is added here too, which is why Update subtracts it again before
    // comparing.
    m_nCheckSum += w;
    return w;
}

Hitec::enReturnValue Hitec::Update()
{
    AssertFile(m_nPort != 0, __FILE__, __LINE__);
    if (!m_bPower)
        return POWER_IS_OFF;
    ReadStatus();
    if (!m_bDataReady)
        return NO_DATA_AVAILABLE;
    m_nCheckSum = 0;
    m_nMaxChannel = static_cast<int>(ReadW());
    for (int i = 0; i < kChannels; ++i) {
        unsigned int high = ReadW();
        unsigned int low = ReadW();
        // The raw values are overwritten before the frame is checked, so after a damaged frame
        // m_nChannel may hold nonsense while m_fChannel still has the last good values.
        m_nChannel[i] = static_cast<int>(high * 256 + low);
    }
    unsigned int c = ReadW();
    m_nCheckSum -= c;
    // The PC's line rests low between frames; the interface raises its own for the next one.
    WaitHandshake(false);
    m_nControl &= ~kPcLine;
    WriteControl();
    // The sum is cut to 8 bits because c is a single byte: bytes that add up to 1086, or 0x43E,
    // need a c of 0x3E.
    if ((m_nCheckSum & 0xFF) != c) {
        plat::Beep(kBeepHz, kBeepMs);
        return WRONG_CHECKSUM;
    }
    // A data line stuck low gives a frame of zeros, whose checksum of 0 matches; the count of 0 is
    // what rejects it here.
    if (m_nMaxChannel != kChannelsInUse)
        return WRONG_NUMBER_OF_CHANNELS;
    Normalize();
    return SUCCESS;
}

void Hitec::Calibrate()
{
    GetRangesFromUser();
    AdjustRanges();
}

void Hitec::GetRangesFromUser()
{
    m_nMaxChannel = kChannelsInUse;
    for (int i = 0; i < kChannelsInUse; ++i) {
        m_nMin[i] = kLimits[i].nMin;
        m_nCentre[i] = kLimits[i].nCentre;
        m_nMax[i] = kLimits[i].nMax;
        m_bInverted[i] = kLimits[i].bInverted;
    }
}

void Hitec::AdjustRanges()
{
    AssertFile(m_nMaxChannel <= kChannels, __FILE__, __LINE__);
    for (int i = 0; i < m_nMaxChannel; ++i) {
        if (m_nCentre[i] == -1) {
            // The offset sits at the end that means 0. Channel index 2 gets the limits 142 and
            // 325, offset 325 and scale -1/183, so raw 325 gives 0 and raw 142 gives 1.
            m_nLimMax[i] = m_nMax[i] - 1;
            m_nLimMin[i] = m_nMin[i] + 1;
            m_nOffset[i] = m_bInverted[i] ? m_nLimMax[i] : m_nLimMin[i];
            int d = m_nLimMax[i] - m_nLimMin[i];
            m_fScale[i] = d == 0 ? 0.0f : (m_bInverted[i] ? -1.0f : 1.0f) / static_cast<float>(d);
        } else {
            m_nOffset[i] = m_nCentre[i];
            int up = m_nMax[i] - 1 - m_nCentre[i];
            int down = m_nCentre[i] - (m_nMin[i] + 1);
            // The shorter side sets the travel on both, so full deflection lies equally far from
            // the centre each way. Index 0 has 101 counts above and 104 below: the limits become
            // 135 and 337, the scale -2/202, and raw 135 gives +1.
            int r = up < down ? up : down;
            m_nLimMax[i] = m_nCentre[i] + r;
            m_nLimMin[i] = m_nCentre[i] - r;
            int d = m_nLimMax[i] - m_nLimMin[i];
            m_fScale[i] = d == 0 ? 0.0f : (m_bInverted[i] ? -2.0f : 2.0f) / static_cast<float>(d);
        }
    }
}

void Hitec::Normalize()
{
    if (m_nMaxChannel >= kChannels) {
        m_nMaxChannel = 0;
        return;
    }
    AssertFile(m_fScale[0] != kUncalibrated, __FILE__, __LINE__);
    // Update gets here only with a count of six, so its frames leave m_fChannel[6] to
    // m_fChannel[8] at the 0 set by the constructor.
    for (int i = 0; i < m_nMaxChannel; ++i) {
        int v = m_nChannel[i];
        if (v < m_nLimMin[i])
            v = m_nLimMin[i];
        if (v > m_nLimMax[i])
            v = m_nLimMax[i];
        m_fChannel[i] = static_cast<float>(v - m_nOffset[i]) * m_fScale[i];
    }
}

void Hitec::Print()
{
    plat::ConsoleGotoXY(1, 13);
    std::printf("MaxChannel=%i  \n", m_nMaxChannel);
    for (int i = 0; i < kChannels; ++i)
        std::printf("m_nChannel[%i]=%3.3i=%4.4X   %+3.3f              \n", i, m_nChannel[i],
                    static_cast<unsigned>(m_nChannel[i]), static_cast<double>(m_fChannel[i]));
    std::fflush(stdout);
}

void Hitec::Draw()
{
    AssertFile(g_pMain, __FILE__, __LINE__);
    Graph2D *pGraph2D = g_pMain->m_pGraph2D;
    AssertFile(pGraph2D, __FILE__, __LINE__);
    for (int i = 0; i < kChannels; ++i) {
        int x = m_nChannel[i] - 130;
        pGraph2D->SetColor(14);
        pGraph2D->Line(0, 10 * i, x, 10 * i);
        pGraph2D->SetColor(1);
        pGraph2D->Line(x, 10 * i, 500, 10 * i);
    }
}

namespace {
// Graphics mode for the time of a test screen.
class TestScreen {
public:
    TestScreen()
    {
        AssertFile(g_pMain, __FILE__, __LINE__);
        m_pGraph2D = g_pMain->m_pGraph2D;
        AssertFile(m_pGraph2D, __FILE__, __LINE__);
        // Remembered so that the destructor closes graphics mode only if this object opened it.
        m_bWasInGraphicMode = Graph2D::ms_bInGraphicMode;
        if (!m_bWasInGraphicMode)
            m_pGraph2D->InitGraph(0, 0);
    }
    ~TestScreen()
    {
        if (!m_bWasInGraphicMode)
            m_pGraph2D->CloseGraph();
    }
    // Shows the page, waits a little and returns the key typed (0 if none).
    int ShowAndReadKey()
    {
        m_pGraph2D->MakeBackBufferVissible();
        plat::Delay(10);
        Keyboard &keyboard = PilotKeyboard();
        return keyboard.Kbhit() ? keyboard.Getch() : 0;
    }

private:
    Graph2D *m_pGraph2D;
    bool m_bWasInGraphicMode;
};
} // namespace

void Hitec::Test()
{
    TestScreen screen;
    for (;;) {
        Update();
        plat::GetScreen().ClearDevice();
        Draw();
        Print();
        int key = screen.ShowAndReadKey();
        if (key == kEscape)
            break;
        if (key == 'D' || key == 'd')
            PowerDown();
        if (key == 'U' || key == 'u')
            PowerUp();
    }
}

void Hitec::TestSignal()
{
    // One row of samples a pass: the low three control bits count through 0-7 (so the PC's line
    // changes every fourth sample), the data bit is drawn high or low.
    constexpr int kRowHeight = 10, kHigh = 2, kLow = 8;
    TestScreen screen;
    plat::Screen &s = plat::GetScreen();
    // The samples below also flip two of the supply bits, so this value must be written back at
    // the end, or the interface would stay in the power state of the last sample.
    const int nControlBefore = m_nControl;
    const int nRows = plat::kScreenHeight / kRowHeight;
    int nSample = 0;
    s.ClearDevice();
    for (int row = 0;; row = (row + 1) % nRows) {
        if (row == 0)
            s.ClearDevice();
        s.SetColor(14);
        int yPrevious = -1;
        for (int x = 0; x < plat::kScreenWidth; ++x) {
            m_nControl = (m_nControl & ~0x07) | (nSample++ & 0x07);
            WriteControl();
            ReadStatus();
            int y = row * kRowHeight + (m_bData ? kHigh : kLow);
            if (yPrevious >= 0 && y != yPrevious)
                s.Line(x, yPrevious, x, y);
            s.PutPixel(x, y, 14);
            yPrevious = y;
        }
        if (screen.ShowAndReadKey() == kEscape)
            break;
    }
    m_nControl = nControlBefore;
    WriteControl();
}
