// Writes the seed sets of the fuzzers from the test fixture writers:
//   seed_writer FOLDER  ->  FOLDER/fuzz_container_file/*.CATPart
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/container_file_writer.h"

using namespace cv5test;

namespace {

ContainerFileWriter soundDocument(bool bigEndian)
{
    ContainerDocumentWriter document;
    document.bigEndian = bigEndian;
    document.addContainer("CATPrtCont", 0xe65, patternBytes(300, 1));
    document.addContainer("CGMGeom", 0xe67, patternBytes(64, 2), ContainerPlacement::Inline);
    document.addContainer("CATStdCont", 0xe70, patternBytes(40, 3), ContainerPlacement::Both);
    document.addContainer("AppliCont", 0xe5d, {}, ContainerPlacement::Nowhere);
    ContainerFileWriter file;
    file.addStream("CATIA1", patternBytes(20));
    document.addTo(file);
    file.addStream(std::u16string(u"\u0005CATPreview"), patternBytes(12));
    return file;
}

std::vector<std::pair<std::string, ContainerFileWriter>> containerFileSeeds()
{
    std::vector<std::pair<std::string, ContainerFileWriter>> seeds;
    seeds.emplace_back("little_endian", soundDocument(false));
    seeds.emplace_back("big_endian", soundDocument(true));

    ContainerFileWriter extents;
    auto& split = extents.addStream("Cont_0_6d0_59772cd5_e67", patternBytes(100));
    split.extentLengths = {30, 30, 40};
    split.reversed = true;
    auto& cut = extents.addStream(std::u16string(u"Pi\u00E8ce\u4E2D"), patternBytes(16));
    cut.extentLengths = {8, 8};
    cut.sizeOverride = 10;
    seeds.emplace_back("extents", extents);

    ContainerFileWriter scene;
    scene.addStream("SceneGraph", patternBytes(16));
    seeds.emplace_back("scene_graph", scene);

    seeds.emplace_back("empty_directory", ContainerFileWriter());

    ContainerFileWriter truncated = soundDocument(false);
    truncated.truncateTo = truncated.build().size() - 40;
    seeds.emplace_back("truncated", truncated);

    ContainerDocumentWriter loop;
    loop.addContainer("CATPrtCont", 0xe65, patternBytes(16));
    loop.addEntry({}).lengthOverride = 0;
    ContainerFileWriter loopFile;
    loop.addTo(loopFile);
    seeds.emplace_back("indexe_length_zero", loopFile);
    return seeds;
}

void writeSeeds(const std::string& folder, const std::vector<std::pair<std::string, ContainerFileWriter>>& seeds)
{
    ::mkdir(folder.c_str(), 0755);
    for (const auto& [name, writer] : seeds)
        writer.writeTo(folder + "/" + name + ".CATPart");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_writer FOLDER\n");
        return 2;
    }
    const std::string root = argv[1];
    ::mkdir(root.c_str(), 0755);
    writeSeeds(root + "/fuzz_container_file", containerFileSeeds());
    return 0;
}
