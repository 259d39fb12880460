// An aircraft definition file (its Wing blocks with it) built into an aircraft, with the figures
// and aerofoils of the shipped data beside it.
#include "FuzzInput.h"

#include "support/FakeBackend.h"
#include "support/PartialMain.h"
#include "physics/Aircraft.h"
#include "platform/DataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::filesystem::path dataDir = [] {
        std::filesystem::path p = fuzz::ScratchDir() / "data";
        std::filesystem::remove_all(p);
        std::filesystem::copy(VOLANTOR_DATA_DIR, p, std::filesystem::copy_options::recursive);
        return p;
    }();
    static FakeBackend backend;
    static PartialMain main(dataDir.string());
    if (!main->m_pWeather)
        main.WithWeather(); // all that the aircraft's construction needs
    fuzz::WriteInput("data/Def/Trainer.def", data, size);
    plat::SetDataDir(dataDir.string());
    fuzz::Refusable([&] { Aircraft aircraft; });
    return 0;
}
