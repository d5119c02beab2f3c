#pragma once

#include <cstdint>

#include "reader/util/c5_object.h"
#include "reader/util/null_id.h"

class CC5ExportEntity;

// Base of the reader entities: one record of the geometric record table, the
// entity that created it, its export hook, its show state and its name.
class CC5Entity : public CC5Object {
public:
    CC5Entity();
    CC5Entity(int32_t id, CC5Entity* parent);
    ~CC5Entity() override;

    virtual int getType() const = 0;
    virtual int exportEntity();
    // Fills red, green, blue (0..255); the caller's preset or the default colour
    // stays when the answer is false.
    virtual bool getColor(int rgb[3]);
    virtual int getLayer();
    virtual int getShowState();  // 0 means hidden

    int32_t getId() const;   // record index, kNullId when none
    int32_t getTag() const;  // persistent tag of the record
    CC5Entity* getParent() const;

protected:
    int32_t id_ = kNullId;
    CC5Entity* parent_ = nullptr;
    CC5ExportEntity* exportEntity_ = nullptr;  // owned
    int32_t showState_ = -1;
    char* name_ = nullptr;
};
