/*
 * Nothing read from a gamepad is cached here: each call of ReadAll asks the browser for the
 * connected slots, then for the id, axes and buttons of each, and turns them into device readings.
 * Devices keeps the descriptions alone, ReadRaw picks one gamepad, and PushChanges hands that pick
 * to m_changes together with the queue. Between calls the object holds the choice text, the slot
 * in use and m_changes.
 */
#include "platform/web/WebGamepads.h"

#include "record/EventQueue.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace plat {

namespace {

constexpr int kIdBytes = 256; // an id is cut there

// The connected gamepads' browser slots, at most `max` of them; how many there are.
EM_JS(int, web_gamepad_slots, (int *slots, int max), {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    let n = 0;
    for (const pad of pads)
        if (pad && pad.connected && n < max)
            HEAP32[(slots >> 2) + n++] = pad.index;
    return n;
});

// The gamepad in a slot: its id, its axes (-1 ... 1) and buttons (1 pressed); false when the slot
// holds none.
EM_JS(int, web_gamepad_read, (int slot, char *id, int idSize, double *axes, int maxAxes, int *buttons,
                              int maxButtons, int *counts), {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const pad = pads[slot];
    if (!pad || !pad.connected)
        return 0;
    stringToUTF8(String(pad.id), id, idSize);
    const nAxes = Math.min(pad.axes.length, maxAxes);
    for (let i = 0; i < nAxes; ++i)
        HEAPF64[(axes >> 3) + i] = Number(pad.axes[i]) || 0;
    const nButtons = Math.min(pad.buttons.length, maxButtons);
    for (let i = 0; i < nButtons; ++i) {
        const b = pad.buttons[i];
        // An analogue trigger may report travel without being marked pressed, so a value above one
        // half counts too: 0.6 gives 1, 0.5 alone gives 0.
        HEAP32[(buttons >> 2) + i] = b && (b.pressed || b.value > 0.5) ? 1 : 0;
    }
    HEAP32[counts >> 2] = pad.axes.length;
    HEAP32[(counts >> 2) + 1] = pad.buttons.length;
    return 1;
});

EM_JS(int, web_gamepad_arrivals, (), { return Module.page ? Module.page.gamepadArrivals : 0; });

// The bytes are taken as unsigned so that one above 0x7F is not sign-extended into the high bits
// of h; the product wraps modulo 2^64.
uint64_t Fnv1a(const std::string &text, uint64_t basis)
{
    uint64_t h = basis;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

} // namespace

WebGamepads::WebGamepads(std::string strChoice) : m_strChoice(std::move(strChoice)) {}

std::string WebGamepads::GuidOfId(const std::string &id)
{
    // Two hashes of 16 zero-padded digits each, and the terminator.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(Fnv1a(id, 0xcbf29ce484222325ull)),
                  static_cast<unsigned long long>(Fnv1a(id, 0x84222325cbf29ce4ull)));
    return text;
}

// 1.0 gives 32767 and -1.0 gives -32767; -32768 is reached only by a value slightly beyond -1. NaN
// and the infinities give 0, the centre, before the cast to int could meet them.
int WebGamepads::AxisPosition(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double position = std::round(value * 32767.0);
    return static_cast<int>(std::clamp(position, -32768.0, 32767.0));
}

std::vector<WebGamepads::Pad> WebGamepads::ReadAll() const
{
    constexpr int kMaxPads = 16;
    int slots[kMaxPads];
    const int n = web_gamepad_slots(slots, kMaxPads);
    std::vector<Pad> pads;
    for (int i = 0; i < n; ++i) {
        Pad pad;
        char id[kIdBytes] = {};
        double axes[kMaxRawAxes] = {};
        int buttons[kMaxRawButtons] = {};
        int counts[2] = {};
        if (!web_gamepad_read(slots[i], id, kIdBytes, axes, kMaxRawAxes, buttons, kMaxRawButtons, counts))
            continue;
        pad.slot = slots[i];
        // The place in this list, not the browser's slot: gamepads in slots 0 and 2 get the
        // indices 0 and 1.
        pad.device.index = static_cast<int>(pads.size());
        pad.device.name = id;
        pad.device.guid = GuidOfId(id);
        pad.device.axes = counts[0];
        pad.device.buttons = counts[1];
        // The device above keeps the full counts the browser reports; the reading is cut to what
        // the arrays hold, which bounds the two loops below.
        pad.raw.axes = std::min(counts[0], kMaxRawAxes);
        pad.raw.buttons = std::min(counts[1], kMaxRawButtons);
        for (int a = 0; a < pad.raw.axes; ++a)
            pad.raw.axis[a] = AxisPosition(axes[a]);
        for (int b = 0; b < pad.raw.buttons; ++b)
            pad.raw.button[b] = buttons[b] != 0;
        pads.push_back(pad);
    }
    return pads;
}

std::vector<JoystickDevice> WebGamepads::Devices()
{
    std::vector<JoystickDevice> devices;
    for (const Pad &pad : ReadAll())
        devices.push_back(pad.device);
    return devices;
}

bool WebGamepads::ReadRaw(JoystickDevice &device, RawJoystickReading &raw)
{
    const std::vector<Pad> pads = ReadAll();
    // The slot in use goes first, so a second gamepad that also matches the choice cannot take
    // over while the first stays connected.
    auto flown = std::find_if(pads.begin(), pads.end(), [&](const Pad &pad) { return pad.slot == m_nSlot; });
    if (flown == pads.end())
        flown = std::find_if(pads.begin(), pads.end(),
                             [&](const Pad &pad) { return IsChosenJoystick(pad.device, m_strChoice); });
    if (flown == pads.end()) {
        m_nSlot = -1;
        return false;
    }
    m_nSlot = flown->slot;
    device = flown->device;
    raw = flown->raw;
    return true;
}

unsigned WebGamepads::Arrivals() const { return static_cast<unsigned>(web_gamepad_arrivals()); }

void WebGamepads::PushChanges(EventQueue &queue)
{
    JoystickDevice device;
    RawJoystickReading raw;
    // On false both structures keep their initial values, and bAttached tells m_changes so.
    const bool bAttached = ReadRaw(device, raw);
    m_changes.Push(bAttached, device, raw, queue);
}

} // namespace plat
