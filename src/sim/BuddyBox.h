#pragma once
// A buddy box: two pilots fly one model, an instructor and a student, each with a controller of
// his own on a device of his own (two of the mouse, the joystick, the RC transmitter interface).
// The student flies; the instructor takes over at once when his stick leaves the centre by more
// than kTakeOver of its deflection (aileron, elevator or rudder, whichever his controller flies) or
// while he holds his button (the mouse's right button, the joystick's second button), and hands
// back once his stick has stood centred, the button up, for kHandBackSeconds. Chosen in Options >
// Training > Buddy Box (the settings buddy-instructor and buddy-student) or with --buddy
// INSTRUCTOR,STUDENT for one run.

class BuddyBox {
public:
    enum Pilot { ONE_PILOT = 0, STUDENT = 1, INSTRUCTOR = 2 };
    static constexpr float kTakeOver = 0.1f;       // of the stick's deflection, -1 ... 1
    static constexpr float kHandBackSeconds = 1.0f;

    // A flight starts: the student flies.
    void Begin();
    // After the devices are read in a frame of dt seconds: the instructor's largest deflection
    // (of his centred channels) and his button; returns who flies from this frame on.
    Pilot Step(float fInstructorDeflection, bool bButton, float dt);
    Pilot Flying() const { return m_pilot; }

private:
    Pilot m_pilot = STUDENT;
    float m_fCentred = 0.0f; // seconds the instructor's stick has stood centred while he flies
};
