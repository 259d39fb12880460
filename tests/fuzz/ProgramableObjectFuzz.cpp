// A definition file read into an object with a variable of every type, its wing blocks into
// nested objects of the same kind.
#include "FuzzInput.h"

#include "deffile/ProgramableObject.h"
#include "math/Vector.h"
#include "platform/DataFiles.h"

#include <cstdint>

namespace {

class Probe : public ProgramableObject {
public:
    struct InitVal {
        float f;
        int16_t n;
        Vector v;
        char *str;
        WingList wings;
    };
    static InitVal ms_InitVal;
    static Variable ms_Variables[];

    Probe() { m_pPOVariableList = ms_Variables; }
    unsigned char InitObjectFromInitStruct() override { return 1; }
    void SetDefaultValueInitVal() override {}
    ProgramableObject *CreateWing(Wing **ppWing) override
    {
        // The nested block reads into a probe of its own; the list only counts it.
        static Probe nested[10];
        static int next = 0;
        Probe &probe = nested[next++ % 10];
        *ppWing = reinterpret_cast<Wing *>(&probe);
        return &probe;
    }
};

Probe::InitVal Probe::ms_InitVal;
ProgramableObject::Variable Probe::ms_Variables[] = {
    {"fFloat", T_FLOAT, NEEDED, &Probe::ms_InitVal.f},
    {"nInt", T_INT, NOT_NEEDED, &Probe::ms_InitVal.n},
    {"vVec", T_VECTOR, NOT_NEEDED, &Probe::ms_InitVal.v},
    {"strName", T_STRING, NOT_NEEDED, &Probe::ms_InitVal.str},
    {"Wing", T_WING, NOT_NEEDED, &Probe::ms_InitVal.wings},
    {"", T_FLOAT, NOT_NEEDED, nullptr},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::WriteInput("Input.def", data, size);
    plat::SetDataDir(fuzz::ScratchDir().string());
    Probe::ms_InitVal.wings = WingList();
    delete[] Probe::ms_InitVal.str;
    Probe::ms_InitVal.str = nullptr;
    Probe probe;
    fuzz::Refusable([&] { probe.ReadFromFile("Input.def"); });
    return 0;
}
