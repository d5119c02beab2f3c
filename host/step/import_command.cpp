/*
 * Takes one conversion from the command line to a STEP file. runImportCommand parses the
 * arguments, asks the import function for the model and hands it to writeModel, which writes
 * through an AtomicOutputFile. Parsing goes in two passes: the program's own options are taken out
 * first, and the rest goes to the option manager, whose leftovers hold the input. A stage that
 * reports an error, or an import without a model, ends the run with a message and a non-zero exit
 * status.
 */
#include "host/step/import_command.h"

#include <cstdio>
#include <exception>

#include "host/base/ox_os_getopt.h"
#include "host/base/ox_os_output.h"
#include "host/model/kestrel_options.h"
#include "host/step/atomic_output_file.h"
#include "host/step/step_model_writer.h"

namespace cv5step {

namespace {

oxOS::AppOutputStream& output() { return oxOS::AppOutput::getInstance()->getStream(); }

// The ids that addOption returns are kept so that the parse callback can tell the options apart;
// parsing and the usage text both build this same set.
struct ProgramOptions {
  oxOS::GetOpt opt;
  int32_t output;
  int32_t help;
  int32_t shortHelp;

  ProgramOptions() {
    output = opt.addOption(oxString::CString("o"), oxString::CString("string"));
    opt.addOptionUsage(output, oxString::IString(
                                   "the STEP file to write; default: INPUT's name with suffix .step, in the current "
                                   "folder"));
    help = opt.addOption(oxString::CString("help"), oxString::CString("none"));
    opt.addOptionUsage(help, oxString::IString("print this text"));
    shortHelp = opt.addOption(oxString::CString("h"), oxString::CString("none"));
  }
};

void writeToStandardOutput(int, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

oxUtil::Error usageError(const std::string& reason) { return oxUtil::Error(kImportUsageError, reason); }

int writeModel(const oxModelDefn::model& model, const std::string& path) {
  AtomicOutputFile file(path);
  oxUtil::Error error = file.open();
  if (!error.isError()) {
    try {
      StepHeader header;
      header.fileName = oxOS::Filename(path).baseName().asMultibyte();
      // Omissions returned by the writer are printed but do not count as errors: the file is still
      // committed, and the status is kImportOk if that succeeds.
      for (const std::string& omission : writeModelAsStep(model, file.stream(), header)) {
        output()("cv5import: %s: %s\n", path.c_str(), omission.c_str());
      }
      error = file.commit();
    } catch (const std::exception& e) {
      // An exception has skipped the commit, so the output is discarded and the exception's text
      // becomes the reason printed below.
      file.discard();
      error = oxUtil::Error(kImportFailed, e.what());
    }
  }
  if (error.isError()) {
    output()("cv5import: cannot write %s: %s\n", path.c_str(), error.getMessage().c_str());
    return kImportFailed;
  }
  return kImportOk;
}

}  // namespace

// Expects a fresh parsed: help is only ever set to true here, and a name already in output keeps
// the default from being derived.
oxUtil::Error parseImportArguments(const std::vector<std::string>& args, ImportArguments& parsed) {
  ProgramOptions program;
  std::vector<std::string> rest;
  oxUtil::Error error = program.opt.parse(
      args,
      [&](int32_t id) {
        if (id == program.output) parsed.output = program.opt.getOptionArg(0).asMultibyte();
        if (id == program.help || id == program.shortHelp) parsed.help = true;
        return 0;
      },
      rest);
  if (error.isError()) return usageError(error.getMessage());
  // Help is settled before the registered options and the input are looked at, so --help works
  // without an INPUT.
  if (parsed.help) return oxUtil::Error();

  std::vector<std::string> positional;
  error = oxModelDefn::kestrel_option_manager::getInstance()->parse(rest, positional);
  if (error.isError()) return usageError(error.getMessage());
  // An input given as an empty argument is the translator's to refuse.
  bool haveInput = false;
  for (const std::string& arg : positional) {
    // A lone - has size 1 and passes as an input name; a longer argument with a leading dash that
    // neither pass has taken is an error.
    if (arg.size() > 1 && arg[0] == '-') return usageError("unknown option " + arg);
    if (haveInput) return usageError("more than one input file: " + parsed.input + ", " + arg);
    parsed.input = arg;
    haveInput = true;
  }
  if (!haveInput) return usageError("no input file given");
  if (parsed.output.empty()) parsed.output = defaultOutputPath(parsed.input);
  return oxUtil::Error();
}

std::string defaultOutputPath(const std::string& input) {
  return oxOS::Filename(input).baseTrunk().asMultibyte() + ".step";
}

void printImportUsage() {
  oxOS::AppOutputStream& out = output();
  out("usage: cv5import [options] INPUT [-o OUTPUT.step]\n");
  out("Converts a CATIA V5 part or product into a STEP (AP214) file.\n");
  ProgramOptions().opt.usage(out);
  for (oxModelDefn::kestrel_options* set : oxModelDefn::kestrel_option_manager::getInstance()->getAllOptions()) {
    out("\n");
    set->usage();
  }
}

int runImportCommand(const std::vector<std::string>& args, const ImportFunction& import) {
  ImportArguments parsed;
  oxUtil::Error error = parseImportArguments(args, parsed);
  if (error.isError()) {
    output()("cv5import: %s (see cv5import --help)\n", error.getMessage().c_str());
    return kImportUsageError;
  }
  if (parsed.help) {
    // The stream is shared, so the previous sink is put back once the usage text has gone to
    // standard output.
    oxOS::AppOutputStream::Sink previous = output().setSink(writeToStandardOutput);
    printImportUsage();
    output().setSink(previous);
    return kImportOk;
  }

  ox::Reference<oxModelDefn::model> model;
  try {
    model = import(oxOS::Filename(parsed.input));
  } catch (const std::exception& e) {
    output()("cv5import: the conversion of %s failed: %s\n", parsed.input.c_str(), e.what());
    return kImportFailed;
  }
  if (!model) {
    output()("cv5import: %s was not converted\n", parsed.input.c_str());
    return kImportFailed;
  }
  return writeModel(*model, parsed.output);
}

}  // namespace cv5step
