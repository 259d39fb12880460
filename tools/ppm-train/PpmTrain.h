#pragma once
// A PPM pulse train as a sound card records it from a transmitter's trainer port, as signed 16-bit
// samples. A frame is a pulse, then one more pulse after each channel's width (the time from one
// pulse's start to the next), then the rest level until the next frame; the gap from the last
// pulse to the next frame is at least kMinGapMicros (a frame longer than frameMicros is made as
// long as its pulses need). Each sample is the mean of the ideal train over its own period, so an
// edge falls between samples as an anti-aliased recording's does (a first-order low-pass and
// high-pass may round the edges and let the levels droop); the level is the train's peak about its
// mean (AC-coupled), then the DC offset, the hum and the white noise are added and the result is
// held within 16 bits. The generated frames are kept beside the samples, so that a test
// can hold a decoder's results against them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PpmTrainSpec {
    static constexpr double kMinGapMicros = 4000;
    static constexpr double kFullScale = 32767;

    int rate = 48000;           // samples a second
    double seconds = 2.0;       // length of the recording
    int channels = 8;           // the channels a frame carries
    // The channels' widths in microseconds at given times, linearly interpolated between them (the
    // first holds before it, the last after it); none: every channel at 1500.
    struct Key {
        double seconds;
        std::vector<double> widths;
    };
    std::vector<Key> keys;
    double frameMicros = 22500; // the frame period
    double pulseMicros = 400;   // the pulse between two channels
    double startMicros = 5000;  // the rest level before the first frame
    bool positive = true;       // the pulses rise above the rest level
    double level = 0.5;         // the train's peak about its mean, of full scale
    double offset = 0.0;        // a DC offset, of full scale
    double hum = 0.0;           // hum, its peak, of full scale
    double humHz = 50.0;
    double noise = 0.0;         // white noise, RMS, of full scale
    // First-order filters of the input before the samples are taken (0: none): a low-pass rounds
    // the edges as a slow input stage does, a high-pass lets the levels droop as an AC-coupled input does.
    double lowPassHz = 0.0;
    double highPassHz = 0.0;
    uint32_t seed = 1;          // of the noise
    std::vector<int> droppedFrames;        // frames left out (the rest level for their time)
    std::vector<int> missingChannelFrames; // frames sent without their last channel
    // Frames sent with these widths instead (a channel out of range, say).
    std::vector<std::pair<int, std::vector<double>>> frameWidths;
    // No train for a while: the mean level, with the hum and the noise.
    struct Dropout {
        double seconds, lengthSeconds;
    };
    std::vector<Dropout> dropouts;
};

// A frame as generated: its first pulse's start and its channels' widths, in microseconds from the
// first sample; sent is false for a frame left out or cut by a dropout.
struct PpmTrainFrame {
    int index = 0;
    double startMicros = 0;
    std::vector<double> widths;
    bool sent = true;
};

struct PpmTrain {
    std::vector<int16_t> samples;
    std::vector<PpmTrainFrame> frames;
};

PpmTrain MakePpmTrain(const PpmTrainSpec &spec);
// The samples as raw signed 16-bit little-endian mono; false when the file cannot be written.
bool WritePpmSamples(const std::vector<int16_t> &samples, const std::string &path);
