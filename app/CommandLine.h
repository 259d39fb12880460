#pragma once
// The command line: reads the program's arguments into its settings (platform/Options.h).
#include "platform/Options.h"

#include <string>
#include <vector>

namespace plat {

enum class CommandAction { Run, Help, Version, Error };

struct CommandLine {
    CommandAction action = CommandAction::Run;
    std::string error; // with CommandAction::Error
};

// Reads the program's arguments (without the program name) into options.
CommandLine ParseCommandLine(const std::vector<std::string> &args, Options &options);
// The text of --help.
const char *UsageText();
// The message when an output asked for (--trace, --record, a --screenshot) is the same file as an
// input (--script, --replay or the demo's journal; the same device and inode, through any link),
// which writing it would destroy; "" when none is.
std::string OutputOverInput(const Options &options);

} // namespace plat
