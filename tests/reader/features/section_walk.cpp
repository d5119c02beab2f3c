/*
 * Reads a tagged section from its header to the closing end marker and tallies what it passes.
 * Walker::run makes three passes over one shared stream cursor: the directory creates the objects,
 * then bodies and extensions are read in the same object order, so a value misread in one place
 * shifts everything after it. The types and attributes gathered in the directory decide how later
 * bytes are parsed. A CC5CgrException from any pass ends the walk, and walkSection turns it into
 * the error text and offset of the report.
 */
#include "tests/reader/features/section_walk.h"

#include <map>
#include <memory>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_value_record.h"
#include "reader/features/c5_visu_value.h"
#include "reader/features/feature_catalogs.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/stream_string.h"
#include "reader/util/tag_stream.h"

namespace cv5test {

namespace {

// What the directory pass leaves for the later ones. shortForm and location select the body and
// extension layout. byNameId borrows pointers owned by attributes, which stay valid as the vector
// grows because each attribute has its own heap allocation.
struct WalkObject {
    int kind = 0;
    bool shortForm = false;
    bool location = false;  // a B-rep location data object
    bool endSeen = false;
    bool typed = false;
    CC5TypeDefinition type;
    std::vector<std::unique_ptr<CC5Attribute>> attributes;
    std::map<int32_t, CC5Attribute*> byNameId;
};

// Binds the process-wide stream to the caller's bytes and writes straight into the caller's
// report, so both must outlive the walker and only one walker can be at work at a time.
class Walker {
public:
    Walker(const std::vector<uint8_t>& bytes, SectionWalk& report) : s_(tagStream()), report_(report)
    {
        s_.attach(bytes.data(), &container_, static_cast<int32_t>(bytes.size()));
        s_.setContainerKind(kPartSection);
        report_.size = s_.getSize();
    }

    void run()
    {
        report_.version = s_.getVersion();
        report_.bigEndian = !s_.isNative();
        readDirectory();
        readBodies();
        readExtensions();
        // The section closes with one end marker, its last byte.
        report_.reachedEnd = s_.remaining() == 1 && s_.peekByte() == kMarkerEnd;
        if (report_.reachedEnd)
            s_.readByte();
        report_.endOffset = s_.tell();
    }

private:
    int32_t value() { return s_.readTaggedValue(); }
    int32_t value(bool& present) { return s_.readTaggedValue(present); }

    void readDirectory()
    {
        s_.seek(4);
        bool present;
        const int32_t headerVersion = value();
        value();
        if (headerVersion == 24 || headerVersion == 25) {
            s_.readObjectReference();
            s_.readObjectReference();
            if (s_.readByte() != 0xFE) {
                value();
                s_.readValueOrSkipBlock(present);
                s_.readValueOrSkipBlock(present);
                s_.readByte();
            }
        }
        // A marker in place of the count means that the count is the next value. A count of 1 is
        // not taken as the number of objects: it announces k pairs of values to pass over, six
        // values for k = 3, and then the count proper, read by the same rule.
        int32_t count = value(present);
        if (!present)
            count = value();
        if (count == 1) {
            const int32_t k = value();
            // Widened to 64 bits so that doubling a large k cannot overflow; a negative k passes
            // over nothing.
            for (int64_t i = 0; i < 2 * int64_t(k); ++i)
                s_.readValueOrSkipBlock(present);
            count = value(present);
            if (!present)
                count = value();
        }
        report_.objectCount = count;
        for (int32_t i = 0; i < count; ++i) {
            // Byte 222 closes the directory before the announced count is reached, so
            // directoryObjects can end up below objectCount.
            const uint8_t kind = s_.readByte();
            if (kind == 222)
                return;
            auto object = std::make_unique<WalkObject>();
            object->kind = kind;
            if (kind == 0 || kind == 2 || kind == 7)
                readFullHeader(*object);
            else if (kind == 8)
                readShortHeader(), object->shortForm = true;
            else if (kind == 3)
                readDataObjectHeader(*object);
            else
                throw CC5CgrException("unknown directory kind");
            objects_.push_back(std::move(object));
            ++report_.directoryObjects;
        }
    }

    void readFullHeader(WalkObject& object)
    {
        bool present;
        s_.readObjectReference();
        value();
        value(present);
        if (s_.getVersion() > 141)
            value(present);
        // Here present tells of the last value read, which is the extra one in versions above 141.
        // If that was a marker, fourth keeps 254 and the 0xF6 byte alone decides whether 16 bytes
        // are skipped.
        int32_t fourth = 254;
        if (present)
            fourth = value();
        if (s_.readByte() == 0xF6 && fourth == 254)
            s_.skip(16);
        s_.readByte();
        // A 255 marker is followed by one byte and the real instance. After that another value
        // follows, unless the instance is itself the marker 234.
        int32_t instance = value(present);
        if (!present && instance == 255) {
            s_.readByte();
            instance = value(present);
        }
        if (present || instance != 234)
            value();
        s_.readRawInt32();
        const int32_t listed = value();
        s_.require(listed);
        for (int32_t i = 0; i < listed; ++i)
            s_.readObjectReference();
        // The slot tells how the object gets its type. A plain number means untyped, marker 229
        // introduces a definition written in place, and marker 253 refers back to an earlier one.
        // Any other marker also leaves the object untyped.
        const int32_t slot = value(present);
        if (present)
            return readAttributesAndValue(object);  // untyped
        if (slot == 229) {
            readTypeDefinition(object.type);
            value();
            object.typed = true;
            // The pointer stays good after the object is moved into objects_, since moving a
            // unique_ptr does not move what it points to.
            types_.push_back(&object);
            ++report_.typeDefinitions;
            report_.catalogsSeen.push_back(object.type.catalogIndex);
            if (object.type.catalogIndex != kUnknownCatalog)
                ++report_.recognisedCatalogs;
        } else if (slot == 253) {
            // References count from 1 in order of definition, so k = 1 copies the type of the
            // first object that had one. A number out of range leaves the object untyped, and
            // references do not add to typeDefinitions.
            const int32_t k = value();
            if (k >= 1 && k <= static_cast<int32_t>(types_.size())) {
                object.typed = true;
                object.type = types_[size_t(k - 1)]->type;
            }
        }
        readAttributesAndValue(object);
    }

    void readAttributesAndValue(WalkObject& object)
    {
        // Constructing the attribute is what reads it and moves the cursor, so the loop gets on to
        // the closing 0xFE. If a name id comes twice, byNameId keeps the later attribute while
        // both stay owned by the object.
        while (s_.peekByte() != 0xFE) {
            auto attribute = std::make_unique<CC5Attribute>();
            object.byNameId[attribute->getNameId()] = attribute.get();
            object.attributes.push_back(std::move(attribute));
            ++report_.attributes;
        }
        s_.readByte();
        uint8_t next = s_.peekByte();
        if (next == 0xFE)
            s_.readByte();
        // A value record follows unless the next byte already starts a new directory entry (0, 2,
        // 3, 7, 8) or closes the directory (222). Declaring the record reads it. After a second
        // 0xFE, next still holds 0xFE, so a record is read there as well.
        if (next != 222 && next != 0 && next != 2 && next != 3 && next != 7 && next != 8)
            CC5ValueRecord record;
    }

    void readShortHeader()
    {
        bool present;
        s_.readObjectReference();
        s_.readObjectReference();
        value();
        value();
        s_.readByte();
        s_.readRawInt32();
        value();
        const uint8_t b = s_.readByte();
        bool nonPositive = false;
        if (b == 229) {
            const int32_t n = s_.readInt32();
            s_.require(n);
            s_.skip(n);
            const int32_t v = value(present);
            // A value of zero or less after the block means that the reference and number further
            // down are absent.
            nonPositive = v <= 0;
        } else if (b == 230) {
            s_.readByte();
        } else if (b == 253) {
            value();
        }
        // 0xFE ends the header here. Any other byte belongs to the next item, so the cursor steps
        // back over it.
        if (s_.readByte() == 0xFE)
            return;
        s_.skip(-1);
        if (!nonPositive) {
            s_.readObjectReference();
            value();
        }
        value();
        s_.readByte();
    }

    static bool isLocationName(const char* name)
    {
        const std::string text = name ? name : "";
        return text == "CATEarlySpecBrpLocation" || text == "data" || text == "BrpLocation";
    }

    void readDataObjectHeader(WalkObject& object)
    {
        ++report_.dataObjects;
        // Both references are read before either is tested, because both take up bytes in the
        // stream. The second name stands in when the first is null.
        const CUtStreamString* name = s_.readObjectReference();
        const CUtStreamString* typeName = s_.readObjectReference();
        if (!name)
            name = typeName;
        if (!isLocationName(name ? name->getText() : nullptr))
            throw CC5CgrException("annotation object");
        object.location = true;
        s_.readByte();
        s_.readRawInt32();
        value();
        value();
        const int32_t entries = value();
        s_.require(entries);
        // Kept across entries: one that meets neither condition below uses the count left by an
        // earlier entry. The 3072 test comes last and wins, so a = 3072 with b = 8000 gives 3, not
        // 4.
        int trailing = 0;
        for (int32_t i = 0; i < entries; ++i) {
            s_.readObjectReference();
            if (s_.peekByte() == 0xFE) {
                s_.readByte();
                object.endSeen = true;
            } else {
                s_.readObjectReference();
                const int32_t k = value();
                s_.require(k);
                for (int32_t j = 0; j < k; ++j)
                    value();
            }
            const int32_t a = value();
            value();
            if (a == 0)
                break;
            const int32_t b = value();
            if (a >= 7168 || b >= 7168)
                trailing = 4;
            if (a == 3072)
                trailing = 3;
            // endSeen also stays set for the entries that follow. Such entries have no groups but
            // one more closing value: with trailing at 3, four values are read here, against three
            // after the groups below.
            if (object.endSeen) {
                for (int j = 0; j <= trailing; ++j)
                    value();
                continue;
            }
            s_.require(b);
            for (int32_t j = 0; j < b; ++j) {
                value();
                const int32_t c = value();
                s_.require(c);
                for (int32_t m = 0; m < c; ++m)
                    value();
            }
            for (int j = 0; j < trailing; ++j)
                value();
        }
    }

    void readDataObjectBody(WalkObject& object)
    {
        bool present;
        if (object.endSeen) {
            value(present);
            if (present) {
                value();
                return;
            }
            // Looks ahead by two values. If the second is the marker 255 both are used up;
            // otherwise the cursor goes back and only the first is taken.
            const int32_t start = s_.tell();
            value();
            bool secondPresent;
            if (value(secondPresent) == 255 && !secondPresent)
                return;
            s_.seek(start);
            value();
            return;
        }
        value();
        value();
        if (value() != 1)
            value();
        value();
        if (value(present) == 229 && !present) {
            const int32_t length = s_.readInt32();
            s_.require(length);
            s_.skip(length);
        }
        value();
        const int32_t children = value();
        s_.require(children);
        for (int32_t i = 0; i < children; ++i)
            value();
    }

    // How many numbers open a body, by the low four bits of its flag byte. Kinds 9 and 11 have
    // none, so readBody then keeps both of its ended flags false.
    static int leadingNumbers(int flagsKind)
    {
        static const int counts[16] = {1, 2, 2, 3, 2, 3, 3, 4, 1, 0, 1, 0, 2, 3, 3, 4};
        return counts[flagsKind & 15];
    }

    // Returns null both for a null reference and for a name the object has no attribute for.
    // Either one ends the attribute loop in readBody, with the reference already read.
    CC5Attribute* findAttributeByNameRef(WalkObject& object)
    {
        bool present;
        int32_t id = -1;
        if (!s_.readObjectReference(present, id))
            return nullptr;
        const auto found = object.byNameId.find(id);
        return found == object.byNameId.end() ? nullptr : found->second;
    }

    void readBodies()
    {
        if (objects_.empty())
            return;
        // 222 is 0xDE. If the directory ran to its full count that byte is still ahead and one
        // more is read after it; if readDirectory stopped on it, it is already gone. Both ways
        // lead to the same position.
        if (s_.readByte() == 0xDE)
            s_.readByte();
        s_.skip(2);
        s_.readObjectReference();
        value();
        value();
        value();
        // Starts at 1 because the fixed reads above take the place of the first object's body.
        // readExtensions does start at 0.
        for (size_t i = 1; i < objects_.size(); ++i)
            readBody(*objects_[i]);
    }

    void readBody(WalkObject& object)
    {
        if (object.shortForm) {
            s_.readByte();
            return;
        }
        if (object.location) {
            readDataObjectBody(object);
            return;
        }
        const int flagsKind = s_.readByte() & 15;
        bool present;
        bool firstEnded = false, lastEnded = false;
        for (int j = 0; j < leadingNumbers(flagsKind); ++j) {
            int32_t kind = 0;
            const int32_t v = s_.skipToNumber(present, kind);
            lastEnded = !present && v == 254;
            if (j == 0)
                firstEnded = lastEnded;
            // In versions above 143, kind 13 carries a reference and a value between its first and
            // second numbers, so they must be read inside the loop.
            if (flagsKind == 13 && j == 0 && s_.getVersion() > 143) {
                s_.readObjectReference();
                value();
            }
        }
        if (!object.typed) {
            if (firstEnded) {
                if (s_.readObjectReference())
                    value();
                value();
            } else if (!lastEnded) {
                value();
            }
        }
        if (object.typed && object.type.catalogIndex == kCatalogProductModel &&
            object.type.typeIndex == kTypeContextRepository)
            throw CC5CgrException("product context repository");
        // Each name reference picks the directory attribute that reads its own block list, so the
        // attributes may come in another order than in the directory.
        while (CC5Attribute* attribute = findAttributeByNameRef(object))
            attribute->readBlockList();
        value();
    }

    void readExtensions()
    {
        for (size_t i = 0; i < objects_.size(); ++i)
            readExtension(*objects_[i]);
    }

    void readExtension(WalkObject& object)
    {
        if (object.shortForm || object.location) {
            // 0x81 means that this object has no extension; any other byte is put back and read as
            // the start of the count.
            if (s_.readByte() == 0x81)
                return;
            s_.skip(-1);
        }
        bool present;
        // Zeros ahead of the count are passed over, so n ends as a nonzero number or a marker.
        int32_t n = 0;
        do
            n = value(present);
        while (present && n == 0);
        // For a location object the marker 254 is put back and taken as a count of zero.
        if (!present && n == 254 && object.location) {
            s_.skip(-1);
            n = 0;
            present = true;
        }
        if (!present && n == 254 && s_.atEnd())
            return;
        const int version = s_.getVersion();
        // Version 146 stops the walk for objects that are not locations, 153 only for locations,
        // and 150 for neither.
        const bool namePrefix = object.location ? version >= 147 && version != 150
                                                : version >= 146 && version != 150 && version != 153 && version != 154;
        if (namePrefix)
            throw CC5CgrException("name-only visual values");
        if (!present)
            throw CC5CgrException("visual value count is a marker");
        s_.require(n);
        for (int32_t k = 0; k < n; ++k) {
            CC5VisuValue visu;
            visu.read();
            ++report_.visuValues;
        }
    }

    CUtTagStream& s_;
    SectionWalk& report_;
    // Declared ahead of objects_, so it is destroyed after the attributes that were read through
    // it.
    CC5FeatureContainer container_;
    std::vector<std::unique_ptr<WalkObject>> objects_;
    std::vector<WalkObject*> types_;
};

}  // namespace

SectionWalk walkSection(const std::vector<uint8_t>& bytes)
{
    SectionWalk report;
    {
        Walker walker(bytes, report);
        try {
            walker.run();
        } catch (const CC5CgrException& e) {
            // The counters keep what was tallied before the error, and reachedEnd stays false
            // because run sets it only after the last pass.
            report.error = e.getMessage();
            report.endOffset = tagStream().tell();
        }
    }
    // The bytes and the container that owned the names go away with the walk.
    tagStream().attach(nullptr, nullptr, 0);
    return report;
}

}  // namespace cv5test
