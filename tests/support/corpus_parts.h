#pragma once

#include <filesystem>

// Opening the corpus parts as the part document does, for tests that walk their
// geometric records.
namespace cv5test {

// Identifies the file as a part and reads its containers: 0 on success, -2 when
// it is no part, else the reader's error.
int openCorpusPart(const std::filesystem::path& path);
// Frees the geometric record table of the part last opened.
void closeCorpusPart();
// Forgets the containers and the byte order after the last part.
void forgetCorpusParts();

}  // namespace cv5test
