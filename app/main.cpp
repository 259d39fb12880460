// Volantor: the command line, the choice of backend, then the program entry of the application core.
#include "ErrorBox.h"
#include "sim/Diagnose.h"
#include "sim/LessonList.h"
#include "sim/Main.h"
#include "sim/Settings.h"
#include "app/CommandLine.h"
#include "platform/Backend.h"
#include "platform/DataFiles.h"
#include "record/EventQueue.h"
#include "platform/Exit.h"
#include "platform/Options.h"
#include "record/Replay.h"
#include "record/RunJournals.h"
#include "platform/RunOutputs.h"
#include "physics/Hangar.h"
#include "platform/headless/HeadlessBackend.h"
#include "app/WindowBackend.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The run itself, once the command line is read: data, backend, the program, its end status.
int RunProgram(plat::Options &options)
{
    plat::SetDataDir(plat::FindDataDir(options.dataDir));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(plat::ResolveDataPath("Def\\General.def"), ec)) {
        std::printf("No data directory <%s>: Def\\General.def was not found\n",
                    options.dataDir.empty() ? plat::DataDir().c_str() : options.dataDir.c_str());
        return 1;
    }

    if (options.demo) {
        if (!options.script.empty()) {
            std::fprintf(stderr, "volantor: --demo plays its own flight; leave out --script\n");
            return 2;
        }
        // The demo flight shipped with the data, a journal whose recorded clock drives the step,
        // so it flies alike in a window (when there is a display) and headless.
        options.replay = plat::ResolveDataPath("Demo\\Demo.journal");
        if (!options.headless && !app::WindowDisplayAvailable()) {
            std::fprintf(stderr, "volantor: no display was found; playing the demo flight headless\n");
            options.headless = true;
        }
    }

    const std::string overwrite = plat::OutputOverInput(options);
    if (!overwrite.empty()) {
        std::fprintf(stderr, "volantor: %s\n", overwrite.c_str());
        return 2;
    }

    // A journal to replay sets the options the recorded run had.
    std::unique_ptr<plat::Replay> replay;
    if (!options.replay.empty()) {
        try {
            replay = plat::Replay::Load(options.replay);
        } catch (const plat::ProgramExit &e) {
            return e.status; // a journal that cannot be read or is damaged
        }
        replay->Prepare();
    } else {
        // settings.conf: read by window runs, and by headless ones with --settings; --no-settings
        // starts from the defaults. A replay plays with its journal's settings.
        const bool bFile = !options.noSettings && (!options.headless || options.settingsFlag);
        options.settingsFile = bFile ? plat::SettingsPath() : "";
        options.settings = bFile ? Settings::Read(options.settingsFile) : Settings::Defaults();
    }
    // A model the data has not: the command line (or the journal) named it, so it ends as a bad
    // option does.
    if (!options.model.empty()) {
        const std::vector<Hangar::Model> models = Hangar::List();
        if (Hangar::Find(models, options.model) == nullptr) {
            std::fprintf(stderr, "volantor: unknown model '%s'; the models are %s\nTry 'volantor --help'.\n",
                         options.model.c_str(), Hangar::Names(models).c_str());
            return 2;
        }
    }

    // --lesson names a lesson of the list (the shipped ones and the pilot's own, or a replay's).
    if (!options.lesson.empty()) {
        LessonList lessons;
        try {
            lessons.Load();
        } catch (const plat::ProgramExit &e) {
            return e.status; // a damaged shipped lesson: its message is out
        }
        const int n = lessons.Find(options.lesson);
        if (n < 0) {
            std::fprintf(stderr, "volantor: there is no lesson '%s'; the lessons are: %s\nTry 'volantor --help'.\n",
                         options.lesson.c_str(), lessons.Names().c_str());
            return 2;
        }
        if (!lessons.Entries()[n].error.empty()) {
            std::fprintf(stderr, "volantor: the lesson %s cannot be flown: %s\n", lessons.Entries()[n].name.c_str(),
                         lessons.Entries()[n].error.c_str());
            return 1;
        }
    }
    plat::ResolveFlightSchoolScreens(options);

    std::unique_ptr<plat::Backend> backend;
    try {
        if (options.headless)
            backend = std::make_unique<plat::HeadlessBackend>();
        else
            backend = app::MakeWindowBackend();
    } catch (const plat::ProgramExit &e) {
        return e.status; // a script that cannot be read
    }
    plat::Install(backend.get());
    if (replay)
        plat::Events().SetReplay(replay.get());
    else
        options.airSeed = static_cast<unsigned long>(backend->StartTimeOfDayHundredths()); // new air each day
    plat::RunJournals journals;
    journals.Start(options);

    if (options.mapJoystick && options.diagnose.empty())
        options.diagnose = "map-joystick"; // the mapping screen runs as the diagnostics do
    int status = 0;
    try {
        status = options.diagnose.empty() ? VolantorMain() : RunDiagnostic(options.diagnose);
    } catch (const plat::ProgramExit &e) {
        // The runs catch their own ends; this one only keeps an error that escapes them from
        // becoming an abort.
        std::fflush(stdout);
        status = e.quit ? 0 : e.status;
    }
    journals.Finish();
    if (!plat::CheckOutputsMade() && status == 0)
        status = 1;
    plat::Install(nullptr);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    plat::Options &options = plat::Opt();
    plat::CommandLine cl = plat::ParseCommandLine(args, options);
    switch (cl.action) {
    case plat::CommandAction::Help:
        std::fputs(plat::UsageText(), stdout);
        return 0;
    case plat::CommandAction::Version:
        std::printf("volantor %s\n", VOLANTOR_VERSION);
        return 0;
    case plat::CommandAction::Error:
        std::fprintf(stderr, "volantor: %s\nTry 'volantor --help'.\n", cl.error.c_str());
        return 2;
    case plat::CommandAction::Run:
        break;
    }
    if (options.errorBox)
        app::StartErrorBox();
    int status = RunProgram(options);
    app::FinishErrorBox(status);
    return status;
}
