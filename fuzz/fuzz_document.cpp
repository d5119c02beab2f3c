// Feeds arbitrary bytes to the whole import as cv5import runs it: the bytes
// are a part or product document in a temporary folder of the input's own,
// converted by the program's command (identification, containers, sections,
// naming pass, colour records, the export walk with every adapter) into a
// STEP file beside it. A document that holds a product container is named
// ".CATProduct", any other ".CATPart"; its components are not there. Nothing
// may crash or hang, a failed run must say why and leave no file behind it, a
// run that succeeds must leave its file. The program's line on a failure is
// the same whatever went wrong: the translator's reason must come before it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/base/ox_os_output.h"
#include "host/model/kestrel_options.h"
#include "host/step/import_command.h"
#include "translator/c5_options.h"
#include "translator/cv5_import_entry.h"

namespace {

namespace fs = std::filesystem;

bool holds(const uint8_t* data, size_t size, const std::string& text)
{
    return std::search(data, data + size, text.begin(), text.end()) != data + size;
}

// The beginnings of the translator's lines that say why a document was not
// converted.
const char* const kReasons[] = {
    "File name empty",
    "Cannot read file: ",
    "Invalid CATIA V5 file.",
    "File is a CATIA V5 drawing: drawings are not converted.",
    "CATIA V5 file is of unknown release.",
    "CATIA V5 files of release less than 6 are not supported.",
    "File is of type CGR.",
    "Could not process CATPart file ",
    "Could not process CATProduct file ",
    "Failed to convert ",
};

// Whether the messages of a failed run say why: the program's line that the
// input was not converted follows a line of the translator's reasons; its
// lines that the import failed otherwise or the file could not be written
// carry their reason in themselves.
bool saysWhy(const std::string& messages, const std::string& input)
{
    if (messages.find("cv5import: the conversion of " + input + " failed: ") != std::string::npos ||
        messages.find("cv5import: cannot write ") != std::string::npos)
        return true;
    const size_t refused = messages.find("cv5import: " + input + " was not converted\n");
    if (refused == std::string::npos)
        return false;
    for (size_t line = 0; line < refused; line = messages.find('\n', line) + 1)
        for (const char* reason : kReasons)
            if (messages.compare(line, std::char_traits<char>::length(reason), reason) == 0)
                return true;
    return false;
}

// A folder of its own for one input, removed with what is in it when the
// input is done; a crash leaves it for a look.
fs::path makeFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/cv5-fuzz-document-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        std::abort();
    return fs::path(name.data());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    oxModelDefn::kestrel_option_manager::getInstance()->registerOptions(
        std::make_unique<oxTranslatorCATIA5::catiaV5InputOptions>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path folder = makeFolder();
    const fs::path input = folder / (holds(data, size, "CATProdCont") ? "document.CATProduct" : "document.CATPart");
    const fs::path output = folder / "document.step";
    {
        std::ofstream out(input, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            std::abort();
    }

    std::string messages;
    oxOS::AppOutputStream& stream = oxOS::AppOutput::getInstance()->getStream();
    oxOS::AppOutputStream::Sink previous =
        stream.setSink([&messages](int, const std::string& text) { messages += text; });
    const int status = cv5step::runImportCommand({input.string(), "-o", output.string()}, &importCatiaV5File);
    stream.setSink(previous);

    size_t left = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        left += entry.path() == input ? 0 : 1;
    if (status == cv5step::kImportOk) {
        // The STEP file and nothing else.
        if (!fs::is_regular_file(output) || left != 1)
            __builtin_trap();
    } else if (left != 0 || !saysWhy(messages, input.string())) {
        __builtin_trap();
    }
    fs::remove_all(folder);
    return 0;
}
