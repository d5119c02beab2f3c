#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A document file read whole into memory when it is opened, so that every later
// read is a bounded copy from the same bytes. Only regular files open.
class CC5DocumentFile {
public:
    CC5DocumentFile() = default;
    explicit CC5DocumentFile(const std::string& path) { open(path); }
    ~CC5DocumentFile();
    CC5DocumentFile(const CC5DocumentFile&) = delete;
    CC5DocumentFile& operator=(const CC5DocumentFile&) = delete;

    bool open(const std::string& path);
    void close();
    bool isOpen() const { return open_; }
    int64_t size() const { return static_cast<int64_t>(bytes_.size()); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    bool open_ = false;
    std::vector<uint8_t> bytes_;
};

// Printed when a step cannot open the document file again.
void reportDocumentFileUnreadable();
