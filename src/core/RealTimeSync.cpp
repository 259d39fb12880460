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
RealTimeSync::ClockFn RealTimeSync::ms_pfnClock = &plat::TimeOfDayHundredths;

namespace {
float fOldDt = 0.0f;
float fIncDt = 0.0f;

// The time of day as the operating system gives it: minutes, hours, hundredths, seconds.
void GetTime(struct time *t)
{
    long h = RealTimeSync::ms_pfnClock();
    t->ti_hund = static_cast<unsigned char>(h % 100);
    h /= 100;
    t->ti_sec = static_cast<unsigned char>(h % 60);
    h /= 60;
    t->ti_min = static_cast<unsigned char>(h % 60);
    h /= 60;
    t->ti_hour = static_cast<unsigned char>(h % 24);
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
}

void RealTimeSync::SetTimeOriginNow()
{
    count = 0;
    Update();
    dt = 0;
}

void RealTimeSync::SetMaxDt(float fMaxDt) { m_fMaxDt = fMaxDt; }

void RealTimeSync::Update()
{
    FatalProbeTick();
    if (count <= 0) {
        AssertFile(init_count != 0, strAssertFile, __LINE__);
        GetTime(&current_time);
        long current_ti_hund = current_time.ti_hour * 360000L + current_time.ti_min * 6000L +
                               current_time.ti_sec * 100L + current_time.ti_hund;
        float fNewDt = (current_ti_hund - last_ti_hund) / 100.0f;
        last_ti_hund = current_ti_hund;
        fNewDt = fNewDt / init_count;
        fRealDt = fNewDt;
        count = init_count;
        if (fNewDt < 0)
            return; // the clock passed midnight: drop this measurement
        fOldDt = dt;
        if (fNewDt > m_fMaxDt)
            fNewDt = m_fMaxDt;
        fIncDt = (fNewDt - fOldDt) / init_count;
    }
    dt += fIncDt;
    if (dt <= 0)
        dt = 0;
    AssertFile(dt < 1.0f, strAssertFile, __LINE__);
    count -= 1;
}
