/*
 * Opens the document's logical streams, copies the last usable preview stream and closes them
 * again, so any document the shared container state held before is dropped.
 */
#include "reader/storage/document_preview.h"

#include <string>

#include "reader/storage/logical_streams.h"

namespace {

constexpr size_t kPreviewLead = 4;

}  // namespace

int extractPreview(const char* path, std::vector<uint8_t>& data)
{
    data.clear();
    int found = -1;
    if (path && openContainerStreams(path) == 0) {
        std::string name;
        std::vector<uint8_t> bytes;
        for (int i = 0; i < getStreamCount(); ++i) {
            getStreamName(i, name);
            // The first character is skipped because getStreamName may have turned it into '_';
            // the length test keeps compare(1, ...) from throwing on an empty name.
            if (name.size() < 2 || name.compare(1, std::string::npos, "CATPreview") != 0)
                continue;
            if (readStream(i, bytes) < static_cast<int>(kPreviewLead))
                continue;
            data.assign(bytes.begin() + kPreviewLead, bytes.end());
            found = static_cast<int>(data.size());
        }
    }
    closeContainerStreams();
    return found;
}
