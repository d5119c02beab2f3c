#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The real CATIA V5 documents beside the project (CV5_CORPUS_DIR), for tests and
// benchmarks. Header only, so that benchmarks need no fixture library.
namespace cv5test {

inline std::filesystem::path corpusRoot()
{
    return std::filesystem::path(CV5_CORPUS_DIR);
}

inline bool hasCorpusFolder(const std::string& folder)
{
    return std::filesystem::is_directory(corpusRoot() / folder);
}

inline std::string lowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The regular files below the corpus folder whose extension, compared without
// regard to case, is one of the given ones (".catpart"), in sorted order.
inline std::vector<std::filesystem::path> corpusDocuments(const std::string& folder,
                                                          const std::vector<std::string>& extensions)
{
    std::vector<std::filesystem::path> documents;
    if (!hasCorpusFolder(folder))
        return documents;
    for (const auto& item : std::filesystem::recursive_directory_iterator(corpusRoot() / folder)) {
        if (item.is_regular_file() &&
            std::find(extensions.begin(), extensions.end(), lowerExtension(item.path())) != extensions.end())
            documents.push_back(item.path());
    }
    std::sort(documents.begin(), documents.end());
    return documents;
}

// Conversions with faces run about ten times slower under the sanitizers:
// there a corpus test that converts many documents takes every sixth one (or
// fewer), from an offset of its own, so that two tests do not convert the same
// files and each stays within the time of a CI run.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
inline constexpr size_t kSanitizerStride = 6;
#else
inline constexpr bool kSanitizedBuild = false;
inline constexpr size_t kSanitizerStride = 1;
#endif

// Whether the document at index of a corpus listing is converted in this
// build; a test whose documents cost more passes a longer sanitizer stride.
inline bool sampledInThisBuild(size_t index, size_t offset, size_t sanitizerStride = kSanitizerStride)
{
    const size_t stride = kSanitizedBuild ? sanitizerStride : 1;
    return index % stride == offset % stride;
}

}  // namespace cv5test
