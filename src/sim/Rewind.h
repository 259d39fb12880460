#pragma once
// Rewind and take over. R puts the flight back 5 s of flight time (R again, 5 s more, down to the
// start of the run): the application object is made again and the run played again from its
// start up to the frame of that moment, from the run's own history of input events and clock
// readings (kept by the event queue), without drawing and without showing a page, so that the
// model, the air, the tanks and bullets, the cameras and every other piece of state stand exactly
// as they stood then. That frame is then shown frozen, with the path the model flew after it as a
// ghost line, until the pilot moves the stick or presses Return. The journals keep what happened:
// the branch left, a rewind line, then the new branch, so that a replay of the journal goes back
// where the run did and flies the same trace.
//
// The moments a run can go back to (one for each flight frame of the run) live outside the
// application object, which a rewind makes again: they start with the run (VolantorMain).

#include "math/Vector.h"
#include "record/JournalBody.h"

#include <vector>

// Thrown by Rewind::Request; caught where the application object is made (VolantorMain), which
// then closes it, calls Rewind::Begin and makes it again.
struct RewindRequest {};

class Rewind {
public:
    static constexpr double kStepSeconds = 5.0;

    // A run starts: no moment is kept, nothing is being gone back to.
    static void StartRun();
    // Once a flight frame, before its page is shown: the moment the frame starts from, with the
    // flight time flown before it and where the model stands. Nothing while the run is played
    // again, or in a run without a history.
    static void NoteFrame(double dFlightSeconds, const Vector &vPos);
    // R (while the moment gone back to is shown frozen: bFrozen): chooses the moment 5 s of flight
    // before the one the flight stands at and throws RewindRequest; returns when there is none (a
    // run without a history, or before its first flight frame).
    static void Request(bool bFrozen);
    // The application object is gone: the run is played again from its start to the moment.
    static void Begin();
    // The run is played again up to the moment: nothing is drawn, no trace row written.
    static bool Replaying();
    // The moment is reached: true once, in its frame, right after its page (drawing is on again);
    // the frame then shows it frozen until TakenOver.
    static bool Reached();
    static void TakenOver();
    // Between Reached and TakenOver: the moment is shown frozen.
    static bool Frozen();
    // The whole seconds of flight between the moment shown and the moment of the first R of this
    // series.
    static int SecondsBack();
    // The path the model flew after the moment gone back to (a point every metre or so), and the
    // flight time at its end.
    static const std::vector<Vector> &Ghost();
    static double GhostEnd();
};
