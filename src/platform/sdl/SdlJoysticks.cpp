/*
 * Keeps one SDL joystick open and turns its state into raw readings, mapped readings or queue
 * events. OpenChosen picks the device; ReadRaw opens it when needed and is the common source for
 * Read, which maps the values, and PushChanges, which passes them to m_changes. HandleEvent has to
 * receive SDL's device events, because the cached device list is rebuilt only after one. Mirror
 * works on a separate handle, m_pVirtual, that the reading methods don't touch.
 */
#include "platform/DeviceReadings.h"
#include "platform/sdl/SdlJoysticks.h"

#include "devices/JoystickConfig.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace plat {

SdlJoysticks::SdlJoysticks(std::string strChoice, int nUnit)
    : m_strChoice(std::move(strChoice)), m_nUnit(nUnit), m_changes(nUnit)
{
}

void SdlJoysticks::SetChoice(const std::string &strChoice, const SdlJoysticks *pOther)
{
    if (m_pJoystick)
        SDL_JoystickClose(m_pJoystick);
    m_pJoystick = nullptr;
    m_strChoice = strChoice;
    // Kept but not owned: OpenChosen looks through this pointer later, so the other object must
    // live until this one is done or gets another choice.
    m_pOther = pOther;
}

SdlJoysticks::~SdlJoysticks()
{
    if (m_pJoystick)
        SDL_JoystickClose(m_pJoystick);
    m_pJoystick = nullptr;
    DetachVirtual();
}

JoystickDevice SdlJoysticks::DeviceAt(int index) const
{
    JoystickDevice d;
    d.index = index;
    const char *name = SDL_JoystickNameForIndex(index);
    // SDL may return null for the name, which a std::string must not be given.
    d.name = name ? name : "";
    // 32 hex digits and the terminating zero.
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    d.guid = guid;
    return d;
}

std::vector<JoystickDevice> SdlJoysticks::Devices()
{
    if (!m_bListStale)
        return m_list;
    m_bListStale = false;
    std::vector<JoystickDevice> &list = m_list;
    list.clear();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        JoystickDevice d = DeviceAt(i);
        // The counts are known once a device is open; SDL keeps one open device per joystick.
        if (SDL_Joystick *j = SDL_JoystickOpen(i)) {
            d.axes = SDL_JoystickNumAxes(j);
            d.buttons = SDL_JoystickNumButtons(j);
            // SDL counts the opens of a device, so this gives back only the open above; a chosen
            // joystick stays open.
            SDL_JoystickClose(j);
        }
        list.push_back(d);
    }
    return list;
}

void SdlJoysticks::OpenChosen()
{
    // The second joystick reads nothing until it is chosen, and never the first one's device.
    if (m_nUnit == 1 && m_strChoice.empty())
        return;
    // Stops at the first match that opens; a match that fails to open lets the search go on.
    for (int i = 0; i < SDL_NumJoysticks() && !m_pJoystick; ++i) {
        JoystickDevice d = DeviceAt(i);
        if (!IsChosenJoystick(d, m_strChoice))
            continue;
        // Compared by instance ID, since a device index shifts when devices come and go.
        if (m_pOther && m_pOther->m_pJoystick &&
            SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(m_pOther->m_pJoystick))
            continue;
        m_pJoystick = SDL_JoystickOpen(i);
        if (m_pJoystick) {
            d.axes = SDL_JoystickNumAxes(m_pJoystick);
            d.buttons = SDL_JoystickNumButtons(m_pJoystick);
            m_device = d;
        }
    }
}

void SdlJoysticks::HandleEvent(const SDL_Event &e)
{
    if (e.type == SDL_JOYDEVICEADDED || e.type == SDL_JOYDEVICEREMOVED)
        m_bListStale = true;
    if (e.type == SDL_JOYDEVICEADDED) {
        ++m_nArrivals;
        if (!m_pJoystick)
            OpenChosen();
    } else if (e.type == SDL_JOYDEVICEREMOVED) {
        // For a removal, which is an instance ID; for an arrival it is a device index, so it could
        // not be compared like this.
        if (m_pJoystick && SDL_JoystickInstanceID(m_pJoystick) == e.jdevice.which) {
            SDL_JoystickClose(m_pJoystick);
            m_pJoystick = nullptr;
            OpenChosen();
        }
    }
}

bool SdlJoysticks::ReadRaw(JoystickDevice &device, RawJoystickReading &raw)
{
    // Tried again at every read, which also opens the new device after SetChoice has closed the
    // old one.
    if (!m_pJoystick)
        OpenChosen();
    if (!m_pJoystick || !SDL_JoystickGetAttached(m_pJoystick))
        return false;
    device = m_device;
    // Axes and buttons beyond the limits are not read, though device still reports the full
    // counts.
    raw.axes = std::min(m_device.axes, kMaxRawAxes);
    raw.buttons = std::min(m_device.buttons, kMaxRawButtons);
    for (int i = 0; i < raw.axes; ++i)
        raw.axis[i] = SDL_JoystickGetAxis(m_pJoystick, i);
    for (int i = 0; i < raw.buttons; ++i)
        raw.button[i] = SDL_JoystickGetButton(m_pJoystick, i) != 0;
    return true;
}

bool SdlJoysticks::Read(JoystickReading &reading)
{
    JoystickDevice device;
    RawJoystickReading raw;
    if (!ReadRaw(device, raw))
        return false;
    Joysticks().Map(device, raw, reading);
    return true;
}

void SdlJoysticks::PushChanges(EventQueue &queue)
{
    JoystickDevice device;
    RawJoystickReading raw;
    // A failed read is passed on too, so that m_changes hears of the detached state.
    const bool bAttached = ReadRaw(device, raw);
    m_changes.Push(bAttached, device, raw, queue);
}

void SdlJoysticks::DetachVirtual()
{
    if (!m_pVirtual)
        return;
    // Taken before the close, after which the handle can't be asked. Detaching needs an index, so
    // the loop finds the one that now has this ID.
    const SDL_JoystickID id = SDL_JoystickInstanceID(m_pVirtual);
    SDL_JoystickClose(m_pVirtual);
    m_pVirtual = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickIsVirtual(i) && SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
}

void SdlJoysticks::Mirror(const SimulatedJoystick &simulated)
{
    if (!simulated.Connected()) {
        DetachVirtual();
        return;
    }
    // Attached at the first connected call; later calls only refresh the values.
    if (!m_pVirtual) {
        SDL_VirtualJoystickDesc desc;
        // Zeroing leaves the descriptor's optional callbacks null.
        std::memset(&desc, 0, sizeof desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = SimulatedJoystick::kAxes;
        desc.nbuttons = SimulatedJoystick::kButtons;
        desc.name = SimulatedJoystick::kName;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0)
            return;
        m_pVirtual = SDL_JoystickOpen(index);
        if (!m_pVirtual)
            return;
    }
    RawJoystickReading raw;
    simulated.Read(raw);
    // SDL applies these values at its next joystick update, not at once.
    for (int i = 0; i < SimulatedJoystick::kAxes; ++i)
        SDL_JoystickSetVirtualAxis(m_pVirtual, i, static_cast<Sint16>(raw.axis[i]));
    for (int i = 0; i < SimulatedJoystick::kButtons; ++i)
        SDL_JoystickSetVirtualButton(m_pVirtual, i, raw.button[i] ? 1 : 0);
}

} // namespace plat
