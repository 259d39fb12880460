/*
 * Records from a capture device through SDL's audio queue. Open finds the device, settles its rate
 * and starts it; Take then drains what has queued up and passes on one channel. Each successful
 * start of the audio subsystem is matched by one stop, in Open's failure paths or in the
 * destructor.
 */
#include "platform/sdl/SdlAudioCapture.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace plat {

namespace {

// The device may keep either of these rates; at another one it is reopened for conversion to the
// first.
constexpr int kWantedRate = 48000, kTakenRate = 44100;
constexpr Uint16 kBufferFrames = 512;

std::string Lower(std::string s)
{
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127.
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::unique_ptr<SdlAudioCapture> SdlAudioCapture::Open(const std::string &choice, std::string &why)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("the sound system cannot be started (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The device: by number or by part of its name among the capture devices, else the first.
    const int count = SDL_GetNumAudioDevices(1);
    std::string name;
    bool bNamed = false;
    // At most five digits, so stoi below cannot overflow an int. A choice that is a number is
    // compared with the index alone, not with the names.
    const bool bNumber = !choice.empty() && choice.size() < 6 && std::all_of(choice.begin(), choice.end(), ::isdigit);
    std::string list; // for the message when none matches
    for (int i = 0; i < count; ++i) {
        const char *n = SDL_GetAudioDeviceName(i, 1);
        const std::string device = n ? n : "";
        list += (i ? ", " : "") + std::to_string(i) + " \"" + device + "\"";
        // The first match wins and an empty choice matches device 0. The loop still runs to the
        // end, to complete the list for the message.
        if (!bNamed &&
            (choice.empty() || (bNumber ? std::stoi(choice) == i : Lower(device).find(Lower(choice)) != std::string::npos))) {
            name = device;
            bNamed = true;
        }
    }
    // SDL gives a negative count when it cannot list the devices. With no choice made, that case
    // passes both tests and the default device is opened.
    if (!bNamed && (count > 0 || !choice.empty())) {
        why = count > 0 ? "no capture device matches \"" + choice + "\" (the capture devices: " + list + ")"
                        : "the capture devices cannot be listed to choose \"" + choice + "\"";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (count == 0) {
        why = "the sound card has no capture device";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = nullptr; // the samples queue up for SDL_DequeueAudio
    const char *device = bNamed ? name.c_str() : nullptr;
    // The sample format may not change, so the data is 16-bit whatever the device uses; rate and
    // channel count may, and are read back from have.
    SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(device, 1, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id != 0 && have.freq != kWantedRate && have.freq != kTakenRate) {
        // Another rate: SDL converts it to 48 kHz.
        SDL_CloseAudioDevice(id);
        // Without leave to change the rate, SDL resamples: a device running at 22050 is then
        // delivered at 48000. This open can fail too, so the test for 0 comes after it.
        id = SDL_OpenAudioDevice(device, 1, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    }
    if (id == 0) {
        why = std::string("the capture device cannot be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; nothing would queue up without this.
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudioCapture>(new SdlAudioCapture(id, bNamed ? name : "(the default)", have.freq,
                                                                std::max<int>(1, have.channels), have.samples));
}

SdlAudioCapture::SdlAudioCapture(uint32_t device, std::string name, int rate, int channels, int bufferFrames)
    : m_nDevice(device), m_strName(std::move(name)), m_nRate(rate), m_nChannels(channels),
      m_fBufferMicros(rate > 0 ? bufferFrames * 1e6 / rate : 0.0)
{
}

SdlAudioCapture::~SdlAudioCapture()
{
    // The device is closed before the subsystem it belongs to is stopped.
    SDL_CloseAudioDevice(m_nDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioCapture::Take(uint64_t, std::vector<int16_t> &samples)
{
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(m_nChannels);
    // One second in bytes: 192000 for two channels at 48000.
    const size_t most = static_cast<size_t>(m_nRate) * frameBytes;
    // Rounded down to whole frames, so that the channels stay in step: with two channels, 1003
    // bytes count as 1000 and the rest waits for the next call.
    size_t queued = SDL_GetQueuedAudioSize(m_nDevice) / frameBytes * frameBytes;
    // More than a second waiting: the older samples are dropped.
    if (queued > most) {
        // With 200000 bytes queued and 192000 allowed, the oldest 8000 are read into the buffer
        // and then overwritten by the read below.
        m_buffer.resize((queued - most) / sizeof(int16_t));
        queued -= SDL_DequeueAudio(m_nDevice, m_buffer.data(), static_cast<Uint32>(queued - most));
    }
    m_buffer.resize(queued / sizeof(int16_t));
    const Uint32 got = SDL_DequeueAudio(m_nDevice, m_buffer.data(), static_cast<Uint32>(queued));
    // Counted from what was really delivered, which may be less than asked for.
    const size_t frames = got / frameBytes;
    // Keeps the first channel of each frame and appends, leaving what samples already held.
    for (size_t i = 0; i < frames; ++i)
        samples.push_back(m_buffer[i * static_cast<size_t>(m_nChannels)]);
}

} // namespace plat
