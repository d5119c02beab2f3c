/*
 * Common behaviour of an entity over one record: it owns its hook and its copy of the name, and
 * holds its parent without owning it. Colour, layer and name are looked up through the record's
 * persistent tag, which leads to the feature object.
 */
#include "reader/entities/c5_entity.h"

#include <cstdlib>
#include <cstring>

#include "reader/cgr/cgr_current_document.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/features/part_object_queries.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/storage/reader_state.h"

CC5Entity::CC5Entity() = default;

CC5Entity::CC5Entity(int32_t id, CC5Entity* parent) : id_(id), parent_(parent) {}

CC5Entity::~CC5Entity()
{
    delete exportEntity_;
    std::free(name_);
}

int CC5Entity::exportEntity()
{
    if (!exportEntity_)
        return 1;
    int result = exportEntity_->beginExport();
    int end = exportEntity_->endExport();
    // endExport has run even after a failed beginExport, but then the first result wins: begin 0
    // and end 1 give 0.
    return result == 1 ? end : result;
}

int CC5Entity::getColor(int rgb[3])
{
    int32_t tag = getTag();
    // A colour found in the CGR data takes precedence; the feature object's colour is asked for
    // only when there is none.
    if (findCgrElementColor(tag, rgb, kCgrColorEdgesAndOthers))
        return 1;
    int32_t object = getObjectIdOfCgmTag(tag);
    if (object < 1)
        return 0;
    return getObjectVisuColor(object, rgb) != -1 ? 1 : 0;
}

int CC5Entity::getLayer()
{
    int32_t object = getObjectIdOfCgmTag(getTag());
    if (object < 1)
        return -1;
    return getObjectLayer(object);
}

int CC5Entity::getShowState()
{
    return showState_;
}

int32_t CC5Entity::getTag() const
{
    return getCgmRecordTag(id_);
}

CC5Entity* CC5Entity::setParent(CC5Entity* parent)
{
    CC5Entity* previous = parent_;
    parent_ = parent;
    return previous;
}

void CC5Entity::setExportEntity(CC5ExportEntity* hook)
{
    // Setting the same hook again must stop here, or the delete below would destroy the hook being
    // kept.
    if (hook == exportEntity_)
        return;
    delete exportEntity_;
    exportEntity_ = hook;
}

void CC5Entity::setName(const char* name)
{
    if (!name)
        return;
    size_t length = std::strlen(name);
    // calloc's zero fill supplies the terminator that memcpy leaves out. The old name is freed
    // only after copying, so passing the entity's own name works, and a failed allocation keeps
    // the old one.
    char* copy = static_cast<char*>(std::calloc(length + 10, 1));
    if (!copy)
        return;
    std::memcpy(copy, name, length);
    std::free(name_);
    name_ = copy;
}

const char* CC5Entity::getName()
{
    if (name_)
        return name_;
    if (!isFeatureReadingEnabled())
        return "";
    CC5Entity* top = this;
    while (top->parent_)
        top = top->parent_;
    int32_t object = getObjectIdOfCgmTag(top->getTag());
    if (object < 1)
        return "";
    char* display = getFeatureDisplayName(object, getType() == kEntitySolidGroup);
    if (!display)
        return "";
    setName(display);
    delete[] display;
    return name_ ? name_ : "";
}

void CC5Entity::createExportEntity()
{
    CC5ExportEntityCreator* creator = getExportEntityCreator();
    if (!creator)
        return;
    // getType is virtual and, during construction, answers for the class whose constructor is
    // running, which is why the call belongs in the concrete class and not in this base.
    CC5ExportEntity* hook = creator->create(getType());
    if (!hook)
        return;
    setExportEntity(hook);
    hook->setEntity(this);
}
