#include "sim/HelpText.h"

// Every line, the last one too, ends with a line feed; a key line is the keys padded to the key
// column, then the action.

// Key column of 22 characters.
const char strHelpAirplane[] =
    "------------------------------------------------------------------\n"
    "\t\t\t\t\tAIRPLANE CONTROL       \n"
    "-------------------------------------------------------------------\n"
    "SPACE, F5,F6,F7       Reset Position Ready to Take Off\n"
    "F8                    Reset Position to Landing Approach, Throttle Closed\n"
    "TAB                   Pick up Airplane (with CAPS LOCK: Turn it Over)\n"
    "0                     Put Airplane 100 m Up\n"
    "\n"
    "Q, A                  Thrust\n"
    "CONTROL LEFT          Fire\n"
    "\n"
    "MOUSE RIGHT BUTTON    Set Elevator Trim\n"
    "MOUSE LEFT  BUTTON    Center Stick\n"
    "\n"
    "C                     Toggle X Axis: Rudder/Aileron\n"
    "U                     Toggle Undercarriage: Nose Wheel/Tail Wheel\n"
    "\n"
    "F4                    Hold Position Over Runway\n"
    "O                     Last Crash Debrief (until the next Take-off)\n"
    "ESC                   Back to the Menus\n"
    "R, G, V (held)        Rewind 5 s (again: 5 s more); Slow Motion; Rescue\n";

// Key column of 31 characters: each keypad key with its twin on the main keyboard.
const char strHelpCamera[] =
    "------------------------------ CAMERA --------------------------------\n"
    "NUMPAD  4, 6  or  LEFT, RIGHT  Rotate(yaw)             Left, Right\n"
    "NUMPAD  8, 2  or  UP, DOWN     Rotate(pitch)             Up, Down\n"
    "NUMPAD  7, 9  or  COMMA, DOT   Rotate(roll)   Anticlockwise, Clockwise\n"
    "\n"
    "NUMPAD  +, -  or  =, -         Translate            Forward, Backward\n"
    "NUMPAD  0 or SHIFT and 4, 6    Translate               Left, Right\n"
    "NUMPAD  0 or SHIFT and 8, 2    Translate                 Up, Down\n"
    "NUMPAD  5 or CONTROL RIGHT     with the keys above: Reduce Camera Motion\n"
    "\n"
    "NUMPAD  3  or  PAGE UP         Zoom In\n"
    "NUMPAD  1  or  PAGE DOWN       Zoom Out        (both: back to 35 degrees)\n"
    "                               Pilot's Eye Zoom on: the Size of the Airplane\n"
    "\n"
    "------- Follow Mode ----------------------\n"
    "NUMPAD NUM LOCK  or  INSERT    Look at Airplane\n"
    "NUMPAD /  or  END              Follow Airplane\n"
    "NUMPAD *  or  DELETE           Free\n"
    "NUMPAD .  or  HOME             Reset to Initial Position\n";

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
    "F9                 Show/Hide Close-Up of the Airplane\n"
    "\n"
    "T                  More Trees\n"
    "\n"
    "J,K                Add/Remove Tanks to Scene\n"
    "BACKSPACE          Hit Every Tank\n"
    "\n"
    "P                  Pause\n"
    "\n"
    "F10                Show Frames per Second\n"
    "F11                Full Screen/Window\n";

// Six sections, every line on the screen.
const char strHelpHints[] =
    "------------------------------ HINTS -------------------------------\n"
    "The mouse moves the ailerons or the rudder; C switches between them.\n"
    "Wind matters to a model of 1.5 kg: W shows it. Fly into the wind.\n"
    "----------------------------- TAKE-OFF -----------------------------\n"
    "Centre the stick (left mouse button), full thrust with Q, and let\n"
    "the model roll: it lifts off by itself. Climbing, give a little less.\n"
    "------------------------ CIRCUIT AND LANDING ------------------------\n"
    "Fly a rectangle round the field, downwind at 30-40 m, turns gentle.\n"
    "Turn onto the final approach into the wind, lined up with the runway,\n"
    "and close the throttle (hold A): the model glides down at 40 km/h.\n"
    "Just above the ground pull the mouse back gently: the flare.\n"
    "F8 puts the model on a landing approach, to practise this part alone.\n"
    "---------------- AFTER CRASH (you inevitably shall) ----------------\n"
    "SPACE puts the model back on the runway; TAB picks it up where it lies.\n"
    "Lost it? Hold V: the rescue climbs away. R goes back 5 s; G slows.\n"
    "------------------------------ CAMERA ------------------------------\n"
    "NUM LOCK looks at the model, / follows it, * frees the camera.\n"
    "Far out, the Pilot's Eye Zoom keeps the model large (Options >\n"
    "Graphics). The Camera help page lists every camera key.\n"
    "------------------------------ ACTION ------------------------------\n"
    "J and K add and remove targets; CONTROL LEFT fires at them. Fly safely!\n";
