#pragma once

class CC5Entity;

// The hook through which the reading library hands an entity to the translator.
// The walk calls beginExport, exports the children only when it returned 1, and
// calls endExport in every case.
class CC5ExportEntity {
public:
    CC5ExportEntity() = default;
    CC5ExportEntity(const CC5ExportEntity&) = delete;
    CC5ExportEntity& operator=(const CC5ExportEntity&) = delete;
    virtual ~CC5ExportEntity();
    virtual int beginExport();
    virtual int endExport();
    CC5Entity* getEntity() const { return entity_; }
    void setEntity(CC5Entity* entity) { entity_ = entity; }

private:
    CC5Entity* entity_ = nullptr;  // not owned
};

// Makes the hook for an entity type code; null means none. One creator at a
// time is installed (setExportEntityCreator).
class CC5ExportEntityCreator {
public:
    CC5ExportEntityCreator() = default;
    CC5ExportEntityCreator(const CC5ExportEntityCreator&) = delete;
    CC5ExportEntityCreator& operator=(const CC5ExportEntityCreator&) = delete;
    virtual ~CC5ExportEntityCreator();
    virtual CC5ExportEntity* create(int typeCode);
};
