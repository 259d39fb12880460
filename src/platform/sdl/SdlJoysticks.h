#pragma once
// The game port of a window run: SDL's joystick devices, the one --joystick chose opened and read
// through its joysticks.conf mapping. Devices may come and go; when the chosen one is gone, the
// next one that arrives and matches the choice is opened. For the window's tests a script's
// simulated joystick can be played onto an SDL virtual joystick, so that plugging, unplugging and
// the readings go through SDL as a real device's do.

#include "platform/DeviceReadings.h"
#include "record/EventQueue.h"
#include "record/JoystickChanges.h"
#include "devices/SimulatedJoystick.h"

#include <string>
#include <vector>

struct _SDL_Joystick;
union SDL_Event;

namespace plat {

class SdlJoysticks {
public:
    // nUnit 1: the second joystick (a buddy box's second pilot), none until SetChoice names one.
    explicit SdlJoysticks(std::string strChoice, int nUnit = 0);
    ~SdlJoysticks();
    SdlJoysticks(const SdlJoysticks &) = delete;
    SdlJoysticks &operator=(const SdlJoysticks &) = delete;

    // Device arrivals and removals.
    void HandleEvent(const SDL_Event &e);
    std::vector<JoystickDevice> Devices();
    bool ReadRaw(JoystickDevice &device, RawJoystickReading &raw);
    // The chosen device through its mapping; false when it is not attached.
    bool Read(JoystickReading &reading);
    unsigned Arrivals() const { return m_nArrivals; }

    // The chosen device's changes since the last pump as events of the queue: its arrival (with its
    // name, GUID and counts), its axes and buttons, its removal. The program reads the device from
    // the queue's state, so that the journal holds it.
    void PushChanges(EventQueue &queue);

    // Makes an SDL virtual joystick follow the simulated one: attached while it is connected, its
    // axes and buttons those of the simulated device.
    void Mirror(const SimulatedJoystick &simulated);

    // The second joystick's device from now on (empty: none), never the device pOther has open.
    void SetChoice(const std::string &strChoice, const SdlJoysticks *pOther);

private:
    void OpenChosen();
    JoystickDevice DeviceAt(int index) const;
    void DetachVirtual();

    std::string m_strChoice;
    _SDL_Joystick *m_pJoystick = nullptr;
    JoystickDevice m_device; // the open one
    unsigned m_nArrivals = 0;
    // The device list as last made: opening every device to count its axes is not done at every
    // look, only after a device came or went.
    std::vector<JoystickDevice> m_list;
    bool m_bListStale = true;
    _SDL_Joystick *m_pVirtual = nullptr; // the virtual device, opened to set its values
    int m_nUnit;
    const SdlJoysticks *m_pOther = nullptr; // the joystick whose device the second one leaves alone
    JoystickChanges m_changes; // what the queue was told of the chosen device
};

} // namespace plat
