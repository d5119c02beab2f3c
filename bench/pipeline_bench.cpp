// Opens every release-14 part of the corpus as the part document does
// (identification, then the pipeline: directory, container table, geometric
// records, links and decoding), beside merely reading the same files into
// memory. Both report bytes per second over the files' total size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reader/cgm/cgm_record_table.h"
#include "reader/storage/container_pipeline.h"
#include "reader/storage/container_state.h"
#include "reader/storage/document_identification.h"
#include "tests/support/corpus_documents.h"

namespace {

// Times three passes over the same list of parts: a plain read, the identification alone, and the
// identification followed by the full opening. The list is built on first use and shared, so all
// three rates rest on the same bytes. The reader keeps its document in global state, which the
// calls hand on without arguments; each file therefore starts with a reset, and the order is
// identify, set the paths, open, count, release. A last reset keeps the final file's state from
// reaching the next benchmark.
struct Corpus {
    std::vector<std::string> paths;
    int64_t bytes = 0;
};

const Corpus& parts()
{
    static const Corpus files = [] {
        Corpus found;
        for (const auto& path : cv5test::corpusDocuments("r14", {".catpart"})) {
            found.paths.push_back(path.string());
            found.bytes += static_cast<int64_t>(std::filesystem::file_size(path));
        }
        return found;
    }();
    return files;
}

bool skipWithoutCorpus(benchmark::State& state)
{
    if (!parts().paths.empty())
        return false;
    state.SkipWithError("no corpus of CATIA V5 parts at " CV5_CORPUS_DIR "/r14");
    return true;
}

void ReadPartFilesIntoMemory(benchmark::State& state)
{
    if (skipWithoutCorpus(state))
        return;
    // Kept across files and iterations: a vector's capacity does not shrink on resize, so
    // allocation stops once the largest file has been held.
    std::vector<char> bytes;
    for (auto _ : state) {
        for (const std::string& path : parts().paths) {
            std::ifstream in(path, std::ios::binary | std::ios::ate);
            bytes.resize(static_cast<size_t>(in.tellg()));
            in.seekg(0);
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * parts().bytes);
}

void IdentifyParts(benchmark::State& state)
{
    if (skipWithoutCorpus(state))
        return;
    for (auto _ : state) {
        for (const std::string& path : parts().paths) {
            // Drops what the previous file left, so no identification starts from another's
            // results.
            resetContainerState();
            int release = 0, extensionOk = 0;
            benchmark::DoNotOptimize(identifyCatiaFile(path.c_str(), &release, &extensionOk));
        }
    }
    resetContainerState();
    state.SetBytesProcessed(state.iterations() * parts().bytes);
}

void OpenPartPipeline(benchmark::State& state)
{
    if (skipWithoutCorpus(state))
        return;
    int64_t records = 0;
    for (auto _ : state) {
        // Counts one pass only; the value of the last iteration is reported.
        records = 0;
        for (const std::string& path : parts().paths) {
            resetContainerState();
            int release = 0, extensionOk = 0;
            identifyCatiaFile(path.c_str(), &release, &extensionOk);
            setDocumentPaths(path.c_str(), nullptr);
            // Takes no path: it opens what setDocumentPaths named. Zero means success, and a file
            // that fails adds no records though its time still counts.
            if (openCatiaFile() == 0)
                records += getCgmRecordCount();
            releaseGeometryTable();
        }
    }
    resetContainerState();
    state.SetBytesProcessed(state.iterations() * parts().bytes);
    state.counters["records"] = static_cast<double>(records);
    state.counters["corpus_MB"] = static_cast<double>(parts().bytes) / 1e6;
}

BENCHMARK(ReadPartFilesIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(IdentifyParts)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenPartPipeline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
