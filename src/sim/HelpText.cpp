#include "sim/HelpText.h"

// Every line, the last one too, ends with a line feed; a key line is the keys padded to the key
// column, then the action.

// Key column of 22 characters.
const char strHelpAirplane[] =
    "------------------------------------------------------------------\n"
    "\t\t\t\t\tAIRPLANE CONTROL       \n"
    "-------------------------------------------------------------------\n"
    "SPACE, F5,F6,F7       Reset Position Ready to Take Off\n"
    "F8                    Reset Position to Landing Approach\n"
    "TAB                   Pick up Airplane\n"
    "\n"
    "Q, A                  Thrust\n"
    "CONTROL LEFT          Fire\n"
    "\n"
    "MOUSE RIGHT BUTTON    Set Elevator Trim\n"
    "MOUSE LEFT  BUTTON    Center Stick\n"
    "\n"
    "C                     Toggle X Axis: Rudder/Aileron\n"
    "\n"
    "F4                    Hold Position Over Runway\n";

// Key column of 26 characters.
const char strHelpCamera[] =
    "------------------------------ CAMERA --------------------------------\n"
    "NUMPAD  4, 6              Rotate(yaw)             Left, Right\n"
    "NUMPAD  8, 2              Rotate(pitch)             Up, Down\n"
    "NUMPAD  7, 9              Rotate(roll)   Anticlockwise, Clockwise\n"
    "\n"
    "NUMPAD  +, -              Translate            Forward, Backward\n"
    "NUMPAD  0  and  4, 6      Translate               Left, Right\n"
    "NUMPAD  0  and  8, 2      Translate                 Up, Down\n"
    "\n"
    "NUMPAD  5  and keys above Reduce Camera Motion\n"
    "\n"
    "NUMPAD  1, 3              Zoom In/Out\n"
    "\n"
    "------- Follow Mode ----------------------\n"
    "NUMPAD NUM LOCK           Look at Airplane\n"
    "NUMPAD /                  Follow Airplane\n"
    "NUMPAD *                  Free\n"
    "NUMPAD .                  Reset to Initial Position\n";

// Key column of 19 characters.
const char strHelpView[] =
    "---------------------------- VIEW CONTROL ---------------------------\n"
    "I                  Show/Hide Instruments\n"
    "H                  Show/Hide Artificial Horizon\n"
    "B                  Show/Hide Input Feedback\n"
    "6                  Show/Hide Angle of Attack\n"
    "7                  Show/Hide Angle of Slide\n"
    "F                  Show/Hide Forces\n"
    "W                  Show/Hide Wind Speed   (Z,X, N,M S,D set Wind)\n"
    "\n"
    "T                  More Trees\n"
    "\n"
    "J,K                Add/Remove Tanks to Scene\n"
    "\n"
    "P                  Pause\n"
    "\n"
    "F10                Show Frames per Second\n";

// Five sections; the last lines fall below the screen's bottom edge.
const char strHelpHints[] =
    "------------------------------ HINTS -------------------------------\n"
    "The mouse moves the rudder or the ailerons, one at a time;\n"
    "C switches between the two.\n"
    "The wind matters a lot to a model of 1.5 kg: W shows it,\n"
    "and take-offs and landings go best into the wind.\n"
    "\n"
    "----------------------------- TAKE-OFF -----------------------------\n"
    "Centre the stick first: press the left mouse button.\n"
    "Full thrust with Q, and let the model roll until it lifts off.\n"
    "Once it climbs, take the thrust back to about 4 with A.\n"
    "\n"
    "---------------- AFTER CRASH (you inevitably shall) ----------------\n"
    "SPACE puts the model back upwind, ready for a new take-off.\n"
    "TAB picks it up where it lies.\n"
    "\n"
    "------------------------------ CAMERA ------------------------------\n"
    "NUMPAD NUM LOCK: the camera stays where it is and looks at the model.\n"
    "NUMPAD /: the camera follows the model.\n"
    "NUMPAD *: the camera is free; steer it with the keypad.\n"
    "The Camera help page lists every camera key.\n"
    "\n"
    "------------------------------ ACTION ------------------------------\n"
    "Volantor is a trainer for radio-control pilots,\n"
    "with a few game features thrown in:\n"
    "J and K add and remove targets on the field,\n"
    "CONTROL LEFT fires at them.\n"
    "Have fun, and fly safely!\n";
