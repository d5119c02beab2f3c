#pragma once
// What the program cv5import does, apart from choosing the translator:
//   cv5import [options] INPUT [-o OUTPUT.step]
// The options are those of the option sets registered with the host's option
// manager ("-wantCurves 1"); the model that the import function returns is
// written as STEP, atomically. Messages go to the application output stream.

#include <functional>
#include <string>
#include <vector>

#include "host/base/ox_os_filename.h"
#include "host/base/ox_reference.h"
#include "host/base/ox_util_error.h"
#include "host/model/model.h"

namespace cv5step {

using ImportFunction = std::function<ox::Reference<oxModelDefn::model>(const oxOS::Filename&)>;

enum ImportExitStatus { kImportOk = 0, kImportFailed = 1, kImportUsageError = 2 };

struct ImportArguments {
  std::string input;
  std::string output;
  bool help = false;
};

// Parses the arguments (without the program name); the options of the
// registered option sets are handed to those sets as they are met.
oxUtil::Error parseImportArguments(const std::vector<std::string>& args, ImportArguments& parsed);

// INPUT's name with the suffix ".step", in the current folder (the input's
// own folder may not be writable).
std::string defaultOutputPath(const std::string& input);

// The usage line, the program's own options, then every registered set's.
void printImportUsage();

// The whole run; returns the exit status. --help prints the usage on
// standard output; any failure prints one line "cv5import: <reason>".
int runImportCommand(const std::vector<std::string>& args, const ImportFunction& import);

}  // namespace cv5step
