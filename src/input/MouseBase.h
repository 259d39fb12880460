#pragma once
// The mouse as a control stick: the driver's relative motion is accumulated into a stick position
// inside a square count field and normalised to two axes of -1 ... +1. One button pulls the stick
// back to its centre, another stores the fore-and-aft position as the elevator trim.

class MouseBase {
public:
    MouseBase();
    virtual ~MouseBase() = default;

    virtual unsigned char Init() = 0; // 1 when a mouse is usable
    virtual void UpdateButtons() = 0;
    virtual void Close() = 0;
    virtual void UpdateMotionCounters() = 0;

    // The count field is nMaxX x nMaxY counts; the stick is put to the centre.
    void Calibrate(int nMaxX, int nMaxY);
    // Sensitivity 1 ... 5: the higher the speed, the smaller the field.
    void SetSpeed(int nSpeed);
    void SetAutoCentre(unsigned char bAutoCentre, int nButtonAutoCentreID);
    void MoveTo(float fX, float fY);
    // One reading per frame.
    void Update();
    // Counts to axes.
    void Normalize();

    float m_fX, m_fY;            // -1 ... +1; x positive to the right, y positive pushed away
    unsigned char m_bButton[3];  // [0] left, [1] middle, [2] right; 1 while pressed
    int m_nX, m_nY;              // the stick in counts; m_nY grows when pulled towards the pilot
    float m_fElevatorTrim;       // the fore-and-aft centre, in units of m_fY
    int m_nMaxX, m_nMaxY;
    int m_nMotionCounterX, m_nMotionCounterY; // mickeys since the last reading
    int m_nCenterX, m_nCenterY;
    unsigned char m_bAutoCentre;
    int m_nButtonAutoCentreID;
    int m_nButtonSetElevatorTrim;
};
