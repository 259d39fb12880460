#pragma once
// The simulator's menu tree. It is the top menu itself ("Fly", "Lessons", "Options", "Credits",
// "Help", "Exit Simulator"; without "Lessons" when a journal of an earlier version is replayed) and
// owns its submenus: the controller (mouse and joystick choices, the mouse speed, joystick
// calibration, the transmitter through the sound card, the input check), the graphics options
// (with the touchdown report and the crash debrief), the weather (the wind, the turbulence and the
// thermals), the model (taken at the next flight), training (the rewind and the time scale,
// TrainingMenu) and the help pages. It keeps the menu's own copies of the weather (the wind in
// km/h) and of the mouse speed, and moves them between the menus and the simulator around every
// flight. Behind the menus the view circles the parked aircraft.

#include "ui/Menu.h"

class ModelMenu;
class TrainingMenu;

class FSMenu final : public Menu {
public:
    FSMenu();
    ~FSMenu() override;

    // Builds the tree; returns 1.
    unsigned char Init();
    // Deletes the submenus.
    void Close();

    // The simulator's wind (km/h), turbulence and thermals into the menu's values.
    void UpdateBeforeMenu() override;
    // The menu's wind, turbulence, thermals and mouse speed into the simulator, and the model
    // chosen, built in place of the one flown when it is another.
    void UpdateAfterMenu() override;
    // The aircraft was built anew: the entries that show its values take them from it.
    void AircraftChanged();
    void BackgroundDemoWhileMenuTick() override;

    // The actions of the tree.
    static enMenuReturn MenuMainLoop();
    static enMenuReturn MenuExitProgram();
    static enMenuReturn MenuMouseRudder();
    static enMenuReturn MenuMouseAileron();
    static enMenuReturn MenuJoystick2AxisRudElev();
    static enMenuReturn MenuJoystick2AxisAilElev();
    static enMenuReturn MenuJoystick3AxisRudElevThr();
    static enMenuReturn MenuJoystick3AxisAilElevThr();
    static enMenuReturn MenuJoystick4Axis();
    static enMenuReturn MenuJoystickCalibrate();
    // The transmitter through the sound card, and the input check of the device in use.
    static enMenuReturn MenuSoundCardTransmitter();
    static enMenuReturn MenuInputCheck();

    Menu *m_pMenuOptions;
    Menu *m_pMenuController;
    Menu *m_pMenuMouse;
    Menu *m_pMenuJoystick;
    Menu *m_pMenuSelectJoystickType;
    Menu *m_pMenuCalibrateJoystick; // stays null: calibration is an action
    Menu *m_pMenuGraphics;
    Menu *m_pMenuWeather;
    Menu *m_pMenuHelp;
    ModelMenu *m_pMenuModel;
    TrainingMenu *m_pMenuTraining; // Options > Training
    float m_fMouseSpeed;                 // 1 ... 5
    float m_fWindHorizontalDirectionDeg; // degrees
    float m_fWindHorizontalSpeedKmh;
    float m_fWindVerticalSpeedKmh;
    int m_nTurbulence; // Turbulence::OFF ... STRONG
    int m_nThermals;   // Thermals::OFF ... MANY
    unsigned char m_bUpdateBeforeRun_HasBeenCalled;
};
