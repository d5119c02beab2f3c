// The part walk: the top-level entities of the part, one at a time.

#include "reader/entities/c5_axis_system_entity.h"
#include "reader/entities/c5_cgm_body.h"
#include "reader/entities/c5_entity_group.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_export_filter.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/entities/c5_trace_log.h"
#include "reader/storage/reader_state.h"

namespace {

// Installs the walk's own trace log when the caller has none, else restarts
// the caller's; puts the caller's back when the walk ends.
class WalkTraceLog {
public:
    // The walk's own log uses output mode 1, so its trace lines go to the console stream. It is
    // built even when the caller's log is the one in use.
    WalkTraceLog() : own_(1), previous_(getTraceLog())
    {
        // Resetting clears the indent depth, the cancel flag and the open progress levels, so a
        // cancel requested before the walk began does not stop it.
        if (previous_)
            previous_->reset();
        else
            setTraceLog(&own_);
    }
    // Without a caller's log this installs null again, so no pointer to own_ stays behind once it
    // is destroyed.
    ~WalkTraceLog() { setTraceLog(previous_); }
    WalkTraceLog(const WalkTraceLog&) = delete;
    WalkTraceLog& operator=(const WalkTraceLog&) = delete;

    CC5TraceLog* get() { return previous_ ? previous_ : &own_; }

private:
    CC5TraceLog own_;
    CC5TraceLog* previous_;
};

bool isSetExported(int mode, CC5EntityGroup& set)
{
    int state = set.getShowState();
    // Modes other than 0 and 2 do not ask the set whether it is active; the filter is then told
    // false.
    bool active = (mode == 0 || mode == 2) && set.isActive() == 1;
    return isSetExportedByFilter(mode, state, active);
}

}  // namespace

int CC5PartEntity::exportEntity()
{
    WalkTraceLog installed;
    CC5TraceLog* log = installed.get();
    int axes = getAxisSystemCount();
    int sets = getGroupCount();
    int bodies = getBodyObjectCount();
    // One progress level covers all three loops: 2 axis systems, 3 sets and 1 body open it with a
    // total of 6.
    log->pushProgress(axes + sets + bodies);

    CC5ExportEntity* hook = getExportEntity();
    int result = 1;
    if (hook) {
        result = hook->beginExport();
        if (result != 1) {
            // The hook is ended even when its begin did not answer 1, but the value returned is
            // the one from begin.
            hook->endExport();
            log->popProgress();
            return result;
        }
    }
    // A cancelled walk still ends the hook and closes its progress level, then returns 0.
    auto cancelExit = [&]() {
        if (hook)
            hook->endExport();
        log->popProgress();
        return 0;
    };

    int mode = getExportFilterMode();
    for (int i = 0; i < axes; ++i) {
        CC5AxisSystemEntity* axis = getAxisSystem(i);
        if (axis) {
            if (isExportedByFilter(mode, axis->getShowState()))
                axis->exportEntity();
            delete axis;
            // The entity is deleted before this test, so the early return leaks nothing.
            if (log->isCancelled())
                return cancelExit();
        }
        // An axis system that is null or filtered out still counts as a step, because the total
        // included it.
        log->stepProgress();
    }
    for (int i = 0; i < sets; ++i) {
        CC5EntityGroup* set = getGroup(i);
        if (set) {
            if (isSetExported(mode, *set))
                set->exportEntity();
            delete set;
            if (log->isCancelled())
                return cancelExit();
        }
        log->stepProgress();
    }
    for (int i = 0; i < bodies; ++i) {
        CC5CgmBody* body = getBodyObject(i);
        if (!body)
            continue;
        if (isExportedByFilter(mode, body->getShowState()))
            body->exportEntity();
        delete body;
        if (log->isCancelled())
            return cancelExit();
        log->stepProgress();
    }

    // The results of the single entities are not collected: a finished walk answers what the
    // hook's end answers, or 1 without a hook.
    if (hook)
        result = hook->endExport();
    log->popProgress();
    return result;
}
