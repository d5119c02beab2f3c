#include "reader/storage/container_pipeline.h"

#include <algorithm>
#include <string>
#include <vector>

#include "reader/cgm/cgm_record_decoding.h"
#include "reader/cgm/cgm_record_links.h"
#include "reader/storage/container_dispatch.h"
#include "reader/storage/container_file.h"
#include "reader/storage/container_state.h"
#include "reader/storage/container_table.h"
#include "reader/storage/document_file.h"
#include "reader/storage/reader_state.h"
#include "reader/storage/section_readers.h"

namespace {

constexpr const char* kGeometryContainer = "CGMGeom";
constexpr const char* kColourContainer = "CATCGRCont";
// The release index whose colour records may be all zero bytes.
constexpr int kEmptyColourReleaseIndex = 12;

int streamSizeOf(const CC5ContainerRecord& container)
{
    const CC5DirectoryEntry* entry = getDirectoryEntry(container.dataStream);
    return entry ? entry->streamSize : 0;
}

// The container's bytes: its inline bytes, or its data stream read from the
// document file (null when it cannot be opened). False when it has none or they
// cannot be read.
bool containerBytes(const CC5ContainerRecord& container, const CC5DocumentFile* file, std::vector<uint8_t>& bytes)
{
    if (container.dataStream == kNullId) {
        if (container.inlineSize < 1)
            return false;
        bytes = container.inlineData.copy();
        return true;
    }
    if (streamSizeOf(container) < 1 || !file)
        return false;
    return readFileStreamData(*file, container.dataStream, bytes) > 0;
}

void dispatchBytes(const CC5ContainerRecord& container, const std::vector<uint8_t>& bytes)
{
    dispatchContainer(container.name().c_str(), bytes.data(), static_cast<int32_t>(bytes.size()));
}

bool allZero(const std::vector<uint8_t>& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// A release-12 part whose colour records are all zero takes its colours from
// the features: they are then read although feature reading is off.
bool examinesColourContainer(const CC5ContainerRecord& container)
{
    return container.name() == kColourContainer && containerState().releaseIndex == kEmptyColourReleaseIndex &&
           isCgrReadingEnabled() && !isFeatureReadingEnabled();
}

std::string nameFromSecondCharacter(const std::string& name)
{
    return name.empty() ? std::string() : name.substr(1);
}

}  // namespace

int readAllContainers()
{
    const auto& containers = containerState().containers;
    // The file the directory was read from; opened again only when it is not kept.
    const CC5DocumentFile* file = documentFile();

    bool switchedFeaturesOn = false;
    // Each container's bytes are its own, freed once its section is read: the
    // geometric stream, often the largest, is not held while the others are read.
    for (const CC5ContainerRecord& container : containers) {
        const bool examined = examinesColourContainer(container);
        if (!examined && container.name() != kGeometryContainer)
            continue;
        std::vector<uint8_t> bytes;
        if (!containerBytes(container, file, bytes))
            continue;
        if (!examined) {
            dispatchBytes(container, bytes);
        } else if (allZero(bytes)) {
            enableFeatureReading();
            switchedFeaturesOn = true;
        }
    }
    for (const CC5ContainerRecord& container : containers) {
        if (container.name() == kGeometryContainer)
            continue;
        std::vector<uint8_t> bytes;
        if (containerBytes(container, file, bytes))
            dispatchBytes(container, bytes);
    }
    if (switchedFeaturesOn)
        disableFeatureReading();
    return file ? 0 : -1;
}

int readDocumentProperties()
{
    const CC5SectionReader reader = documentPropertyReader();
    if (!isAnnotationReadingEnabled())
        return 0;
    const CC5DocumentFile* file = documentFile();
    if (!file)
        return -1;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < getDirectoryCount(); ++i) {
        if (nameFromSecondCharacter(getDirectoryEntry(i)->name) != "CATDocumentProperty")
            continue;
        const int size = readFileStreamData(*file, i, bytes);
        if (reader && size > 0)
            reader(bytes.data(), size);
    }
    return 0;
}

int openCatiaFile()
{
    clearHandedOverContainers();
    if (readFileDirectory() < 0)
        return -1;
    findSpecialStreams();
    if (readContainerTables() == kNullId)
        return -1;
    buildContainerTable();
    matchContainerStreams();
    const bool read = readAllContainers() == 0 && readDocumentProperties() == 0;
    // Every stream the part uses has been read: its file's bytes, as many as
    // the file is long, go now instead of staying for the whole conversion.
    releaseDocumentFile();
    if (!read)
        return -1;
    linkObjectReferences();
    decodeGeometryRecords();
    return 0;
}
