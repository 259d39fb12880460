#pragma once
// The ranges of the model values in the aircraft's definition file that the flight physics can
// carry, and the bounds of the world a flying model stays within.
//
// A range is chosen so that a model at either end of it, with its other values as shipped, flies a
// minute hands off from the runway start at full throttle and from the approach with the throttle
// closed, and stays finite, above the ground's springs and within the world; the ends keep that
// with a margin for trainers of 1 to 1.5 kg with 6 to 12 N of thrust, main wing halves of 0.1 to
// 0.15 m^2 and moments of inertia from about 0.02 kg m^2 up (the explicit integration step sets
// the lower end of the inertia and the upper ends of the mass and the thrust). Aircraft refuses a
// value outside its range when it reads the file; a state that leaves the world in flight puts
// the model back on the runway.

struct ModelRange {
    const char *strName; // the variable as the file names it
    float fMin, fMax;    // both ends allowed

    constexpr bool Holds(float f) const { return f >= fMin && f <= fMax; } // false for NaN
};

namespace ModelLimits {

// The aircraft's own values.
inline constexpr ModelRange kMass{"fMass", 0.2f, 3.0f};           // kg
inline constexpr ModelRange kInertia{"vInertia", 0.02f, 1.0f};   // kg m^2, each component
inline constexpr ModelRange kThrustMax{"Thrust.fMax", 0.0f, 20.0f}; // N
inline constexpr ModelRange kPitchSpeed{"Thrust.fPitchSpeed", 0.0f, 100.0f}; // m/s, 0 for none
inline constexpr ModelRange kFuselageDragFactor{"fFuselageDragFactor", 0.0f, 0.05f}; // kg/m
inline constexpr ModelRange kTailWheelSteering{"fTailWheelSteeringDeg", 0.0f, 45.0f}; // degrees
inline constexpr ModelRange kNoseWheelSteering{"fNoseWheelSteeringDeg", 0.0f, 45.0f}; // degrees

// Each wing's values.
inline constexpr ModelRange kWingArea{"fArea", 0.001f, 0.5f};       // m^2
inline constexpr ModelRange kWingChord{"fChord", 0.01f, 1.0f};      // m
inline constexpr ModelRange kSlipStreamRatio{"fSlipStreamVelThrustRatio", 0.0f, 5.0f}; // m/s per N
inline constexpr ModelRange kMaxDeflection{"fControlSurfaceMaxDeflectionAngleDeg", 0.0f, 45.0f}; // degrees

// The model's figures and wheels.
inline constexpr ModelRange kFigureScale{"Figure.fScale", 0.001f, 1.0f};            // m per figure unit
inline constexpr ModelRange kMainWheelScale{"Wheels.fMainScale", 0.01f, 10.0f};     // of Fig\Wheel.fig
inline constexpr ModelRange kTailThirdWheelScale{"TailWheel.fThirdScale", 0.01f, 10.0f};
inline constexpr ModelRange kNoseThirdWheelScale{"NoseWheel.fThirdScale", 0.01f, 10.0f};
// Each of the three wheels' (a vector's components): where its spring starts (m), its rate
// (N/m: the stiffest is still stepped soundly at 1/30 s), its rebound damping and frictions.
inline constexpr ModelRange kWheelInitialLength{"Wheels.vInitialLength", 0.0f, 0.5f};
inline constexpr ModelRange kWheelSpringK{"Wheels.vSpringK", 50.0f, 1000.0f};
inline constexpr ModelRange kWheelDampK{"Wheels.vDampK", 0.0f, 1.0f};
inline constexpr ModelRange kWheelDynamicFrictionK{"Wheels.vDynamicFrictionK", 0.0f, 2.0f};
inline constexpr ModelRange kWheelStaticFrictionK{"Wheels.vStaticFrictionK", 0.0f, 2.0f};
// The control surfaces' hinges are points of the figure, at most this far from its origin
// (figure units); each free edge lies up to this far behind its hinge.
inline constexpr float kMaxFigureReach = 1000.0f;
inline constexpr ModelRange kAileronDepth{"Aileron.fDepth", 0.0f, 100.0f};
inline constexpr ModelRange kElevatorDepth{"Elevator.fDepth", 0.0f, 100.0f};
inline constexpr ModelRange kRudderDepth{"Rudder.fDepth", 0.0f, 100.0f};
// The start (Space) and the flying start (F8): over the field (m), up to 1000 m up, turned by at
// most 10 rad about each axis, at most 100 m/s.
inline constexpr ModelRange kStartPosXZ{"Start.vPos", -10000.0f, 10000.0f};
inline constexpr ModelRange kStartPosY{"Start.vPos", 0.0f, 1000.0f};
inline constexpr ModelRange kStartAngle{"Start.vAngle", -10.0f, 10.0f};
inline constexpr ModelRange kStartSpeed{"Start.vVel", 0.0f, 100.0f};
inline constexpr ModelRange kStartIntoWind{"Start.nIntoWind", 0.0f, 1.0f};
inline constexpr ModelRange kF8PosXZ{"F8.vPos", -10000.0f, 10000.0f};
inline constexpr ModelRange kF8PosY{"F8.vPos", 0.0f, 1000.0f};
inline constexpr ModelRange kF8Angle{"F8.vAngle", -10.0f, 10.0f};
inline constexpr ModelRange kF8Speed{"F8.vVel", 0.0f, 100.0f};
inline constexpr ModelRange kF8IntoWind{"F8.nIntoWind", 0.0f, 1.0f};

// Where the parts act (Thrust.vPos, each wing's vPos, the wheels and the crash points): at most this far from the centre of mass,
// m. The largest models flown as RC aeroplanes span about 6 m, so their parts sit within 3 m.
inline constexpr float kMaxPartDistance = 5.0f;

inline constexpr ModelRange kAircraftRanges[] = {kMass,       kInertia,           kThrustMax,        kPitchSpeed,
                                                  kFuselageDragFactor, kTailWheelSteering, kNoseWheelSteering};
inline constexpr ModelRange kWingRanges[] = {kWingArea, kWingChord, kSlipStreamRatio, kMaxDeflection};

// The world: a model farther from the field or faster than this has left it.
inline constexpr float kMaxDistance = 100000.0f; // m
inline constexpr float kMaxSpeed = 1000.0f;      // m/s

} // namespace ModelLimits
