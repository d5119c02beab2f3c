#pragma once

#include <vector>

#include "reader/cgm/cgm_record_evaluation.h"

// The evaluators of the curve and surface record types, one entry per type code.
// A new type is evaluated by adding its entry to a table in cgm_evaluator_table.cpp.
const std::vector<CC5CgmCurveEvaluatorEntry>& cgmCurveEvaluatorTable();
const std::vector<CC5CgmSurfaceEvaluatorEntry>& cgmSurfaceEvaluatorTable();
