// The naming pass's share of the conversion of cad/pcb.CATPart and of every
// release-14 part: each part is converted as the driver does, with faces and
// without colour records (so the faces take the naming records' colours); the
// pass's six steps are timed on the same part opened again, with its part
// section and naming section read afresh after the opening, so that the
// pass starts from the state the opening had given it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "reader/entities/c5_naming_pass.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/logical_streams.h"
#include "reader/storage/reader_state.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/import_without_colour_records.h"
#include "tests/support/output_capture.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<uint8_t> sectionBytes(const std::string& path, const char* section)
{
    std::vector<uint8_t> found;
    if (openContainerStreams(path.c_str()) != 0)
        return found;
    for (int i = 0; i < getStreamCount(); ++i) {
        std::string name;
        std::vector<uint8_t> bytes;
        readNamedStream(i, name, bytes);
        if (name == section)
            found = bytes;
    }
    closeContainerStreams();
    return found;
}

// Seconds of the pass on the part; adds the matchers it made.
double timeNamingPass(const std::string& path, int& matchers)
{
    const std::vector<uint8_t> features = sectionBytes(path, "CATPrtCont");
    const std::vector<uint8_t> names = sectionBytes(path, "CATMFBRP");
    setCgrReading(0);
    enableFeatureReading();
    std::unique_ptr<CC5PartEntity> part(openPartDocument(path.c_str(), nullptr));
    if (!part)
        return 0;
    releaseFeatureContainers();
    loadPartContainer(features.data(), static_cast<int32_t>(features.size()));
    deleteMFBrpManager();
    createMFBrpManager();
    readMFBrpSection(names.data(), static_cast<int32_t>(names.size()), 0);
    CC5MFBrpManager& manager = *getMFBrpManager();
    const Clock::time_point start = Clock::now();
    collectSolidBodies(manager, *part);
    attachItemObjectsToTree(manager);
    bindItemsToFeatureNodes(manager);
    createNameMatchers(manager);
    bindMatcherBodies(manager);
    resolveFeatureNodeNames(manager);
    const double seconds = secondsSince(start);
    matchers += manager.getNameMatcherCount();
    return seconds;
}

void NamingPassShare(benchmark::State& state, const std::vector<std::filesystem::path>& paths)
{
    if (paths.empty()) {
        state.SkipWithError("no corpus of CATIA V5 parts at " CV5_CORPUS_DIR "/r14");
        return;
    }
    double pass = 0;
    double conversion = 0;
    int timed = 0;
    int matchers = 0;
    for (auto _ : state) {
        cv5test::OutputCapture quiet;
        pass = conversion = 0;
        timed = matchers = 0;
        for (const auto& path : paths) {
            const double seconds = timeNamingPass(path.string(), matchers);
            const Clock::time_point start = Clock::now();
            cv5test::importWithoutColourRecords(path.string());
            conversion += secondsSince(start);
            pass += seconds;
            ++timed;
        }
    }
    setCgrReading(0);
    disableFeatureReading();
    state.counters["parts"] = timed;
    state.counters["matchers"] = matchers;
    state.counters["pass_s"] = pass;
    state.counters["conversion_s"] = conversion;
    state.counters["pass_share_%"] = conversion > 0 ? 100 * pass / conversion : 0;
}

void OfThePcbPart(benchmark::State& state)
{
    NamingPassShare(state, {cv5test::corpusRoot() / "r14/cad/pcb.CATPart"});
}

void OfTheCorpus(benchmark::State& state)
{
    NamingPassShare(state, cv5test::corpusDocuments("r14", {".catpart"}));
}

}  // namespace

BENCHMARK(OfThePcbPart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OfTheCorpus)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
