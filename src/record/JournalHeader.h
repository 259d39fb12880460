#pragma once
// What a replay needs to start as the recorded run started: the program's version, the options
// that change the flight, the data files' checksums, the time of day at start, the controller and
// the joystick calibration and mappings, and the settings. Written as the first lines of a journal (see Replay.h for the format).

#include "platform/LessonFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct JournalHeader {
    std::string version;
    std::vector<std::pair<std::string, std::string>> options; // name without "--", value
    std::vector<std::pair<std::string, uint32_t>> dataFiles;  // path below the data directory, CRC-32
    long startOfDay = 0;     // hundredths of a second since midnight
    std::string controller;  // the --controller choice, "default" without one
    std::string calibration; // joystick.cal's bytes in hexadecimal, empty when there was none
    std::string ppmCalibration; // ppm.cal's, the same way (its line is written only when there was one)
    // The second joysticks' calibrations (joystick-<guid>.cal): guid, bytes in hexadecimal.
    std::vector<std::pair<std::string, std::string>> deviceCalibrations;
    // joysticks.conf's entries ("<guid> <fields>"), none for the defaults; a journal without the
    // line (mappingsRecorded false) is played with the local file.
    std::vector<std::string> joystickMappings;
    bool mappingsRecorded = false;
    // The settings the run started with (Settings.h), name and value; none in a journal of a
    // program without settings, which is played with the defaults.
    std::vector<std::pair<std::string, std::string>> settings;
    // The pilot's own lessons of the recording machine (the shipped ones are data files), each
    // written in pieces of kOwnLessonPiece bytes.
    std::vector<OwnLesson> ownLessons;
    static constexpr size_t kOwnLessonPiece = 1024;

    // A journal of a version before the lessons replays with the top menu it had.
    bool HasLessonsMenu() const;

    // The header of the run about to start (options, data directory, calibration file, clock).
    static JournalHeader OfThisRun();
    // The data directory's files with their checksums, in path order.
    static std::vector<std::pair<std::string, uint32_t>> DataChecksums(const std::string &dir);
    // The text of the header lines.
    std::string Text() const;
    // Puts the recorded options into the options of this run.
    void ApplyOptions() const;
};

} // namespace plat
