/*
 * Default hooks do nothing and report success, and the default creator makes none, so derived
 * classes override only what they need.
 */
#include "reader/entities/c5_export_entity.h"

CC5ExportEntity::~CC5ExportEntity() = default;

int CC5ExportEntity::beginExport()
{
    return 1;
}

int CC5ExportEntity::endExport()
{
    return 1;
}

CC5ExportEntityCreator::~CC5ExportEntityCreator() = default;

CC5ExportEntity* CC5ExportEntityCreator::create(int)
{
    return nullptr;
}
