#pragma once

#include <algorithm>
#include <cctype>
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

}  // namespace cv5test
