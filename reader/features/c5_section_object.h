#pragma once

#include <cstdint>

#include "reader/util/c5_object.h"

class CC5FeatureContainer;
class CUtStreamString;

// Directory kinds of section objects that the container keeps apart.
enum CC5ObjectKind : int {
    kObjectFeature = 0,
    kObjectDataObject = 3,
    kObjectShortFeature = 8,
};

// An object of a document section: a feature or a data object. It is read in
// three steps (header, body, extension) and remembers where each step's bytes
// lie in the section.
class CC5SectionObject : public CC5Object {
public:
    explicit CC5SectionObject(CC5FeatureContainer* container, int32_t objectKind)
        : container_(container), objectKind_(objectKind)
    {
    }
    CC5SectionObject(const CC5SectionObject&) = delete;
    CC5SectionObject& operator=(const CC5SectionObject&) = delete;

    // The second and third steps, run by the container's passes in directory order.
    virtual void readBody() = 0;
    virtual void readExtension() = 0;

    CC5FeatureContainer* getContainer() const { return container_; }
    int32_t getKind() const { return objectKind_; }
    bool isDataObject() const { return objectKind_ == kObjectDataObject; }
    int32_t getId() const { return id_; }
    const char* getName() const;  // null when there is none
    const CUtStreamString* getNameObject() const { return name_; }

    void setHeaderOffset(int32_t offset) { headerOffset_ = offset; }
    void setHeaderLength(int32_t length) { headerLength_ = length; }
    void setBodyOffset(int32_t offset) { bodyOffset_ = offset; }
    void setBodyLength(int32_t length) { bodyLength_ = length; }
    void setExtensionOffset(int32_t offset) { extensionOffset_ = offset; }
    void setExtensionLength(int32_t length) { extensionLength_ = length; }
    int32_t getHeaderOffset() const { return headerOffset_; }
    int32_t getHeaderLength() const { return headerLength_; }
    int32_t getBodyOffset() const { return bodyOffset_; }
    int32_t getBodyLength() const { return bodyLength_; }
    int32_t getExtensionOffset() const { return extensionOffset_; }
    int32_t getExtensionLength() const { return extensionLength_; }

protected:
    CC5FeatureContainer* container_;
    int32_t objectKind_;
    int32_t id_ = 0;
    CUtStreamString* name_ = nullptr;  // interned
    int32_t headerOffset_ = 0;
    int32_t bodyOffset_ = 0;
    int32_t extensionOffset_ = 0;
    int32_t headerLength_ = 0;
    int32_t bodyLength_ = 0;
    int32_t extensionLength_ = 0;
};
