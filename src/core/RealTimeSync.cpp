/*
 * Turns the time of day into a simulation step that changes gradually. Once in init_count calls
 * Update() takes the average frame time since the last measurement and derives an increment from
 * it; the calls in between just add that increment to dt. The state is static, so the constructor
 * has to set init_count before the first Update().
 */
#include "core/RealTimeSync.h"

#include "core/Assert.h"
#include "core/FatalProbe.h"
#include "platform/Clock.h"

static const char strAssertFile[] = __FILE__;

namespace {
constexpr float kStartMaxDt = 0.04f;
}

int RealTimeSync::init_count = 0;
int RealTimeSync::count = 0;
long RealTimeSync::last_ti_hund = 0;
struct time RealTimeSync::current_time = {0, 0, 0, 0};
float RealTimeSync::m_fMaxDt = kStartMaxDt;
float RealTimeSync::dt = RealTimeSync::m_fMaxDt;
float RealTimeSync::fRealDt = RealTimeSync::m_fMaxDt;
float RealTimeSync::ms_fTimeScale = 1.0f;
RealTimeSync::ClockFn RealTimeSync::ms_pfnClock = &plat::TimeOfDayHundredths;

namespace {
float fOldDt = 0.0f;
float fIncDt = 0.0f;

// The time of day as the operating system gives it: minutes, hours, hundredths, seconds.
void GetTime(struct time *t)
{
    // Split from the smallest unit upwards: 360105 hundredths give 5 hundredths, 1 second, 0
    // minutes and 1 hour.
    long h = RealTimeSync::ms_pfnClock();
    t->ti_hund = static_cast<unsigned char>(h % 100);
    h /= 100;
    t->ti_sec = static_cast<unsigned char>(h % 60);
    h /= 60;
    t->ti_min = static_cast<unsigned char>(h % 60);
    h /= 60;
    t->ti_hour = static_cast<unsigned char>(h % 24);
}

// Hundredths of a second since midnight.
long Hundredths(const struct time &t)
{
    return t.ti_hour * 360000L + t.ti_min * 6000L + t.ti_sec * 100L + t.ti_hund;
}
} // namespace

RealTimeSync::RealTimeSync(int init_countVal)
{
    AssertMessageFile(init_count == 0, strAssertFile, __LINE__,
                      "RealTimeSync(int)  Can only be called once in a project.   Please read <TimeSync.hpp>\n");
    init_count = init_countVal;
}

void RealTimeSync::ResetRunState()
{
    count = 0;
    last_ti_hund = 0;
    current_time = {0, 0, 0, 0};
    m_fMaxDt = kStartMaxDt;
    dt = fRealDt = m_fMaxDt;
    fOldDt = fIncDt = 0.0f;
    ms_fTimeScale = 1.0f;
}

void RealTimeSync::SetTimeOriginNow()
{
    // A count of 0 makes Update() measure at once, which stores the present time as the start of
    // the next interval.
    count = 0;
    Update();
    dt = 0;
}

void RealTimeSync::SetMaxDt(float fMaxDt) { m_fMaxDt = fMaxDt; }

void RealTimeSync::Resume()
{
    GetTime(&current_time);
    last_ti_hund = Hundredths(current_time);
    count = init_count;
    // Without an increment dt stands still for the init_count updates before the next measurement.
    fIncDt = 0.0f;
}

void RealTimeSync::Update()
{
    FatalProbeTick();
    if (count <= 0) {
        AssertFile(init_count != 0, strAssertFile, __LINE__);
        GetTime(&current_time);
        long current_ti_hund = Hundredths(current_time);
        float fNewDt = (current_ti_hund - last_ti_hund) / 100.0f;
        // Stored before the midnight test below, so that a dropped measurement still leaves a
        // valid start for the next one.
        last_ti_hund = current_ti_hund;
        fNewDt = fNewDt / init_count;
        fRealDt = fNewDt;
        count = init_count;
        if (fNewDt < 0)
            return; // the clock passed midnight: drop this measurement
        fOldDt = dt;
        fNewDt *= ms_fTimeScale; // slow motion: a shorter step for the same frame time
        if (fNewDt > m_fMaxDt)
            fNewDt = m_fMaxDt;
        // With init_count 4, dt 0.02 and a target of 0.04, this call and the next three add 0.005
        // each.
        fIncDt = (fNewDt - fOldDt) / init_count;
    }
    dt += fIncDt;
    if (dt <= 0)
        dt = 0;
    AssertFile(dt < 1.0f, strAssertFile, __LINE__);
    count -= 1;
}
