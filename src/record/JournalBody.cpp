#include "record/JournalBody.h"

namespace plat {

void JournalBody::AddStatus(int nPort, unsigned char value, uint64_t count)
{
    std::vector<StatusRun> &runs = status[nPort];
    if (!runs.empty() && runs.back().value == value)
        runs.back().count += count;
    else
        runs.push_back(StatusRun{value, count});
    statusReads[nPort] += count;
}

JournalBody::Mark JournalBody::Here(long nNextPump) const
{
    Mark m;
    m.pump = nNextPump;
    m.groups = groups.size();
    for (int k = 0; k < kKinds; ++k)
        m.readings[k] = readings[k].size();
    for (int n = 0; n < kPorts; ++n)
        m.statusReads[n] = statusReads[n];
    m.captures = captures.size();
    return m;
}

void JournalBody::CutAt(const Mark &mark)
{
    if (groups.size() > mark.groups)
        groups.resize(mark.groups);
    for (int k = 0; k < kKinds; ++k)
        if (readings[k].size() > mark.readings[k])
            readings[k].resize(mark.readings[k]);
    for (int n = 0; n < kPorts; ++n) {
        std::vector<StatusRun> &runs = status[n];
        while (statusReads[n] > mark.statusReads[n] && !runs.empty()) {
            const uint64_t excess = statusReads[n] - mark.statusReads[n];
            if (runs.back().count <= excess) {
                statusReads[n] -= runs.back().count;
                runs.pop_back();
            } else {
                runs.back().count -= excess;
                statusReads[n] = mark.statusReads[n];
            }
        }
    }
    if (captures.size() > mark.captures)
        captures.resize(mark.captures);
}

} // namespace plat
