#include "sim/Trace.h"

#include "core/RealTimeSync.h"
#include "physics/Aircraft.h"
#include "platform/Clock.h"
#include "platform/Options.h"
#include "platform/Pump.h"
#include "platform/RunOutputs.h"
#include "scene/Weather.h"
#include "sim/Rewind.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
FILE *g_fpTrace = nullptr;
bool g_bTried = false;
std::string g_strModel; // the model the trace last named

void Put(FILE *fp, const Vector &v) { std::fprintf(fp, ",%.6g,%.6g,%.6g", v.x, v.y, v.z); }

// A write, flush or close that failed (a full disk): said once, the file closed as it is, and the
// run ends with status 1.
void Failed(int nErrno)
{
    std::fprintf(stderr, "volantor: cannot write the trace file %s (%s); it is cut short\n", plat::Opt().trace.c_str(),
                 std::strerror(nErrno));
    plat::NoteOutputFailure();
    if (g_fpTrace)
        std::fclose(g_fpTrace);
    g_fpTrace = nullptr;
}
} // namespace

void TraceFrame(const Aircraft &aircraft, const Weather &weather, const TraceAids &aids)
{
    const std::string &path = plat::Opt().trace;
    // The frames played again up to a moment a rewind goes back to were written when first flown.
    if (path.empty() || Rewind::Replaying())
        return;
    if (!g_fpTrace) {
        if (g_bTried)
            return;
        g_bTried = true;
        g_fpTrace = std::fopen(path.c_str(), "w");
        if (!g_fpTrace) {
            std::fprintf(stderr, "volantor: cannot write the trace file %s\n", path.c_str());
            plat::NoteOutputFailure();
            return;
        }
        g_strModel = aircraft.m_strModelName;
        std::fprintf(g_fpTrace, "# model %s\n", g_strModel.c_str());
        std::fprintf(g_fpTrace, "flip,time,dt,px,py,pz,vx,vy,vz,wx,wy,wz,r1x,r1y,r1z,r2x,r2y,r2z,r3x,r3y,r3z,"
                                "thrust,aileron,rudder,elevator,controller,alpha_l,alpha_r,airspeed,"
                                "wind_x,wind_y,wind_z,air_x,air_y,air_z,turbulence,time_scale,pilot,rescue,assist\n");
    }
    errno = 0; // a row's writes fail with the reason of the first that could not be written
    if (aircraft.m_strModelName != g_strModel) {
        // Another model was chosen: its rows follow.
        g_strModel = aircraft.m_strModelName;
        std::fprintf(g_fpTrace, "# model %s\n", g_strModel.c_str());
    }
    std::fprintf(g_fpTrace, "%ld,%.6f,%.6g", plat::ShownPages(), plat::MonotonicMicros() / 1e6,
                 RealTimeSync::dt);
    Put(g_fpTrace, aircraft.m_vPos);
    Put(g_fpTrace, aircraft.m_vVel);
    Put(g_fpTrace, aircraft.m_vVelAng);
    Put(g_fpTrace, aircraft.m_mSys.v1);
    Put(g_fpTrace, aircraft.m_mSys.v2);
    Put(g_fpTrace, aircraft.m_mSys.v3);
    std::fprintf(g_fpTrace, ",%.6g,%.6g,%.6g,%.6g,%d,%.6g,%.6g,%.6g", aircraft.m_fThrust,
                 aircraft.FlownValue(Aircraft::INPUT_AILERON), aircraft.FlownValue(Aircraft::INPUT_RUDDER),
                 aircraft.FlownValue(Aircraft::INPUT_ELEVATOR),
                 aircraft.m_nCurrentController, aircraft.m_fLAngleAttack, aircraft.m_fRAngleAttack,
                 aircraft.m_fAirVelCM);
    Put(g_fpTrace, weather.m_vWind);
    Put(g_fpTrace, weather.AirAt(aircraft.m_vPos));
    std::fprintf(g_fpTrace, ",%d,%.6g,%d,%d,%d", weather.m_turbulence.Level(), RealTimeSync::ms_fTimeScale, aids.pilot,
                 aids.rescue, aids.assist);
    if (std::fputc('\n', g_fpTrace) == EOF || std::ferror(g_fpTrace))
        Failed(errno ? errno : EIO);
}

void TraceClose()
{
    g_bTried = false; // a later run in this process opens its own trace
    if (!g_fpTrace)
        return;
    errno = 0;
    const bool bFlushed = std::fflush(g_fpTrace) == 0 && !std::ferror(g_fpTrace);
    const int nFlushErrno = errno;
    FILE *fp = g_fpTrace;
    g_fpTrace = nullptr;
    const bool bClosed = std::fclose(fp) == 0;
    if (!bFlushed || !bClosed)
        Failed(!bFlushed ? (nFlushErrno ? nFlushErrno : EIO) : (errno ? errno : EIO));
}
