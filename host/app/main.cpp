// cv5import: the host program around the CATIA V5 import translator.

#include <memory>
#include <string>
#include <vector>

#include "host/model/kestrel_options.h"
#include "host/step/import_command.h"
#include "translator/c5_options.h"
#include "translator/cv5_import_entry.h"

int main(int argc, char** argv) {
  // Registration comes before the import command runs, and the temporary unique_ptr hands
  // ownership of the options over.
  oxModelDefn::kestrel_option_manager::getInstance()->registerOptions(
      std::make_unique<oxTranslatorCATIA5::catiaV5InputOptions>());
  // Skips the program name, so a run without arguments gives an empty list.
  std::vector<std::string> args(argv + 1, argv + argc);
  return cv5step::runImportCommand(args, &importCatiaV5File);
}
