/*
 * Walks the stream in rounds: each round peeks at the byte at the current position, chooses a
 * record form from it and either collects tags or steps over the record. Tags are gathered until
 * their number reaches target, the running total of the face run lengths; then the groups between
 * two runs are skipped and the total grows by the next run. Release 16 also needs the part bodies
 * read beforehand, since their edge and face counts tell how many records a round holds.
 */
#include "reader/cgr/cgr_document.h"

#include <algorithm>
#include <tuple>

// "SurfacicReps" lists the tag of every face record of the part's colour
// runs, in the order of the runs, between body records and header records.
// With release 16 a round may read nothing and still go on: a part body
// without edges or faces owns no bytes, and the round moves on to the next
// body. A round after which nothing changed (position, the two part bodies,
// the target) would be read again for ever: it is a format error, as is a
// group of negative length. Past the last part body, moving on changes
// nothing a later round reads.

namespace {

constexpr int kMarker16 = 0x60;
constexpr int kTagHeaderCodes[] = {4059, 16201, 15945};
constexpr int kIdRecordTail = 41;

[[noreturn]] void formatError(CC5ByteStream& s, const char* why)
{
    s.appendMessage(why);
    CC5CgrException failure;
    s.makeException(failure);
    throw failure;
}

}  // namespace

void CC5CgrDocument::readSurfacicReps(std::vector<int32_t>& tags, const std::vector<int>& faceRunLengths)
{
    tags.clear();
    const int entry = findStreamByName("SurfacicReps");
    std::vector<uint8_t> bytes;
    // The last byte of the entry is left out of the stream, so an entry of one byte has nothing to
    // read.
    if (entry < 0 || getStreamData(entry, bytes) <= 1)
        return;
    CC5ByteStream s(bytes.data(), static_cast<uint32_t>(bytes.size() - 1), byteOrder_);
    s.setMessage("In Surfacic Reps::-");
    const int64_t end = s.getLength();

    size_t nextRun = 0;
    int64_t target = 0;
    // The target is cumulative: run lengths 3 and 2 give targets 3 and then 5, compared with the
    // number of all tags so far.
    if (!faceRunLengths.empty())
        target = faceRunLengths[nextRun++];
    int32_t skipN = 0;
    int partBodyA = 0;
    int partBodyB = 0;
    const int marker = releaseCode_ == 16 ? kMarker16 : 'R';

    // Gives -1 at or past the end, which no real byte can equal, so callers need no bounds test of
    // their own.
    auto peekByte = [&](int64_t at) -> int {
        return at < end ? bytes[static_cast<size_t>(at)] : -1;
    };
    // Reads through the stream to respect its byte order, then puts the offset back.
    auto peekInt16 = [&](int64_t at) {
        const uint32_t back = s.getOffset();
        s.setOffset(static_cast<uint32_t>(at));
        const int16_t value = s.readInt16();
        s.setOffset(back);
        return value;
    };
    auto peekInt32 = [&](int64_t at) {
        const uint32_t back = s.getOffset();
        s.setOffset(static_cast<uint32_t>(at));
        const int32_t value = s.readInt32();
        s.setOffset(back);
        return value;
    };
    // A record is a four-byte tag, a two-byte length, that many bytes and a fixed tail. A length
    // of 5 makes 4 + 2 + 5 + 41 = 52 bytes; -1 stands for no bytes and makes 47.
    auto idRecord = [&]() {
        const int32_t tag = s.readInt32();
        const int16_t n = s.readInt16();
        if (n != -1)
            s.skip(n);
        s.skip(kIdRecordTail);
        tags.push_back(tag);
    };
    // Reads at least one record, then looks at the byte after it to see whether another follows.
    // With markerOnly, the one of 0x60 and 'R' that is not this release's marker does not end the
    // run.
    auto idRun = [&](bool markerOnly) {
        for (bool first = true;; first = false) {
            idRecord();
            const int next = peekByte(s.getOffset());
            if (next < 0)
                return;
            if (next == marker || next == 'T' || next == 0xFF)
                return;
            if (!markerOnly && (next == 0x60 || next == 'R'))
                return;
            if (!first && static_cast<int64_t>(tags.size()) == target)
                return;
        }
    };

    const int bodies = getPartBodyCount();
    // The body cursors are capped at the body count, so that running past the last body does not
    // pass for progress: with 3 bodies, a step from 3 to 4 compares equal.
    auto state = [&]() {
        return std::make_tuple(s.getOffset(), std::min(partBodyA, bodies), std::min(partBodyB, bodies), target);
    };

    while (static_cast<int64_t>(s.getOffset()) < end) {
        const uint32_t roundStart = s.getOffset();
        const auto before = state();
        const int b = peekByte(roundStart);
        if (b == 'R' || b == kMarker16) {
            const int16_t t = peekInt16(roundStart + 5);
            // A tag may itself begin with a marker byte, so the integer at offset 5, where a
            // marked record keeps its length, decides. A marked record of length -1 is 7 bytes
            // long; when 'R' is the marker and no further 'R' stands at offset 7, the bytes are
            // taken as an id record.
            const bool idStart = (t == -1 && peekByte(roundStart + 7) != 'R' && marker == 'R') ||
                                 (t != -1 && t != 0 && t != 18 && t != 2 && t != 64 && t != 56);
            if (idStart) {
                idRun(false);
            } else if (releaseCode_ == 16) {
                const CC5CgrPartBody* body = getPartBody(partBodyA);
                if (body && body->bodyKind == 0) {
                    for (int j = 0; j < body->edgeCount; ++j) {
                        const int c = s.readByte();
                        s.readInt32();
                        const int16_t m = s.readInt16();
                        if (m != -1)
                            s.skip(m);
                        // Only records that begin with 0x60 have this tail, and the kind of the
                        // edge at the same index decides its form.
                        if (c == kMarker16) {
                            const CC5CgrEdgeData* edge = body->getEdge(j);
                            if (edge && edge->edgeKind != 0) {
                                s.readEscapedInt();
                                s.readEscapedInt();
                            } else {
                                s.skip(6);
                            }
                        }
                    }
                }
                // Moves on even when the body is missing or of another kind; otherwise a round
                // that read nothing would count as no progress.
                ++partBodyA;
            } else {
                while (peekByte(s.getOffset()) == 'R') {
                    s.readByte();
                    s.readInt32();
                    const int16_t m = s.readInt16();
                    if (m != -1)
                        s.skip(m);
                }
            }
        } else if (b == 'T') {
            if (peekInt32(roundStart + 1) == 0) {
                // Seven bytes are the 'T', a zero four-byte tag and two more.
                while (peekByte(s.getOffset()) == 'T')
                    s.skip(7);
            } else {
                idRun(false);
            }
        } else if (b == 0xFF) {
            s.readEscapedInt();
            const int16_t t = s.readInt16();
            // The code was only peeked at. Rewinding lets a header be read from its start, where
            // the 8 skipped bytes include the code, and lets an id run see its whole first tag.
            s.setOffset(roundStart);
            if (t == kTagHeaderCodes[0] || t == kTagHeaderCodes[1] || t == kTagHeaderCodes[2]) {
                s.readEscapedInt();
                s.skip(8);
                // The group count stays in force for later runs until another header replaces it.
                skipN = s.readEscapedInt();
            } else {
                idRun(false);
            }
        } else if (releaseCode_ == 16) {
            // Face records have their own cursor, separate from the one that edge records move.
            const CC5CgrPartBody* body = getPartBody(partBodyB);
            const int faces = body ? body->faceCount : 0;
            for (int k = 0; k < faces && static_cast<int64_t>(tags.size()) != target; ++k)
                idRecord();
            ++partBodyB;
        } else {
            idRun(true);
        }
        if (nextRun < faceRunLengths.size() && static_cast<int64_t>(tags.size()) == target) {
            if (skipN > 0)
                s.require(skipN);
            for (int32_t g = 0; g < skipN; ++g) {
                // The byte is signed: 2 gives a length of 20, -1 gives 2, and -2 gives -4, which
                // is refused before the offset could move backwards.
                const int k = static_cast<int8_t>(s.readByte());
                const int64_t length = 6 * int64_t(k) + 8;
                if (length < 0)
                    formatError(s, "Negative Group Length");
                s.require(length);
                s.setOffset(static_cast<uint32_t>(s.getOffset() + length));
            }
            target += faceRunLengths[nextRun++];
        }
        if (state() == before)
            formatError(s, "No Progress");
    }
}
