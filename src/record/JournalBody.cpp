/*
 * Keeps a recorded run in flat tables that are added to at the end and can be cut back to an
 * earlier point. Events are stored in a compact form with names and widths set apart, and EventsOf
 * joins them again for one group. Here notes how far each sequence has come, and CutAt returns to
 * such a mark. Events belong to the group begun last, so BeginGroup comes before AddEvent.
 */
#include "record/JournalBody.h"

namespace plat {

void JournalBody::AddEvent(const ScriptEvent &e)
{
    Event kept{static_cast<uint8_t>(e.kind), e.down, static_cast<uint8_t>(e.unit), e.a, e.b, 0};
    // extra is the table's size before the entry is added, hence its index. A frame's widths are
    // stored in full whatever e.a says, so EventsOf can read kPpmChannels values from there.
    if (e.kind == ScriptEvent::DEV_ATTACH) {
        kept.extra = static_cast<uint32_t>(names.size());
        names.push_back(Names{e.guid, e.name});
    } else if (e.kind == ScriptEvent::PPM_FRAME) {
        kept.extra = static_cast<uint32_t>(widths.size());
        for (int w : e.widths)
            widths.push_back(static_cast<uint16_t>(w));
    }
    events.push_back(kept);
}

void JournalBody::EventsOf(size_t n, std::vector<ScriptEvent> &out) const
{
    // The last group ends with the table: with firsts 0 and 3 and 5 events, group 0 has events 0
    // to 2 and group 1 has 3 and 4. n must be an existing group.
    const size_t end = n + 1 < groups.size() ? groups[n + 1].first : events.size();
    for (size_t i = groups[n].first; i < end; ++i) {
        const Event &kept = events[i];
        ScriptEvent e;
        e.kind = static_cast<ScriptEvent::Kind>(kept.kind);
        e.down = kept.down;
        e.unit = kept.unit;
        e.a = kept.a;
        e.b = kept.b;
        if (e.kind == ScriptEvent::DEV_ATTACH) {
            e.guid = names[kept.extra].guid;
            e.name = names[kept.extra].name;
        } else if (e.kind == ScriptEvent::PPM_FRAME) {
            for (int w = 0; w < ScriptEvent::kPpmChannels; ++w)
                e.widths[w] = widths[kept.extra + static_cast<size_t>(w)];
        }
        out.push_back(e);
    }
}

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
    if (groups.size() > mark.groups) {
        // The events, names and widths of the groups that go, go with them.
        const size_t nEvents = groups[mark.groups].first;
        // Entries were added in event order, so the smallest extra among the dropped events is the
        // size to cut its table to.
        size_t nNames = names.size(), nWidths = widths.size();
        for (size_t i = nEvents; i < events.size(); ++i) {
            if (events[i].kind == ScriptEvent::DEV_ATTACH && events[i].extra < nNames)
                nNames = events[i].extra;
            if (events[i].kind == ScriptEvent::PPM_FRAME && events[i].extra < nWidths)
                nWidths = events[i].extra;
        }
        groups.resize(mark.groups);
        events.resize(nEvents);
        names.resize(nNames);
        widths.resize(nWidths);
    }
    for (int k = 0; k < kKinds; ++k)
        if (readings[k].size() > mark.readings[k])
            readings[k].resize(mark.readings[k]);
    for (int n = 0; n < kPorts; ++n) {
        std::vector<StatusRun> &runs = status[n];
        // A mark may lie inside a run, so the cut goes by reads: with runs of 3 and 5 and a mark
        // at 2, the excess of 6 removes the second run, then the excess of 1 shortens the first to
        // 2.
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
