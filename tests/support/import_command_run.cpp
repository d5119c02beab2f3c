#include "tests/support/import_command_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "host/step/import_command.h"
#include "tests/support/output_capture.h"
#include "translator/cv5_import_entry.h"

namespace cv5test {

ImportCommandRun runImportCommandOn(const std::string& input)
{
    // CTest runs tests in processes side by side: each run writes a file of
    // its own, or one run's clean-up removes another's output.
    static int runs = 0;
    const std::string output = ::testing::TempDir() + "cv5_import_command_run_" + std::to_string(getpid()) + "_" +
                               std::to_string(++runs) + ".step";
    std::remove(output.c_str());
    ImportCommandRun run;
    {
        OutputCapture capture;
        run.status = cv5step::runImportCommand({input, "-o", output}, &importCatiaV5File);
        run.messages = capture.text();
    }
    run.outputWritten = std::filesystem::exists(output);
    std::remove(output.c_str());
    return run;
}

}  // namespace cv5test
