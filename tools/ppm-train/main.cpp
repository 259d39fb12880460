// ppm-train: writes the PPM train of a transmitter's trainer port as a sound card would record it,
// raw signed 16-bit little-endian mono samples, for flying the simulator from a file
// (volantor --controller ppm --audio-file FILE --audio-rate RATE) without a transmitter.
//
//   ppm-train --out FILE [--seconds S] [--rate HZ] [--channels N] [--at SECONDS:W1,W2,...]...
//             [--polarity positive|negative] [--level PERCENT] [--offset PERCENT]
//             [--hum PERCENT] [--hum-hz HZ] [--noise PERCENT] [--frame-us US] [--pulse-us US]
//             [--drop-frame K]... [--missing-channel K]... [--dropout SECONDS:MS]... [--seed N]
//
// --at gives the channels' pulse widths in microseconds at a time (the sticks: 1500 centred,
// 1000-2000 their travel on most transmitters); between two of them the widths move linearly, so
// a few --at make the sticks move. Without any, every channel is 1500. --level is the train's peak
// about its mean (default 50), --offset a DC offset, --hum a 50 Hz hum's peak, --noise white noise's
// RMS, each in percent of full scale. --drop-frame leaves frame K out, --missing-channel sends it
// without its last channel, --dropout stops the train for MS milliseconds from SECONDS.
// Example: 10 s of a transmitter whose aileron goes right and back while the throttle opens:
//   ppm-train --out sticks.raw --seconds 10 --at 0:1500,1500,1000,1500
//             --at 3:1900,1500,1800,1500 --at 6:1500,1500,1800,1500       (one command line)

#include "PpmTrain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

int Usage(const std::string &why)
{
    std::fprintf(stderr,
                 "ppm-train: %s\n"
                 "usage: ppm-train --out FILE [--seconds S] [--rate HZ] [--channels N] [--at SECONDS:W1,W2,...]...\n"
                 "       [--polarity positive|negative] [--level PERCENT] [--offset PERCENT] [--hum PERCENT]\n"
                 "       [--hum-hz HZ] [--noise PERCENT] [--frame-us US] [--pulse-us US] [--drop-frame K]...\n"
                 "       [--missing-channel K]... [--dropout SECONDS:MS]... [--seed N]\n",
                 why.c_str());
    return 2;
}

bool Number(const std::string &text, double lo, double hi, double &value)
{
    char *end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && value >= lo && value <= hi;
}

bool Whole(const std::string &text, double lo, double hi, int &value)
{
    double v = 0;
    if (!Number(text, lo, hi, v) || v != static_cast<int>(v))
        return false;
    value = static_cast<int>(v);
    return true;
}

// "SECONDS:W1,W2,..."
bool ParseKey(const std::string &text, PpmTrainSpec::Key &key)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos || !Number(text.substr(0, colon), 0, 1e6, key.seconds))
        return false;
    std::stringstream widths(text.substr(colon + 1));
    for (std::string w; std::getline(widths, w, ',');) {
        double value = 0;
        if (!Number(w, 100, 5000, value))
            return false;
        key.widths.push_back(value);
    }
    return !key.widths.empty() && key.widths.size() <= 16;
}

} // namespace

int main(int argc, char **argv)
{
    PpmTrainSpec spec;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            return Usage(name + " needs a value");
        const std::string value = argv[++i];
        double v = 0;
        bool ok = true;
        if (name == "--out")
            out = value;
        else if (name == "--seconds")
            ok = Number(value, 0.01, 36000, spec.seconds);
        else if (name == "--rate")
            ok = Whole(value, 8000, 192000, spec.rate);
        else if (name == "--channels")
            ok = Whole(value, 1, 16, spec.channels);
        else if (name == "--at") {
            PpmTrainSpec::Key key;
            ok = ParseKey(value, key);
            spec.keys.push_back(key);
        } else if (name == "--polarity") {
            ok = value == "positive" || value == "negative";
            spec.positive = value == "positive";
        } else if (name == "--level" || name == "--offset" || name == "--hum" || name == "--noise") {
            ok = Number(value, name == "--offset" ? -100 : 0, 100, v);
            double &percent = name == "--level"    ? spec.level
                              : name == "--offset" ? spec.offset
                              : name == "--hum"    ? spec.hum
                                                   : spec.noise;
            percent = v / 100;
        } else if (name == "--hum-hz")
            ok = Number(value, 1, 1000, spec.humHz);
        else if (name == "--frame-us")
            ok = Number(value, 5000, 100000, spec.frameMicros);
        else if (name == "--pulse-us")
            ok = Number(value, 50, 1000, spec.pulseMicros);
        else if (name == "--drop-frame" || name == "--missing-channel") {
            int k = 0;
            ok = Whole(value, 0, 1e7, k);
            (name == "--drop-frame" ? spec.droppedFrames : spec.missingChannelFrames).push_back(k);
        } else if (name == "--dropout") {
            const size_t colon = value.find(':');
            PpmTrainSpec::Dropout d{};
            ok = colon != std::string::npos && Number(value.substr(0, colon), 0, 1e6, d.seconds) &&
                 Number(value.substr(colon + 1), 0, 1e9, d.lengthSeconds);
            d.lengthSeconds /= 1000;
            spec.dropouts.push_back(d);
        } else if (name == "--seed") {
            ok = Number(value, 0, 4294967295.0, v);
            spec.seed = static_cast<uint32_t>(v);
        }
        else
            return Usage("unknown option " + name);
        if (!ok)
            return Usage("bad value '" + value + "' for " + name);
    }
    if (out.empty())
        return Usage("--out FILE is needed");
    const PpmTrain train = MakePpmTrain(spec);
    if (!WritePpmSamples(train.samples, out)) {
        std::fprintf(stderr, "ppm-train: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("ppm-train: %s: %.2f s at %d Hz, %zu frames of %d channels (%s polarity)\n", out.c_str(),
                spec.seconds, spec.rate, train.frames.size(), spec.channels, spec.positive ? "positive" : "negative");
    return 0;
}
