#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Writer of "CATMFBRP" sections for tests: the header, the items and the
// naming records, in either byte order and in version 9 or 10 layout (fields
// of version 10 only are left out below it). Every count and length is
// written from the data unless a test overrides it.
namespace cv5test {

// A cell entry: its kind and, unless the layout drops it, its tag.
using MFBrpCell = std::pair<int16_t, int32_t>;

struct MFBrpItemFields {
    MFBrpItemFields(int32_t id, int32_t object, uint8_t show, std::vector<int32_t> records, std::vector<MFBrpCell> cellList)
        : itemId(id), objectId(object), showValue(show), recordIds(std::move(records)), cells(std::move(cellList))
    {
    }

    int32_t itemId = 0;
    int32_t objectId = 0;
    uint8_t showValue = 0;
    std::vector<int32_t> recordIds;
    std::vector<MFBrpCell> cells;  // a kind-0 entry is written without tag
    std::optional<int16_t> recordIdCount;
    std::optional<int16_t> cellCount;
};

struct MFBrpRecordFields {
    MFBrpRecordFields(int32_t id, int32_t keyItem, std::vector<int32_t> subRecords, uint8_t recordKind,
                    std::vector<uint8_t> codes, std::vector<uint8_t> second, uint8_t flagByte,
                    std::vector<int32_t> third, std::vector<MFBrpCell> cellList)
        : recordId(id), key(keyItem), subRecordIds(std::move(subRecords)), kind(recordKind),
          locationCodes(std::move(codes)), secondBytes(std::move(second)), flag(flagByte), thirdList(std::move(third)),
          cells(std::move(cellList))
    {
    }

    int32_t recordId = 0;
    int32_t key = 0;
    std::vector<int32_t> subRecordIds;
    uint8_t kind = 0;
    std::vector<uint8_t> locationCodes;
    std::vector<uint8_t> secondBytes;
    uint8_t flag = 0;
    std::vector<int32_t> thirdList;
    std::vector<MFBrpCell> cells;  // an entry of kind below 1 is written without tag
    std::optional<int16_t> subRecordCount;
    std::optional<int16_t> locationCodeCount;
    std::optional<int16_t> secondByteCount;
    std::optional<int16_t> thirdListCount;
    std::optional<int16_t> cellCount;
    std::optional<int32_t> length;  // bytes after the length field
    int32_t padding = 0;            // bytes written after the fields, inside the length
};

class MFBrpSectionWriter {
public:
    explicit MFBrpSectionWriter(int8_t version = 10, bool bigEndian = false);

    MFBrpSectionWriter& addItem(const MFBrpItemFields& item);
    MFBrpSectionWriter& addRecord(const MFBrpRecordFields& record);
    MFBrpSectionWriter& itemCount(int32_t count);
    MFBrpSectionWriter& recordCount(int32_t count);
    // Bytes written after the last record (real sections carry some).
    MFBrpSectionWriter& trailer(int32_t bytes);

    std::vector<uint8_t> build() const;

private:
    void int16(std::vector<uint8_t>& out, int16_t value) const;
    void int32(std::vector<uint8_t>& out, int32_t value) const;
    void writeItem(std::vector<uint8_t>& out, const MFBrpItemFields& item) const;
    void writeRecord(std::vector<uint8_t>& out, const MFBrpRecordFields& record) const;

    int8_t version_;
    bool bigEndian_;
    std::vector<MFBrpItemFields> items_;
    std::vector<MFBrpRecordFields> records_;
    std::optional<int32_t> itemCount_;
    std::optional<int32_t> recordCount_;
    int32_t trailer_ = 0;
};

}  // namespace cv5test
