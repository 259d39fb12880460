// An aerofoil file read into the registry, its tables looked up all round, its shape and its
// coefficients plotted (as the aerofoil diagnostic does), and released.
#include "FuzzInput.h"

#include "physics/Aerofoil.h"
#include "platform/DataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::WriteInput("Input.dat", data, size);
    plat::SetDataDir(fuzz::ScratchDir().string());
    fuzz::Refusable([&] {
        Aerofoil *pAerofoil = CreateAerofoil("Input.dat");
        float fCl, fCd, fCp;
        // Angles of attack as the wings give them: -pi to pi.
        for (float f = -3.14159f; f <= 3.14159f; f += 0.01f)
            pAerofoil->GetClCdCp(f, 0.0f, &fCl, &fCd, &fCp);
        pAerofoil->DrawShape();
        pAerofoil->DrawCoefficients();
        pAerofoil->Release();
    });
    return 0;
}
