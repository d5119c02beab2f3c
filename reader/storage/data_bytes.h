#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A run of the document's "Data" stream. The stream is kept whole and once:
// "Indexe" entries may name the same record and records the same attributes,
// so a record, a container's name and its inline bytes are places in that one
// stream, never copies of it, and what the tables hold stays the stream's size
// however many entries point into it.
class CC5DataBytes {
public:
    CC5DataBytes() = default;
    // The run [offset, offset + size) of the stream, which must lie within it.
    CC5DataBytes(std::shared_ptr<const std::vector<uint8_t>> stream, int64_t offset, int64_t size)
        : stream_(std::move(stream)), offset_(offset), size_(size)
    {
    }

    int64_t size() const { return size_; }
    const uint8_t* begin() const { return stream_ ? stream_->data() + offset_ : nullptr; }
    const uint8_t* end() const { return begin() + size_; }
    std::vector<uint8_t> copy() const { return std::vector<uint8_t>(begin(), end()); }
    // The run of size bytes from offset on within this one.
    CC5DataBytes part(int64_t offset, int64_t size) const { return CC5DataBytes(stream_, offset_ + offset, size); }
    // The bytes up to the first zero byte, or all of them.
    std::string text() const;
    // The stream the run lies in; null for an empty run of no stream.
    const std::vector<uint8_t>* stream() const { return stream_.get(); }

private:
    std::shared_ptr<const std::vector<uint8_t>> stream_;
    int64_t offset_ = 0;
    int64_t size_ = 0;
};
