// The simulator's menu tree with the application object started headless: the wind moved between
// the simulator (m/s) and the menu (km/h), the mouse speed given to the mouse on flight start, the
// controller entries with their devices, and the lost joystick reported once.
#include "input/Input.h"
#include "input/Joystick.h"
#include "input/Mouse.h"
#include "physics/Aircraft.h"
#include "devices/ParallelPort.h"
#include "platform/Pump.h"
#include "devices/SimTransmitterInterface.h"
#include "platform/JoystickSource.h"
#include "platform/Options.h"
#include "platform/PpmCapture.h"
#include "scene/Weather.h"
#include "support/StartedMain.h"
#include "ui/FSMenu.h"

#include "PpmTrain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Drives the menu tree of a started application object and checks what its items, static actions
// and flights leave in the weather, mouse, aircraft and input objects. Each test calls Start
// first, because everything is reached through main, which Start creates. UpdateBeforeMenu brings
// simulator values into the menu's own fields, and a flight start, or UpdateAfterMenu called
// directly, carries them the other way. Flights and notices wait for keys, so the script must hold
// a tap for each one, timed on the simulated clock.
class FSMenuTest : public StartedMainTest {
protected:
    FSMenu &Tree() { return *main->m_pFSMenu; }
    // The text a value item shows.
    static std::string Shown(const MenuItem &item)
    {
        // The item's name is itself the printf format and its float variable the single argument,
        // so this suits only items whose m_pfVariable is set. Text beyond 99 characters would be
        // cut off by snprintf.
        char text[100];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::snprintf(text, sizeof text, item.m_strName, static_cast<double>(*item.m_pfVariable));
#pragma GCC diagnostic pop
        return text;
    }
};

TEST_F(FSMenuTest, TenMetresASecondOfWindShowAs36KmhAnd36KmhGiveTenAtTheNextFlight)
{
    Start("1.0 key tap 1\n"); // Escape ends the flight
    // The arguments are horizontal speed, direction, vertical speed. The speeds are multiplied by
    // 3.6 on the way to the menu: 10 becomes 36.0 and -2 becomes -7.2.
    main->m_pWeather->SetWind(10.0f, 275.0f, -2.0f);
    Tree().UpdateBeforeMenu();
    EXPECT_EQ(Shown(Tree().m_pMenuWeather->m_pMenuItem[0]), "Wind Speed            36.0 Km/h");
    EXPECT_EQ(Shown(Tree().m_pMenuWeather->m_pMenuItem[1]), "Vertical Wind Speed  -7.2 Km/h");
    // The degree sign is the single byte F8 of the PC character set. The escape ends the literal,
    // as a hex digit after it would be read as part of it.
    EXPECT_EQ(Shown(Tree().m_pMenuWeather->m_pMenuItem[2]), "Wind Direction        275\xF8");
    EXPECT_EQ(Tree().m_fWindHorizontalDirectionDeg, 275.0f) << "the direction is copied as it is";

    Tree().m_fWindHorizontalSpeedKmh = 36.0f;
    Tree().m_fWindVerticalSpeedKmh = 3.0f;
    Tree().m_fWindHorizontalDirectionDeg = 90.0f;
    // With the simulator's wind at zero, the values read after the flight can only have come from
    // the menu fields.
    main->m_pWeather->SetWind(0.0f, 0.0f, 0.0f);
    main->Loop(); // the flight starts with the menu's wind
    float fHorizontal = 0, fDirection = 0, fVertical = 0;
    main->m_pWeather->GetWind(&fHorizontal, &fDirection, &fVertical);
    EXPECT_NEAR(fHorizontal, 10.0f, 1e-5f);
    // 3 km/h divided by 3.6 is about 0.833 m/s. The speeds are compared with a tolerance because
    // of this division, the direction exactly because it is not converted.
    EXPECT_NEAR(fVertical, 3.0f / 3.6f, 1e-5f);
    EXPECT_EQ(fDirection, 90.0f);
    // At 90 degrees the whole horizontal speed lies along x, so the component equals the 10 m/s.
    EXPECT_NEAR(main->m_pWeather->m_vWind.x, 10.0f, 1e-4f);
    // The flight's end copied the wind back for the menu.
    EXPECT_NEAR(Tree().m_fWindHorizontalSpeedKmh, 36.0f, 1e-4f);
}

TEST_F(FSMenuTest, WindValuesStopAtTheirLimits)
{
    Start();
    struct Case {
        int item;
        float from;
        bool up;
        float expected;
    } cases[] = {
        {0, 50.0f, true, 50.0f}, {0, 0.0f, false, 0.0f},   {0, 49.5f, true, 50.0f}, {1, 10.0f, true, 10.0f},
        {1, -10.0f, false, -10.0f}, {2, 355.0f, true, 360.0f}, {2, 360.0f, true, 360.0f}, {2, 0.0f, false, 0.0f},
        {2, 90.0f, true, 95.0f},
    };
    // Items 0, 1 and 2 are horizontal speed, vertical speed and direction. A value on its limit
    // stays there, 49.5 goes up to exactly 50, and direction 360 does not wrap round to 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " from " + std::to_string(c.from));
        // Writing through the item's pointer changes the variable that Inc and Dec work on, so
        // each case starts from its own value whatever the case before left.
        MenuItem &item = Tree().m_pMenuWeather->m_pMenuItem[c.item];
        *item.m_pfVariable = c.from;
        if (c.up)
            item.Inc();
        else
            item.Dec();
        // Exact comparison is sound here: the values are whole numbers or halves, which a float
        // holds without rounding.
        EXPECT_EQ(*item.m_pfVariable, c.expected);
    }
}

TEST_F(FSMenuTest, TurbulenceAndThermalsAreChosenInTheWeatherMenuForTheNextFlight)
{
    Start("1.0 key tap 1\n"); // Escape ends the flight
    MenuItem &turbulence = Tree().m_pMenuWeather->m_pMenuItem[3];
    MenuItem &thermals = Tree().m_pMenuWeather->m_pMenuItem[4];
    auto Text = [](const MenuItem &item) {
        char text[100];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        // A choice item keeps an index, which selects the word put into the name's format, where
        // Shown would print a float.
        std::snprintf(text, sizeof text, item.m_strName, item.m_pstrChoices[*item.m_pnChoice]);
#pragma GCC diagnostic pop
        return std::string(text);
    };
    Tree().UpdateBeforeMenu();
    EXPECT_EQ(Text(turbulence), "Turbulence           Off") << "off at start";
    EXPECT_EQ(Text(thermals), "Thermals             Off");
    for (int i = 0; i < 5; ++i)
        turbulence.Inc();
    thermals.Inc();
    EXPECT_EQ(Text(turbulence), "Turbulence           Strong");
    EXPECT_EQ(Text(thermals), "Thermals             Few");
    // Inc changes only the menu's choice; the weather keeps its old level until Loop starts the
    // flight.
    EXPECT_EQ(main->m_pWeather->m_turbulence.Level(), Turbulence::OFF) << "not before the flight";
    main->Loop();
    EXPECT_EQ(main->m_pWeather->m_turbulence.Level(), Turbulence::STRONG);
    EXPECT_EQ(main->m_pWeather->m_thermals.Level(), Thermals::FEW);
    EXPECT_EQ(main->m_pWeather->m_thermals.Count(), 3);
    // Chosen otherwise (as at start), the menu shows it after the flight.
    main->m_pWeather->SetAir(Turbulence::LIGHT, Thermals::MANY);
    // This overwrites the Strong and Few chosen earlier with the levels that the weather now
    // holds.
    Tree().UpdateBeforeMenu();
    EXPECT_EQ(Text(turbulence), "Turbulence           Light");
    EXPECT_EQ(Text(thermals), "Thermals             Many");
}

TEST_F(FSMenuTest, MouseSpeedStaysWithinOneToFiveAndSetsTheCountFieldOnFlightStart)
{
    // The move is due at 0.1 simulated seconds, so it reaches the mouse only once the test pumps
    // the clock past that time.
    Start("0.1 mouse move 1000 0\n");
    MenuItem &speed = Tree().m_pMenuMouse->m_pMenuItem[2];
    EXPECT_EQ(Tree().m_fMouseSpeed, 2.0f);
    Tree().m_fMouseSpeed = 5.0f;
    speed.Inc();
    EXPECT_EQ(Tree().m_fMouseSpeed, 5.0f);
    Tree().m_fMouseSpeed = 1.0f;
    speed.Dec();
    EXPECT_EQ(Tree().m_fMouseSpeed, 1.0f);

    Mouse &mouse = *main->m_pInput->m_pMouse;
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        Tree().m_fMouseSpeed = static_cast<float>(s);
        Tree().UpdateAfterMenu();
        // The field is one larger than its highest count. Speed 1 gives 701 counts and speed 5
        // gives 301, so a higher speed needs less hand movement for full deflection.
        EXPECT_EQ(mouse.m_nMaxX + 1, (5 - s) * 100 + 301);
        EXPECT_EQ(mouse.m_nMaxY + 1, (5 - s) * 100 + 301);
        EXPECT_EQ(mouse.m_fX, 0.0f) << "the stick is centred";
    }
    // Speed 2: 601 counts, so 1000 mickeys to the right read a little over full right.
    Tree().m_fMouseSpeed = 2.0f;
    Tree().UpdateAfterMenu();
    EXPECT_EQ(mouse.m_nMaxX + 1, 601);
    // Idle pumps advance the simulated clock, and the script's move falls due on the way to 0.2.
    while (Seconds() < 0.2)
        plat::PumpIdle();
    main->m_pInput->Update();
    EXPECT_GT(mouse.m_fX, 1.0f);
    // The upper bound shows that the position is held at the end of the field: 1000 mickeys
    // against 601 counts would otherwise read far beyond full deflection.
    EXPECT_LT(mouse.m_fX, 1.01f);
}

TEST_F(FSMenuTest, ControllerEntriesSwitchTheDevicesAndGoBackToTheTopMenu)
{
    Start("0.0 joystick connect\n");
    // The transmitter is switched on before each entry: a simulated interface answers it, so the
    // re-acquiring that the joystick entries do finds it and shows no notice.
    plat::SetParallelPort(2, std::make_unique<plat::SimTransmitterInterface>());
    // The actions are static functions, called here without an item. Mouse entries stand among the
    // joystick ones, so polling must be switched off and on again.
    struct Case {
        enMenuReturn (*action)();
        enControllerType controller;
        bool joystickPolled;
    } cases[] = {
        {FSMenu::MenuJoystick4Axis, CONTROLLER_JOYSTICK_4AXIS, true},
        {FSMenu::MenuMouseRudder, CONTROLLER_MOUSE_RUDDER, false},
        {FSMenu::MenuJoystick2AxisAilElev, CONTROLLER_JOYSTICK_2AXIS_AILERON, true},
        {FSMenu::MenuJoystick2AxisRudElev, CONTROLLER_JOYSTICK_2AXIS_RUDDER, true},
        {FSMenu::MenuJoystick3AxisRudElevThr, CONTROLLER_JOYSTICK_3AXIS_RUDDER_THRUST, true},
        {FSMenu::MenuJoystick3AxisAilElevThr, CONTROLLER_JOYSTICK_3AXIS_AILERON_THRUST, true},
        {FSMenu::MenuMouseAileron, CONTROLLER_MOUSE_AILERON, false},
    };
    Input &input = *main->m_pInput;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.controller);
        input.EnableDevice(DEV_HITEC);
        EXPECT_EQ(c.action(), GO_TO_INITIAL_MENU);
        EXPECT_EQ(main->m_pAircraft->m_nCurrentController, c.controller);
        EXPECT_EQ(input.m_bDeviceIsEnabled[DEV_JOYSTICK], c.joystickPolled ? 1 : 0);
        EXPECT_EQ(input.m_bDeviceIsEnabled[DEV_HITEC], 0) << "the menus never poll the transmitter";
        // Present and enabled are separate flags: a mouse entry stops the polling but the
        // connected joystick still counts as present.
        EXPECT_EQ(input.m_bDeviceIsPresent[DEV_JOYSTICK], 1);
    }
    // "2 Axis Rudder/Elevator" keeps the joystick layout set last.
    FSMenu::MenuJoystick4Axis();
    // This entry leaves the axis types alone, so its result depends on the entry before it:
    // CENTRED after the 4 axis one, NO_AXIS after aileron/elevator.
    FSMenu::MenuJoystick2AxisRudElev();
    EXPECT_EQ(input.m_pJoystick->m_enAxisTypeBx, CENTRED);
    FSMenu::MenuJoystick2AxisAilElev();
    FSMenu::MenuJoystick2AxisRudElev();
    EXPECT_EQ(input.m_pJoystick->m_enAxisTypeBx, NO_AXIS);
    plat::SetParallelPort(2, nullptr);
}

TEST_F(FSMenuTest, JoystickTypeWithoutAJoystickShowsTheNoticeOnce)
{
    Start("1.0 key tap 0x1C\n" // answers the notice
          "3.0 key tap 1\n");  // ends the flight
    // Presents is a running total, so only differences between two readings tell how many pages
    // were shown.
    const long before = backend->Presents();
    EXPECT_EQ(FSMenu::MenuJoystick3AxisAilElevThr(), GO_TO_INITIAL_MENU);
    EXPECT_EQ(backend->Presents() - before, 1) << "one page: the notice";
    EXPECT_GE(Seconds(), 1.0) << "it waited for Return";
    EXPECT_EQ(main->m_pAircraft->m_nCurrentController, CONTROLLER_JOYSTICK_3AXIS_AILERON_THRUST);
    // The flight that follows does not report it again: one page a frame, no frame waits.
    const long pages = backend->Presents();
    const unsigned long frames = main->m_lMainLoopCount;
    main->Loop();
    // The flight has nearly two simulated seconds before the Escape at 3.0, so more than 60 frames
    // proves that it really ran.
    EXPECT_GT(main->m_lMainLoopCount - frames, 60u);
    // A notice would present a page of its own and make the pages outnumber the frames.
    EXPECT_EQ(static_cast<unsigned long>(backend->Presents() - pages), main->m_lMainLoopCount - frames);
}

// The controller menu's entries for the transmitter through the sound card (no capture: the notice
// and the mouse; a recording to capture: flown as a joystick read from it) and the input check,
// which stays in the menu.
TEST_F(FSMenuTest, TheSoundCardTransmitterAndTheInputCheckEntries)
{
    Start("1.0 key tap 0x1C\n" // answers the notice
          "3.0 key tap 1\n");  // ends the input check
    const Menu &controller = *Tree().m_pMenuController;
    // An assertion that ends the test, because the lines below index items 2 and 3.
    ASSERT_EQ(controller.m_nMaxItem, 4);
    EXPECT_STREQ(controller.m_pMenuItem[2].m_strName, "Transmitter (sound card)");
    EXPECT_STREQ(controller.m_pMenuItem[3].m_strName, "Input check");
    Aircraft &aircraft = *main->m_pAircraft;
    Input &input = *main->m_pInput;
    testing::internal::CaptureStderr();
    EXPECT_EQ(FSMenu::MenuSoundCardTransmitter(), GO_TO_INITIAL_MENU);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("volantor: no sound-card transmitter: "), std::string::npos);
    EXPECT_GE(Seconds(), 1.0) << "the notice waited for Return";
    // Without a capture the entry does not keep the transmitter as controller but falls back to
    // the mouse on the ailerons.
    EXPECT_EQ(aircraft.m_nCurrentController, CONTROLLER_MOUSE_AILERON);

    PpmTrainSpec spec;
    ASSERT_TRUE(WritePpmSamples(MakePpmTrain(spec).samples, (dir.path / "sticks.raw").string()));
    struct AudioFileOption { // this run's --audio-file, put back whatever happens
        explicit AudioFileOption(const std::string &file) { plat::Opt().audioFile = file; }
        ~AudioFileOption() { plat::Opt().audioFile.clear(); }
    } audioFile((dir.path / "sticks.raw").string());
    // The same action as before now succeeds, since the audio file option names a recording to
    // read instead of a sound card.
    EXPECT_EQ(FSMenu::MenuSoundCardTransmitter(), GO_TO_INITIAL_MENU);
    EXPECT_EQ(aircraft.m_nCurrentController, CONTROLLER_PPM_TRANSMITTER);
    EXPECT_EQ(input.m_pJoystick->Source(), plat::JoystickSource::PPM);
    EXPECT_EQ(input.m_bDeviceIsEnabled[DEV_JOYSTICK], 1);
    EXPECT_NE(plat::LivePpmReceiver(), nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(FSMenu::MenuInputCheck(), STAY_IN_THIS_MENU);
    const std::string check = testing::internal::GetCapturedStdout();
    EXPECT_GE(Seconds(), 3.0) << "it ran until Escape";
    EXPECT_NE(check.find(": PPM TRANSMITTER: latency"), std::string::npos) << check;
    // Choosing another controller must undo what the transmitter entry set up: the joystick's
    // source returns to the device and the receiver goes away.
    EXPECT_EQ(FSMenu::MenuMouseAileron(), GO_TO_INITIAL_MENU);
    EXPECT_EQ(input.m_pJoystick->Source(), plat::JoystickSource::DEVICE);
    EXPECT_EQ(plat::LivePpmReceiver(), nullptr) << "the capture is closed";
}

TEST_F(FSMenuTest, GraphicsEntriesToggleTheMovingControlSurfacesAndThePilotsEyeZoom)
{
    Start();
    struct Case {
        int nItem;
        unsigned char *pbFlag;
        unsigned char bAtStart;
    } cases[] = {{0, &main->m_pAircraft->m_bMovingControlSurfaces, 1}, {1, &main->m_zoom.m_bOn, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nItem);
        MenuItem &item = Tree().m_pMenuGraphics->m_pMenuItem[c.nItem];
        // Comparing addresses proves that the item is bound to this very field, before the test
        // relies on it to observe the toggle.
        ASSERT_EQ(item.m_pbVariable, c.pbFlag);
        EXPECT_EQ(*c.pbFlag, c.bAtStart);
        EXPECT_EQ(item.Run(Tree().m_pMenuGraphics), STAY_IN_THIS_MENU);
        EXPECT_EQ(*c.pbFlag, !c.bAtStart);
    }
    EXPECT_STREQ(Tree().m_pMenuGraphics->m_pMenuItem[1].m_strName, "Pilot's Eye Zoom %s");
}

TEST_F(FSMenuTest, FlyRunsAFlightUntilEscapeAndTheNextFlightGoesOnWhereItEnded)
{
    // The first tap ends the first flight at 1.0, the second tap the second flight at 2.0; the
    // thrust key stays down throughout.
    Start("0.0 key down 16\n" // Q: thrust, so that the model rolls
          "1.0 key tap 1\n"
          "2.0 key tap 1\n");
    EXPECT_EQ(FSMenu::MenuMainLoop(), GO_TO_INITIAL_MENU);
    const unsigned long frames = main->m_lMainLoopCount;
    const int intro = main->m_nDoingIntro;
    const Vector left = main->m_pAircraft->m_vPos;
    EXPECT_NEAR(static_cast<double>(frames), 60.0, 3.0);
    // The intro counter starts at 260 and loses one each flight frame: after 60 frames it stands
    // at 200.
    EXPECT_EQ(intro, 260 - static_cast<int>(frames)) << "the intro runs in flight frames only";
    // The menus in between do not move the model.
    for (int i = 0; i < 30; ++i)
        Tree().BackgroundDemoWhileMenuTick();
    EXPECT_TRUE(main->m_pAircraft->m_vPos == left);
    EXPECT_EQ(main->m_nDoingIntro, intro);
    EXPECT_EQ(FSMenu::MenuMainLoop(), GO_TO_INITIAL_MENU);
    const unsigned long second = main->m_lMainLoopCount - frames;
    // The bound is loose because the second flight has only the simulated time left before the tap
    // at 2.0.
    EXPECT_GT(second, 20u);
    // With 60 frames in the first flight and 30 in the second, the counter would go from 200 to
    // 170; a restarted intro would break this.
    EXPECT_EQ(main->m_nDoingIntro, intro - static_cast<int>(second)) << "the intro goes on, not again";
}

} // namespace
