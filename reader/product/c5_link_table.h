#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "reader/util/c5_object.h"
#include "reader/util/cut_string.h"

class CUtByteBuffer;

// One link record of a document's "_CATDocumentProperty" stream: the first
// describes the document itself, every later one a document it uses.
class CC5DocLink : public CC5Object {
public:
    int getFirstRecord() const { return firstRecord_; }
    void setFirstRecord(int first) { firstRecord_ = first; }
    const CUtString& getPath() const { return path_; }
    void setPath(const CUtString& path) { path_ = path; }
    // Where a stored path was looked for (linkLookupPlaces); empty for a path
    // taken as it stands.
    const std::vector<std::string>& getLookupPlaces() const { return lookupPlaces_; }
    void setLookupPlaces(std::vector<std::string> places) { lookupPlaces_ = std::move(places); }

private:
    int firstRecord_ = 1;
    CUtString path_;
    std::vector<std::string> lookupPlaces_;
};

// The documents a document names: its link records, each with the path of
// the linked document as found on this system, then the link ids the
// document's objects use, the i-th id naming the i-th linked document.
//
// The records carry no overall length: reading stops at the end of the bytes
// with the records read until then, and at any length or block end that
// leaves the bytes.
class CC5LinkTable : public CC5Object {
public:
    CC5LinkTable() = default;
    // Paths are resolved against the folder of the current product reader
    // (buffer of document kind 1) or of the document being converted.
    explicit CC5LinkTable(CUtByteBuffer& buffer);
    // Paths are resolved against the given folder.
    CC5LinkTable(CUtByteBuffer& buffer, const std::string& folder);

    // The path of the linked document; "" when the id names none.
    const char* getLinkDocumentName(int32_t id) const;
    // Where the linked document was looked for; empty when the id names none
    // or its path was taken as it stands.
    const std::vector<std::string>& getLinkLookupPlaces(int32_t id) const;
    int getLinkCount() const { return linkCount_; }
    int getIdCount() const { return static_cast<int>(ids_.size()); }
    int32_t getId(int i) const;  // -1 outside the list
    int getPathCount() const { return static_cast<int>(paths_.size()); }
    const char* getPath(int i) const;  // null outside the list
    void setOwnedByReader(int owned) { ownedByReader_ = owned; }
    int isOwnedByReader() const { return ownedByReader_; }

    // Reads the record at the cursor; false when the records have ended.
    bool readDocLink(CUtByteBuffer& buffer, CC5DocLink& link);
    // Reads the path block of the current record and resolves its path.
    void resolveDocLinkPath(CUtByteBuffer& buffer, CC5DocLink& link);

private:
    void read(CUtByteBuffer& buffer);
    bool readHeader(CUtByteBuffer& buffer);
    void readHead(CUtByteBuffer& buffer, int32_t& value);
    void readTail(CUtByteBuffer& buffer);
    void readIds(CUtByteBuffer& buffer);
    bool findNameRecord(CUtByteBuffer& buffer, int64_t& blockEnd);
    void readWindowsPath(CUtByteBuffer& buffer, CC5DocLink& link);
    void readStoredPath(CUtByteBuffer& buffer, CC5DocLink& link, const std::string& storageName,
                        const CUtString& lastText);

    std::string folder_;
    std::map<int32_t, std::string> pathById_;
    std::map<int32_t, std::vector<std::string>> lookupPlacesById_;
    std::vector<std::string> paths_;
    std::vector<std::vector<std::string>> lookupPlaces_;  // parallel to paths_
    int linkCount_ = 0;
    std::vector<int32_t> ids_;
    int ownedByReader_ = 1;
    bool stopped_ = false;  // a length or block end left the bytes
};
