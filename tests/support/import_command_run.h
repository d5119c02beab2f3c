#pragma once
// Runs the program's whole command (cv5import INPUT -o OUTPUT) with the real
// translator, the output going to a temporary file that is removed afterwards.

#include <string>

namespace cv5test {

struct ImportCommandRun {
    int status = -1;
    std::string messages;  // all the application output of the run
    bool outputWritten = false;
};

ImportCommandRun runImportCommandOn(const std::string& input);

}  // namespace cv5test
