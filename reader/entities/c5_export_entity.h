#pragma once

class CC5Entity;

// The hook through which the reading library hands an entity to the translator.
class CC5ExportEntity {
public:
    virtual ~CC5ExportEntity();
    virtual int beginExport();
    virtual int endExport();
    CC5Entity* getEntity() const;
    void setEntity(CC5Entity* entity);

private:
    CC5Entity* entity_ = nullptr;  // not owned
};

// Makes the hook for an entity type code; null means none.
class CC5ExportEntityCreator {
public:
    virtual ~CC5ExportEntityCreator();
    virtual CC5ExportEntity* create(int typeCode);
};
