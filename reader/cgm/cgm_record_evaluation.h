#pragma once

#include <cstdint>

// Evaluation of curve and surface records by record index, whatever their type.
// Every type that can be evaluated from the record table has one entry in the
// evaluator tables of cgm_evaluator_table.cpp: its evaluator and the getters of
// its parameter range, in the parameters that its evaluator takes. Procedural
// records reach their basis curves and support surfaces through these same
// functions, so that a chain of such records is walked to any depth up to
// kMaxCgmEvaluationDepth; a deeper chain (records that stand on each other in a
// cycle) fails with kNullId. The bound is low because an offset curve takes its
// basis curve's tangent from five samples of it, so that the cost of a chain of
// offset curves grows fivefold with every link.

using CC5CgmCurveEvaluator = int32_t (*)(int32_t i, double t, double P[3], double D1[3], double D2[3]);
using CC5CgmSurfaceEvaluator = int32_t (*)(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3],
                                           double Duu[3], double Duv[3], double Dvv[3]);
// Writes one parameter bound; 0, or kNullId on failure.
using CC5CgmParamGetter = int32_t (*)(int32_t i, double* out);

struct CC5CgmCurveEvaluatorEntry {
    int32_t type;
    CC5CgmCurveEvaluator evaluate;
    CC5CgmParamGetter start;
    CC5CgmParamGetter end;
};

// A null range getter: the type's range is not known from the record table.
struct CC5CgmSurfaceEvaluatorEntry {
    int32_t type;
    CC5CgmSurfaceEvaluator evaluate;
    CC5CgmParamGetter uMin;
    CC5CgmParamGetter uMax;
    CC5CgmParamGetter vMin;
    CC5CgmParamGetter vMax;
};

constexpr int kMaxCgmEvaluationDepth = 8;

// The entry of a type code; null for a type without one.
const CC5CgmCurveEvaluatorEntry* findCgmCurveEvaluator(int32_t type);
const CC5CgmSurfaceEvaluatorEntry* findCgmSurfaceEvaluator(int32_t type);

// Point and derivatives of curve record i (null outputs skipped); 0, or kNullId
// when the record has no evaluator or its evaluation fails.
int32_t evalCgmCurveRecord(int32_t i, double t, double P[3], double D1[3], double D2[3]);
int32_t getCgmCurveRecordStartParam(int32_t i, double* out);
int32_t getCgmCurveRecordEndParam(int32_t i, double* out);

// The same for surface record i.
int32_t evalCgmSurfaceRecord(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                             double Duv[3], double Dvv[3]);
int32_t getCgmSurfaceRecordUMin(int32_t i, double* out);
int32_t getCgmSurfaceRecordUMax(int32_t i, double* out);
int32_t getCgmSurfaceRecordVMin(int32_t i, double* out);
int32_t getCgmSurfaceRecordVMax(int32_t i, double* out);
