#pragma once
// The joystick on the platform's game port: four axis counts and four buttons per reading, turned
// into normalised values through calibration limits kept in joystick.cal (32 bytes: sixteen
// unsigned 16-bit little-endian counts, in the order of stCalibrateParams). A shorter file fills
// the leading fields and a longer one gives its first 32 bytes; one above 4 KiB
// (kMaxCalibrationFileBytes), or a FIFO or device in its place, is said on standard output and
// refused as a damaged record is (a new calibration is asked for). The port is read from the chosen
// joystick device, or from the sound-card transmitter (SelectSource), whose limits are kept apart
// in ppm.cal (the same format); without a ppm.cal its channels read 1000-2000 us as the full travel.
// A second joystick (a buddy box's second pilot, UseSecond) reads the platform's second joystick
// and keeps its limits by device, in joystick-<GUID>.cal (the same format; DataFiles.h).

#include "input/JoystickBase.h"
#include "platform/JoystickSource.h"

#include <cstdint>
#include <string>

enum enAxisType { NO_AXIS = 0, CENTRED = 1, WHEEL = 2 };

class Joystick : public JoystickBase {
public:
    struct stCalibrateParams {
        uint16_t m_nMinAx, m_nMaxAx, m_nCentreAx, m_nDiffMaxMinAx;
        uint16_t m_nMinAy, m_nMaxAy, m_nCentreAy, m_nDiffMaxMinAy;
        uint16_t m_nMinBx, m_nMaxBx, m_nCentreBx, m_nDiffMaxMinBx;
        uint16_t m_nMinBy, m_nMaxBy, m_nCentreBy, m_nDiffMaxMinBy;
    };
    static constexpr int kCalibrationFileSize = 32;
    // A longer joystick.cal gives its first record; one above this is no calibration at all.
    static constexpr int kMaxCalibrationFileBytes = 4096;

    Joystick();

    unsigned char Init() override;
    void Calibrate() override;
    unsigned char Update() override;
    void Close() override;

    // Reads the port from this source from now on, with that source's calibration: the one it had
    // when it was last used, else its file's, else (the sound-card transmitter) its nominal limits.
    void SelectSource(plat::JoystickSource source);
    plat::JoystickSource Source() const { return m_enSource; }
    // Makes this the second joystick, reading the device choice names (as --joystick names one) as
    // a four-axis joystick with its own calibration: its file's, else asked for now. False when no
    // such device answers.
    bool UseSecond(const std::string &strChoice);

    unsigned char SetType(enAxisType enAxisTypeAx, enAxisType enAxisTypeAy, enAxisType enAxisTypeBx,
                          enAxisType enAxisTypeBy, int nHaveButtons);
    // Update, then the average of the last five readings; 0 if the reading failed.
    int UpdateFiltered();
    // The smoothing history of UpdateFiltered, kept from one flight to the next, back at zero as
    // at program start.
    static void ResetRunState();
    // m_nAverageNumber readings averaged; 0 as soon as one fails.
    int UpdateAverage();
    // joystick.cal: 0 when it cannot be read (see the top) or holds a record that IsUsable refuses.
    unsigned char LoadCalibrationData();
    // Every range non-zero, minimum below maximum, and a centred axis's centre between them.
    bool IsUsable(const stCalibrateParams &params) const;
    // Writes joystick.cal whole (WriteFileAtomically); 0, after a warning on standard error that
    // names the file and why, when it cannot be written.
    unsigned char SaveCalibrationData();
    // The live test picture, and a stand-alone test screen until Escape.
    void DrawTestPos();
    // Where the calibration screen's texts stand: the prompt at the top left, the raw counts and
    // the values on one line under it, the limits under that, all clear of the squares from
    // y = 50, and the line for pilots without a joystick under the squares.
    static constexpr int kCountsY = 16, kLimitsY = 32, kValuesX = 320;
    static constexpr int kWithoutJoystickY = 326, kWithoutJoystickColour = 11;
    void Test();

    stCalibrateParams m_CalibrateParams;
    int m_nAx, m_nAy, m_nBx, m_nBy; // raw counts of the last reading
    int m_nAverageNumber;
    unsigned char m_bExists;
    unsigned char m_bCalibrating;
    int m_nHaveButtons;
    enAxisType m_enAxisTypeAx, m_enAxisTypeAy, m_enAxisTypeBx, m_enAxisTypeBy;
    unsigned char m_ucBitsToTest; // bit 0 Ax, 1 Ay, 2 Bx, 3 By: the axes a reading waits for
    plat::JoystickSource m_enSource = plat::JoystickSource::DEVICE;
    // Each source's limits while the other one is in use.
    stCalibrateParams m_SourceParams[2];
    bool m_bSourceParams[2] = {false, false};
    int m_nUnit = 0; // 0 the joystick, 1 the second joystick
    // The second joystick's device as last read (its GUID keys its calibration).
    plat::JoystickDevice m_device;

private:
    // Axis i (0 Ax, 1 Ay, 2 Bx, 3 By): its limits, type, raw count and value.
    struct AxisRef {
        uint16_t &min, &max, &centre, &range;
        enAxisType type;
        int &count;
        float &value;
    };
    AxisRef Axis(int i);
    // One pass of a calibration step: read, draw, blink the prompt, flip, wait 100 ms; true when
    // the reading succeeded.
    bool CalibrationPass(const char *strPrompt, const char *strWithoutJoystick, bool &bBlink);
    void StoreTypes(enAxisType enAxisTypeAx, enAxisType enAxisTypeAy, enAxisType enAxisTypeBx,
                    enAxisType enAxisTypeBy);
};
