// Reads the directory, the container table and every logical stream of each
// corpus document, beside merely reading the same files into memory. Both report
// bytes per second over the files' total size; the goal is the container read
// within twice the plain read's time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reader/storage/logical_streams.h"
#include "tests/support/corpus_documents.h"

namespace {

namespace fs = std::filesystem;

// Goes through one list of files in two ways and times both. The list and its total size are
// gathered on first use and then shared, so the two rates divide the same bytes by different
// times. Each benchmark first asks whether the list is empty and gives up with an error if so. The
// container calls take no handle: one container is open at a time, its streams are counted and
// read only after a successful open, and it is closed before the next file.
struct Corpus {
    std::vector<std::string> paths;
    int64_t bytes = 0;
};

const Corpus& corpus()
{
    static const Corpus files = [] {
        Corpus found;
        for (const char* folder : {"r14", "newer"}) {
            for (const fs::path& path : cv5test::corpusDocuments(folder, {".catpart", ".catproduct"})) {
                found.paths.push_back(path.string());
                found.bytes += static_cast<int64_t>(fs::file_size(path));
            }
        }
        // Fixes the visiting order whatever order the folders were listed in.
        std::sort(found.paths.begin(), found.paths.end());
        return found;
    }();
    return files;
}

bool skipWithoutCorpus(benchmark::State& state)
{
    if (!corpus().paths.empty())
        return false;
    state.SkipWithError("no corpus of CATIA V5 documents at " CV5_CORPUS_DIR);
    return true;
}

void ReadFilesIntoMemory(benchmark::State& state)
{
    if (skipWithoutCorpus(state))
        return;
    std::vector<char> bytes;
    for (auto _ : state) {
        for (const std::string& path : corpus().paths) {
            // Opened at its end, so tellg gives the file's size; without the seek back to 0 the
            // read would find nothing.
            std::ifstream in(path, std::ios::binary | std::ios::ate);
            bytes.resize(static_cast<size_t>(in.tellg()));
            in.seekg(0);
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * corpus().bytes);
}

void ReadContainerStreams(benchmark::State& state)
{
    if (skipWithoutCorpus(state))
        return;
    std::vector<uint8_t> bytes;
    std::string name;
    int64_t streamBytes = 0;
    for (auto _ : state) {
        // Starts again in each iteration, so the counter shows one pass over the files and not the
        // sum of them.
        streamBytes = 0;
        for (const std::string& path : corpus().paths) {
            if (openContainerStreams(path.c_str()) == 0) {
                for (int i = 0; i < getStreamCount(); ++i)
                    streamBytes += readNamedStream(i, name, bytes);
            }
            closeContainerStreams();
        }
    }
    state.SetBytesProcessed(state.iterations() * corpus().bytes);
    state.counters["stream_MB"] = static_cast<double>(streamBytes) / 1e6;
}

BENCHMARK(ReadFilesIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadContainerStreams)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
