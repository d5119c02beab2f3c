#pragma once

#include <cstdint>
#include <string>

// A document file opened for reading at given offsets. Only regular files open.
class CC5DocumentFile {
public:
    CC5DocumentFile() = default;
    explicit CC5DocumentFile(const std::string& path) { open(path); }
    ~CC5DocumentFile();
    CC5DocumentFile(const CC5DocumentFile&) = delete;
    CC5DocumentFile& operator=(const CC5DocumentFile&) = delete;

    bool open(const std::string& path);
    void close();
    bool isOpen() const { return descriptor_ >= 0; }
    int64_t size() const { return size_; }

    // Reads exactly length bytes at offset; false when any of them lies outside
    // the file or cannot be read.
    bool readAt(int64_t offset, int64_t length, uint8_t* destination) const;

private:
    int descriptor_ = -1;
    int64_t size_ = 0;
};

// Printed when a step cannot open the document file again.
void reportDocumentFileUnreadable();
