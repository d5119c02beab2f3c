#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "reader/cgm/cgm_equational_curve_records.h"
#include "reader/cgm/cgm_record_table.h"
#include "tests/support/cgm_law_tree_writer.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"

// Laws reach the tests as the reader decodes them: as the u law of a law curve
// record in a stream of their own.
namespace cv5test {

class LawCurveTest : public ::testing::Test {
protected:
    void TearDown() override { forgetCgmDocument(); }

    // Loads one law curve over a plane record; its record index is 1.
    static void loadLawCurve(const LawFixture& uLaw, const LawFixture& vLaw = polynomialLaw({0}),
                             double start = 0, double end = 1)
    {
        CgmStreamWriter writer;
        writer.addRecord(200, 1, writer.payload().refs({}));
        CgmPayloadWriter curve = writer.payload();
        curve.refs({1});
        writeEquationalCurveEdge(curve, start, end, uLaw, vLaw);
        writer.addRecord(155, 2, curve);
        loadCgmRecordTable(writer);
    }

    // The decoded u law of a curve loaded with loadLawCurve; fails the test when
    // the record did not decode.
    static const CC5CgmLawTree& loadLaw(const LawFixture& law)
    {
        loadLawCurve(law);
        const auto* form = getCgmDecodedForm<CC5CgmEquationalCurveEdgeForm>(1);
        if (!form) {
            ADD_FAILURE() << "the law curve did not decode";
            static const CC5CgmLawTree none;
            return none;
        }
        return form->uLaw;
    }
};

}  // namespace cv5test
