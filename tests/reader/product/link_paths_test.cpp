#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "reader/product/link_paths.h"
#include "tests/support/container_file_writer.h"

using cv5test::TemporaryFolder;

namespace {

void touch(const std::string& path)
{
    std::ofstream(path) << "x";
}

TEST(LinkPaths, StoredPathsBecomeLocalPaths)
{
    struct Case {
        const char* stored;
        const char* local;
    } cases[] = {
        {"C:\\Users\\m\\cad\\x.CATPart", "/Users/m/cad/x.CATPart"},
        {"C:/old/p.CATPart", "/old/p.CATPart"},
        {"d:x.CATPart", "x.CATPart"},
        {"sub\\x.CATPart", "sub/x.CATPart"},
        {"x.CATPart", "x.CATPart"},
        {"1:\\x", "1:/x"},  // no drive letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(toLocalPath(c.stored), c.local) << c.stored;
}

TEST(LinkPaths, FolderEndsAtTheLastSeparator)
{
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/a/b/c.CATProduct", "/a/b"}, {"a/b\\c.CATProduct", "a/b"}, {"a\\b/c.CATProduct", "a\\b"},
        {"c.CATProduct", "c.CATProduct"},  // no separator: the whole path
        {"/c.CATProduct", "/c.CATProduct"},  // the first character is never the separator
    };
    for (const Case& c : cases)
        EXPECT_EQ(folderOfPath(c.path), c.folder) << c.path;
    // Links of a document named without folder are looked up in the working folder.
    EXPECT_EQ(linkFolderOfPath("c.CATProduct"), ".");
    EXPECT_EQ(linkFolderOfPath("/a/b/c.CATProduct"), "/a/b");
}

TEST(LinkPaths, RebasingOntoTheActualFolder)
{
    struct Case {
        const char* documentPath;
        const char* linkPath;
        const char* folder;
        int result;
        const char* rebased;
    } cases[] = {
        {"/old/proj/sub/asm.CATProduct", "/old/proj/sub/parts/p.CATPart", "/new/proj/sub", 1,
         "/new/proj/sub/parts/p.CATPart"},
        {"\\old\\proj\\sub\\asm.CATProduct", "\\old\\proj\\sub\\parts\\p.CATPart", "/new/proj/sub", 1,
         "/new/proj/sub/parts/p.CATPart"},
        // A link into a sub-folder, into the folder above, into a sibling.
        {"/u/slider/cad/motor_end.CATProduct", "/u/slider/cad/motor/w.CATProduct", "/c/r14/cad", 1,
         "/c/r14/cad/motor/w.CATProduct"},
        {"/u/cad/motor/x.CATProduct", "/u/cad/p.CATPart", "/c/cad/motor", 1, "/c/cad/p.CATPart"},
        {"/u/cad/input/x.CATProduct", "/u/cad/pcb/p.CATPart", "/c/cad/input", 1, "/c/cad/pcb/p.CATPart"},
        // No common trailing folder: the link's own folders go below the actual folder.
        {"/u/a/x.CATProduct", "/u/b/p.CATPart", "/c/z", 1, "/c/z/b/p.CATPart"},
        {"/u/a/x.CATProduct", "/u/a/p.CATPart", "/c/a", 0, ""},  // same folder
        {"/u/a/x.CATProduct", "/u/b/p.CATPart", "/u/a", 0, ""},  // found where it was stored
        {"x.CATProduct", "/u/b/p.CATPart", "/c", 0, ""},        // no separator
    };
    for (const Case& c : cases) {
        int cut = -1;
        int keep = -1;
        EXPECT_EQ(computeRelativeLinkPath(c.documentPath, c.linkPath, cut, c.folder, keep), c.result) << c.linkPath;
        if (c.result == 1) {
            EXPECT_EQ(rebasedLinkPath(c.linkPath, cut, c.folder, keep), c.rebased) << c.linkPath;
        }
    }
}

// The places a link is looked for, in the order resolution tries them, each
// once: two rules that lead to one place name it once.
TEST(LinkPaths, LookupPlacesInTheirOrder)
{
    const std::string folder = "/new/proj/sub";
    const struct {
        std::string stored;
        std::vector<std::string> places;
        std::string folder = "/new/proj/sub";
        std::string document = "/old/proj/sub/asm.CATProduct";
    } cases[] = {
        {"p.CATPart", {folder + "/p.CATPart"}},  // a bare name: beside the document only
        {"/old/proj/sub/p.CATPart", {"/old/proj/sub/p.CATPart", folder + "/p.CATPart"}},  // no re-basing
        {"/old/proj/sub/parts/p.CATPart",
         {"/old/proj/sub/parts/p.CATPart", folder + "/p.CATPart", folder + "/parts/p.CATPart"}},
        // The link lies one folder above the document's stored one, and the
        // folders share no trailing name: re-based, it is the place beside
        // the document again.
        {"/old/proj/p.CATPart", {"/old/proj/p.CATPart", "/new/other/p.CATPart"}, "/new/other"},
        // Opened from the folder it was stored in: the stored path and the
        // place beside the document are one.
        {"/new/proj/sub/p.CATPart", {"/new/proj/sub/p.CATPart"}, folder, "/new/proj/sub/asm.CATProduct"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linkLookupPlaces(c.stored, c.document, c.folder), c.places) << c.stored;
}

TEST(LinkPaths, ResolutionLooksWhereTheDocumentIs)
{
    TemporaryFolder root;
    const std::string folder = root.path() + "/new/proj/sub";
    touch(root.file("new/proj/sub/beside.CATPart"));
    touch(root.file("new/proj/sub/Mixed.catpart"));
    touch(root.file("elsewhere/exact.CATPart"));
    mkdir(root.file("new/proj/sub/dir.CATPart").c_str(), 0700);
    const std::string document = "/old/proj/sub/asm.CATProduct";
    const std::string exact = root.path() + "/elsewhere/exact.CATPart";

    struct Case {
        std::string stored;
        bool forProduct;
        std::string resolved;
    } cases[] = {
        {exact, true, exact},
        {"/old/proj/sub/beside.CATPart", true, folder + "/beside.CATPart"},
        {"/old/proj/sub/mixed.CATPart", true, folder + "/Mixed.catpart"},  // only the case differs
        {"beside.CATPart", true, folder + "/beside.CATPart"},              // a bare name
        {"missing.CATPart", true, folder + "/missing.CATPart"},
        {"/old/proj/sub/parts/p.CATPart", true, folder + "/parts/p.CATPart"},
        {"/old/proj/sub/parts/p.CATPart", false, "/old/proj/sub/parts/p.CATPart"},
        {"/old/proj/sub/dir.CATPart", false, "/old/proj/sub/dir.CATPart"},  // a folder is no file
        {"/dev/null", false, "/dev/null"},                                   // nor is a device
        {std::string("/old/proj/sub/bes\0ide.CATPart", 30), true, std::string("/old/proj/sub/bes\0ide.CATPart", 30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveLinkPath(c.stored, document, folder, c.forProduct), c.resolved) << c.stored;

    // A bare name beside the working folder is not taken from there.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(root.path() + "/elsewhere");
    EXPECT_EQ(resolveLinkPath("exact.CATPart", document, folder, true), folder + "/exact.CATPart");
    std::filesystem::current_path(before);

    // A stored path that ends with its separator names no file.
    const std::string trailing = resolveLinkPath("/old/proj/", document, folder, true);
    EXPECT_FALSE(fileExists(trailing)) << trailing;
    for (const char* path : {"/dev/null", "", "/old/proj/sub/beside.CATPart"})
        EXPECT_FALSE(fileExists(path)) << path;
    EXPECT_FALSE(fileExists(root.file("new/proj/sub/dir.CATPart")));
    std::string withNul = folder + "/beside.CATPart";
    withNul.push_back('\0');
    EXPECT_FALSE(fileExists(withNul));
    EXPECT_TRUE(fileExists(folder + "/BESIDE.catpart"));

    // Re-based onto the folder the document was opened from, a link comes
    // back to its stored path: it is looked for there once, and a file found
    // nowhere still takes the re-based path.
    const std::string stored = root.path() + "/q/p.CATPart";
    const std::string opened = root.path() + "/a/b";
    const std::string storedDocument = root.path() + "/x/a/b/asm.CATProduct";
    EXPECT_EQ(linkLookupPlaces(stored, storedDocument, opened),
              (std::vector<std::string>{stored, opened + "/p.CATPart"}));
    EXPECT_EQ(resolveLinkPath(stored, storedDocument, opened, true), stored);
}

}  // namespace
