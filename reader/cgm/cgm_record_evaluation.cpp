/*
 * Passes evaluations and range queries on to the table entry for the record's type code, and turns
 * every non-zero result into kNullId. Evaluators of records that stand on other records come back
 * in through these functions, so each call counts itself in a shared depth counter for as long as
 * it runs. A call nested too deeply fails before it reaches its evaluator or getter, and that
 * failure is handed back up the chain as a result code.
 */
#include "reader/cgm/cgm_record_evaluation.h"

#include "reader/cgm/cgm_evaluator_table.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

// Counts the evaluations under way, so that records that stand on each other in a
// cycle end instead of recursing without bound.
class EvaluationDepth {
public:
    EvaluationDepth() { ++depth(); }
    // Lowering the count in the destructor restores it on every way out, early returns and
    // exceptions included.
    ~EvaluationDepth() { --depth(); }
    // A copy would not raise the count, yet its destructor would lower it.
    EvaluationDepth(const EvaluationDepth&) = delete;
    EvaluationDepth& operator=(const EvaluationDepth&) = delete;

    // The caller's own guard is already counted: with a limit of 8 the eighth nested call still
    // runs and the ninth fails.
    bool exceeded() const { return depth() > kMaxCgmEvaluationDepth; }

private:
    // Curve and surface calls share this one counter, so a chain that alternates between them is
    // measured as a whole. It is a plain int without locking, which requires evaluations to stay
    // on one thread at a time.
    static int& depth()
    {
        static int value = 0;
        return value;
    }
};

// Linear search; if a type were listed twice, the first entry would win. The pointer refers into
// the table itself.
template <typename Entry>
const Entry* findEntry(const std::vector<Entry>& table, int32_t type)
{
    for (const Entry& entry : table)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

// The member pointer selects the start or end getter, so both bounds share the same depth and null
// checks.
int32_t curveParam(int32_t i, CC5CgmParamGetter CC5CgmCurveEvaluatorEntry::*getter, double* out)
{
    EvaluationDepth depth;
    const CC5CgmCurveEvaluatorEntry* entry = findCgmCurveEvaluator(getCgmRecordType(i));
    if (depth.exceeded() || !entry || !(entry->*getter))
        return kNullId;
    return (entry->*getter)(i, out) == 0 ? 0 : kNullId;
}

int32_t surfaceParam(int32_t i, CC5CgmParamGetter CC5CgmSurfaceEvaluatorEntry::*getter, double* out)
{
    EvaluationDepth depth;
    const CC5CgmSurfaceEvaluatorEntry* entry = findCgmSurfaceEvaluator(getCgmRecordType(i));
    if (depth.exceeded() || !entry || !(entry->*getter))
        return kNullId;
    return (entry->*getter)(i, out) == 0 ? 0 : kNullId;
}

}  // namespace

const CC5CgmCurveEvaluatorEntry* findCgmCurveEvaluator(int32_t type)
{
    return findEntry(cgmCurveEvaluatorTable(), type);
}

const CC5CgmSurfaceEvaluatorEntry* findCgmSurfaceEvaluator(int32_t type)
{
    return findEntry(cgmSurfaceEvaluatorTable(), type);
}

int32_t evalCgmCurveRecord(int32_t i, double t, double P[3], double D1[3], double D2[3])
{
    EvaluationDepth depth;
    const CC5CgmCurveEvaluatorEntry* entry = findCgmCurveEvaluator(getCgmRecordType(i));
    // Unlike the range getters, evaluate is not tested for null, so every table entry must supply
    // one.
    if (depth.exceeded() || !entry)
        return kNullId;
    return entry->evaluate(i, t, P, D1, D2) == 0 ? 0 : kNullId;
}

int32_t getCgmCurveRecordStartParam(int32_t i, double* out)
{
    return curveParam(i, &CC5CgmCurveEvaluatorEntry::start, out);
}

int32_t getCgmCurveRecordEndParam(int32_t i, double* out)
{
    return curveParam(i, &CC5CgmCurveEvaluatorEntry::end, out);
}

int32_t evalCgmSurfaceRecord(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                             double Duv[3], double Dvv[3])
{
    EvaluationDepth depth;
    const CC5CgmSurfaceEvaluatorEntry* entry = findCgmSurfaceEvaluator(getCgmRecordType(i));
    if (depth.exceeded() || !entry)
        return kNullId;
    return entry->evaluate(i, u, v, P, Du, Dv, Duu, Duv, Dvv) == 0 ? 0 : kNullId;
}

int32_t getCgmSurfaceRecordUMin(int32_t i, double* out)
{
    return surfaceParam(i, &CC5CgmSurfaceEvaluatorEntry::uMin, out);
}

int32_t getCgmSurfaceRecordUMax(int32_t i, double* out)
{
    return surfaceParam(i, &CC5CgmSurfaceEvaluatorEntry::uMax, out);
}

int32_t getCgmSurfaceRecordVMin(int32_t i, double* out)
{
    return surfaceParam(i, &CC5CgmSurfaceEvaluatorEntry::vMin, out);
}

int32_t getCgmSurfaceRecordVMax(int32_t i, double* out)
{
    return surfaceParam(i, &CC5CgmSurfaceEvaluatorEntry::vMax, out);
}
