/*
 * Opens a CATIA file and acts as the root entity for what was read from it. Reading resets the
 * shared reader state, identifies the file and then either loads a tessellated document or builds
 * the whole part, with its sections, names, groups and colours. The getters work mostly on that
 * shared state rather than on members, and the destructor releases it, so the entity stands for
 * the one document currently open. Failures met while reading are reported through the reader
 * error.
 */
#include "reader/entities/c5_part_entity.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_set.h"
#include "reader/cgr/cgr_color_container.h"
#include "reader/cgr/cgr_current_document.h"
#include "reader/cgr/cgr_document.h"
#include "reader/cgr/cgr_main_data.h"
#include "reader/entities/c5_axis_system_entity.h"
#include "reader/entities/c5_cgm_body.h"
#include "reader/entities/c5_entity_colors.h"
#include "reader/entities/c5_entity_groups.h"
#include "reader/entities/c5_layer_filter_entity.h"
#include "reader/entities/c5_naming_pass.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/entities/cgr_document_loading.h"
#include "reader/features/feature_sections.h"
#include "reader/features/layers_and_filters.h"
#include "reader/product/c5_product_properties.h"
#include "reader/storage/container_state.h"
#include "reader/storage/reader_state.h"

namespace {

// Counted without the terminating null: a path of 511 characters is accepted, one of 512 is not.
constexpr size_t kMaxPathLength = 511;

}  // namespace

CC5PartEntity* openPartDocument(const char* path, const char* secondPath)
{
    if (!path || std::strlen(path) > kMaxPathLength)
        return nullptr;
    struct stat info;
    // stat follows symbolic links, so a link to a regular file is accepted, while directories and
    // devices are refused.
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    // The file is opened only to learn whether it can be read; the entity gets the path, not this
    // handle.
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    std::fclose(file);
    // The pointer is not null even when reading fails inside the constructor, so the caller has to
    // look at the reader error as well. The caller owns the entity.
    return new CC5PartEntity(path, secondPath);
}

// Starts from the same blank shared state as a real read, but opens no file.
CC5PartEntity::CC5PartEntity()
{
    setReaderError(kReaderErrorNone);
    resetContainerState();
}

CC5PartEntity::CC5PartEntity(const char* path)
{
    readDocument(path, nullptr, false);
}

CC5PartEntity::CC5PartEntity(const char* path, const char* secondPath)
{
    // Only this constructor asks for guarded colour mapping; in the one-path form an exception
    // from the mapping goes on to the caller.
    readDocument(path, secondPath, true);
}

void CC5PartEntity::readDocument(const char* path, const char* secondPath, bool guardColorMapping)
{
    setReaderError(kReaderErrorNone);
    resetContainerState();
    int release = 0;
    int suffixCheck = 0;
    int kind = identifyCatiaFile(path, &release, &suffixCheck);
    // A tessellated file takes this short way: no managers, naming pass or solid groups are set up
    // for it.
    if (kind == kFileKindTessellated) {
        loadCgrDocument(path);
        return;
    }
    // A file of any other kind leaves an entity without content, and this method sets no error for
    // it.
    if (kind != kFileKindPart)
        return;
    // The naming pass gives up when there is no manager, so the manager has to exist before
    // linkMFBrpRecords is called.
    createMFBrpManager();
    createLayersAndFilters();
    setDocumentPaths(path, secondPath);
    if (openCatiaFile() == -1) {
        setReaderError(kReaderErrorContainerFile);
        return;
    }
    // The pass walks the groups of this part and its feature sections, so it can only follow a
    // successful open.
    if (isFeatureReadingEnabled())
        linkMFBrpRecords(this);
    createExportEntity();
    registerSolidGroups(this);
    collectResultBodies();
    CC5CgrDocument* colours = currentCgrDocument();
    if (!colours)
        return;
    if (!guardColorMapping) {
        mapEntityColors(*colours, *this);
        return;
    }
    // Whatever goes wrong while pairing colours, the part stays usable
    // without them.
    try {
        mapEntityColors(*colours, *this);
    } catch (...) {
        setReaderError(kReaderErrorTessellated);
    }
}

CC5PartEntity::~CC5PartEntity()
{
    releaseGeometryTable();
    // An annotation set handed out over these sections may outlive them.
    for (const CC5FeatureContainer* section :
         {getPartContainer(), getProductContainer(), getDrawingContainer(), getTtrsContainer()})
        forgetAnnotationSection(section);
    // The sections go only after the loop above, which still needs their pointers to tell the
    // annotation side which ones to forget.
    releaseFeatureContainers();
    deleteMFBrpManager();
    deleteLayersAndFilters();
    releaseMainDataLists();
    if (currentCgrDocument())
        releaseDocument();
}

int CC5PartEntity::getCgrDocument(CC5CgrDocument*& document)
{
    return getCurrentCgrDocument(document);
}

int CC5PartEntity::getGroupCount()
{
    return getCgmGroupCount();
}

CC5EntityGroup* CC5PartEntity::getGroup(int index)
{
    int32_t record = getCgmGroupRecord(index);
    if (record == kNullId)
        return nullptr;
    // Each call makes a new entity for the caller to delete. A record of a class not listed here
    // gives null although its index is in range, so a loop up to getGroupCount has to expect
    // nulls.
    switch (classifyCgmGroup(record)) {
    case kEntityPointGroup:
        return new CC5PointGroup(record, nullptr);
    case kEntityCurveGroup:
        return new CC5CurveGroup(record, nullptr);
    case kEntitySurfaceGroup:
        return new CC5SurfaceGroup(record, nullptr);
    case kEntitySolidGroup:
        return new CC5SolidGroup(record, nullptr);
    default:
        return nullptr;
    }
}

int CC5PartEntity::getBodyObjectCount()
{
    return getCgmBodyCount();
}

CC5CgmBody* CC5PartEntity::getBodyObject(int index)
{
    int32_t record = getCgmBodyRecord(index);
    if (record == kNullId)
        return nullptr;
    return new CC5CgmBody(record, nullptr);
}

int CC5PartEntity::getAxisSystemCount()
{
    return getCgmAxisSystemCount();
}

CC5AxisSystemEntity* CC5PartEntity::getAxisSystem(int index)
{
    int32_t record = getCgmAxisSystemRecord(index);
    if (record == kNullId)
        return nullptr;
    CC5AxisSystemEntity* axis = new CC5AxisSystemEntity(record, nullptr);
    // The name comes from the feature behind the axis system: the record's first reference tag
    // leads to an object id, and an id below 1 leaves the entity without a name set here.
    int32_t object = getObjectIdOfCgmTag(getCgmRecordFirstRefTag(record));
    if (object >= 1) {
        char* name = getFeatureDisplayName(object, false);
        axis->setName(name);
        // The name is an array that this method has to free itself, hence delete[] and not delete.
        delete[] name;
    }
    return axis;
}

CC5EntityGroup** CC5PartEntity::getGroups()
{
    int count = getGroupCount();
    // Without groups the result is still an array, holding a single null, so the caller can always
    // free it in the same way. The trailing parentheses set the slots to null before they are
    // filled.
    CC5EntityGroup** groups = new CC5EntityGroup*[count > 0 ? count : 1]();
    for (int i = 0; i < count; ++i)
        groups[i] = getGroup(i);
    return groups;
}

CC5AxisSystemEntity** CC5PartEntity::getAxisSystems()
{
    int count = getAxisSystemCount();
    // Unlike getGroups, this answers an empty part with null instead of an array. Slots of a
    // returned array can still be null when a record is missing.
    if (count <= 0)
        return nullptr;
    CC5AxisSystemEntity** axes = new CC5AxisSystemEntity*[count]();
    for (int i = 0; i < count; ++i)
        axes[i] = getAxisSystem(i);
    return axes;
}

const char* CC5PartEntity::getReleaseName()
{
    return releaseName();
}

const char* CC5PartEntity::getPlatformName()
{
    return platformName();
}

bool CC5PartEntity::hasSecondPath()
{
    return !getSecondDocumentPath().empty();
}

CC5LayerFilterEntity* CC5PartEntity::getLayerFilterEntity()
{
    CC5LayersAndFilters* layers = getLayersAndFilters();
    return layers ? layers->createEntity() : nullptr;
}

std::unique_ptr<CC5AnnotationSet> CC5PartEntity::getAnnotationSet()
{
    // The drawing section is required, but the TTRS section is passed on as it is and may be null.
    if (getReaderError() != kReaderErrorNone || !getDrawingContainer())
        return nullptr;
    return std::make_unique<CC5AnnotationSet>(getDrawingContainer(), getTtrsContainer());
}

std::unique_ptr<CC5ProductProperties> CC5PartEntity::getProductProperties()
{
    if (getReaderError() != kReaderErrorNone)
        return nullptr;
    // The product section comes first, and the part section is used when there is none.
    CC5FeatureContainer* container = getProductContainer() ? getProductContainer() : getPartContainer();
    return std::make_unique<CC5ProductProperties>(container, 0);
}
