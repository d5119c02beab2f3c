/*
 * Turns link paths stored in documents into paths of this system and searches the disk for the
 * files they name. resolveLinkPath and linkLookupPlaces both take their candidates from
 * placesOfEachRule, which calls computeRelativeLinkPath and, when that returns 1, passes its cut
 * and keep to rebasedLinkPath. resolveLinkPath then tries the candidates in order through
 * findExistingFile. No state is kept between calls, so results follow the file system as it is at
 * that moment.
 */
#include "reader/product/link_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

// Cap on the joined folder names that keepLength compares with the link's folder; a longer run
// leaves keep as it was.
constexpr size_t kLongestFolderRun = 255;

// '/' wins when both occur, so "C:\a/b" is split only at '/'. 0 means neither was found, and
// computeRelativeLinkPath then does no re-basing.
char separatorOf(const std::string& text)
{
    if (text.find('/') != std::string::npos)
        return '/';
    if (text.find('\\') != std::string::npos)
        return '\\';
    return 0;
}

bool holdsNul(const std::string& path)
{
    return path.find('\0') != std::string::npos;
}

bool isRegularFile(const std::string& path)
{
    // stat reads only up to the first NUL, so without the check a path with a NUL inside would be
    // tested as a shorter name.
    struct stat status;
    return !path.empty() && !holdsNul(path) && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes must be compared first, since std::equal reads as many bytes of b as a has. The
    // unsigned char parameters keep bytes above 127 from reaching std::tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The next folder name of folder from position at (which may stand on a
// separator); at moves past it. Empty when the folder has no further name.
std::string nextFolderName(const std::string& folder, size_t& at)
{
    // For "/a/b" with at 2, the separator is stepped over, "b" is returned and at becomes 4. Two
    // separators in a row give an empty name, which the callers take as the end.
    if (at < folder.size() && folder[at] == '/')
        ++at;
    const size_t end = std::min(folder.find('/', at), folder.size());
    std::string name = folder.substr(at, end - at);
    at = end;
    return name;
}

// How far the common trailing folders of the stored folder and the actual
// folder reach into the actual one, extended over the actual folder's names
// that the link's folder repeats just before the cut.
int keepLength(const std::string& linkFolder, char linkSeparator, size_t cutEnd, const std::string& documentFolder,
               char documentSeparator, const std::string& folder)
{
    size_t common = 0;
    const size_t shorter = std::min(documentFolder.size(), folder.size());
    // Compares backwards from the ends. common moves only on a separator, so a half-matching
    // folder name does not count: "/work/car/parts" and "/home/me/car/parts" share "/car/parts",
    // 10 characters.
    for (size_t n = 1; n <= shorter; ++n) {
        const char d = documentFolder[documentFolder.size() - n];
        if (d != folder[folder.size() - n])
            break;
        if (d == documentSeparator)
            common = n;
    }
    // keep is the index of the separator before the shared tail: 18 - 10 = 8 leaves "/home/me".
    int keep = static_cast<int>(folder.size() - common);
    if (common == 0)
        return keep;
    size_t at = static_cast<size_t>(keep);
    std::string run = nextFolderName(folder, at);
    if (run.empty())
        return keep;
    // Grows the run by one folder name per turn until its start in the link's folder falls on a
    // name boundary. That first boundary decides, match or not.
    for (;;) {
        // Keeps start at 1 or more, so that linkFolder[start - 1] exists.
        if (run.size() > kLongestFolderRun || run.size() >= cutEnd)
            return keep;
        const size_t start = cutEnd - run.size();
        if (linkFolder[start - 1] == linkSeparator) {
            std::string read = linkFolder.substr(start, run.size());
            std::replace(read.begin(), read.end(), linkSeparator, '/');
            // The 1 is the separator before the run. With link folder "/work/car/std" and cutEnd
            // 9, "car" starts at 6 and matches, so keep goes from 8 to 12, "/home/me/car".
            if (read == run)
                keep += static_cast<int>(run.size()) + 1;
            return keep;
        }
        const std::string name = nextFolderName(folder, at);
        if (name.empty())
            return keep;
        run += '/';
        run += name;
    }
}

}  // namespace

std::string toLocalPath(const std::string& stored)
{
    std::string path = stored;
    std::replace(path.begin(), path.end(), '\\', '/');
    // "C:\data\a.cgr" becomes "/data/a.cgr", while "C:a.cgr" becomes the bare name "a.cgr".
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        path.erase(0, 2);
    return path;
}

bool findExistingFile(const std::string& path, std::string& found)
{
    if (path.empty() || holdsNul(path))
        return false;
    if (isRegularFile(path)) {
        found = path;
        return true;
    }
    const size_t separator = path.rfind('/');
    // The folder keeps its trailing '/', so an entry name can be appended directly. "." serves
    // only for listing; a bare path is found as a bare name.
    const std::string folder = separator == std::string::npos ? "." : path.substr(0, separator + 1);
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    if (name.empty())
        return false;
    std::error_code error;
    // With the error code, a folder that is missing or can't be opened gives false instead of an
    // exception.
    std::filesystem::directory_iterator entries(folder.empty() ? "/" : folder, error);
    if (error)
        return false;
    std::string best;
    for (const auto& entry : entries) {
        const std::string entryName = entry.path().filename().string();
        // Directory order is unspecified, so the smallest name in byte order is kept: "A.cgr"
        // before "a.cgr". The file check comes last because it has to ask the file system.
        if (equalIgnoringCase(entryName, name) && (best.empty() || entryName < best) &&
            isRegularFile((separator == std::string::npos ? "" : folder) + entryName))
            best = entryName;
    }
    if (best.empty())
        return false;
    found = (separator == std::string::npos ? "" : folder) + best;
    return true;
}

bool fileExists(const std::string& path)
{
    std::string found;
    return findExistingFile(path, found);
}

std::string folderOfPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t backslash = path.rfind('\\');
    size_t cut = std::string::npos;
    if (backslash != std::string::npos && (slash == std::string::npos || backslash > slash))
        cut = backslash;
    else
        cut = slash;
    // The first character is never taken for the separator.
    if (cut == std::string::npos || cut == 0)
        return path;
    return path.substr(0, cut);
}

std::string linkFolderOfPath(const std::string& path)
{
    const std::string folder = folderOfPath(path);
    // folderOfPath returns its argument unchanged when it cuts nothing, so equality is the test
    // for that.
    return folder == path ? "." : folder;
}

int computeRelativeLinkPath(const std::string& documentPath, const std::string& linkPath, int& cut,
                            const std::string& folder, int& keep)
{
    cut = 0;
    keep = 0;
    const char documentSeparator = separatorOf(documentPath);
    const char linkSeparator = separatorOf(linkPath);
    if (!documentSeparator || !linkSeparator)
        return 0;
    const std::string linkFolder = linkPath.substr(0, linkPath.rfind(linkSeparator));
    const std::string documentFolder = documentPath.substr(0, documentPath.rfind(documentSeparator));
    // Nothing to re-base when the document is still in its stored folder, or when the link lies
    // beside it: placesOfEachRule already lists the link's file name in folder.
    if (linkFolder == documentFolder || folder == documentFolder)
        return 0;

    const size_t shorter = std::min(linkFolder.size(), documentFolder.size());
    bool whole = true;
    bool separatorMet = false;
    for (size_t n = 1; n <= shorter; ++n) {
        if (linkFolder[n - 1] != documentFolder[n - 1]) {
            whole = false;
            break;
        }
        // cut ends just after the last separator both folders share: "/work/car/std" and
        // "/work/car/parts" give 10.
        if (linkFolder[n - 1] == linkSeparator) {
            cut = static_cast<int>(n);
            separatorMet = true;
        }
    }
    // When one folder begins the other, the loop ends without a mismatch and cut also covers the
    // next separator: "/a/b" and "/a/b/c" give 5, leaving "c/x.cgr" of "/a/b/c/x.cgr".
    if (whole || !separatorMet)
        cut = static_cast<int>(shorter) + 1;
    // The characters of the link's folder before the cut separator.
    const size_t cutEnd = std::min(static_cast<size_t>(cut - 1), linkFolder.size());
    keep = keepLength(linkFolder, linkSeparator, cutEnd, documentFolder, documentSeparator, folder);
    return 1;
}

std::string rebasedLinkPath(const std::string& linkPath, int cut, const std::string& folder, int keep)
{
    // Both counts are clamped to their strings, so a negative or too large value can't make substr
    // throw.
    const size_t from = std::min(static_cast<size_t>(std::max(cut, 0)), linkPath.size());
    std::string rest = linkPath.substr(from);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    std::string path = folder.substr(0, std::min(static_cast<size_t>(std::max(keep, 0)), folder.size()));
    // Adds the joining separator only when rest has none. Cut 10 of "/work/car/std/bolt.cgr" and
    // keep 12 of "/home/me/car/parts" give "/home/me/car/std/bolt.cgr".
    if (rest.empty() || rest[0] != '/')
        path += '/';
    return path + rest;
}

namespace {

// What each lookup rule gives, in the order they are tried: the stored path,
// the same file name in folder, the re-based path. Two rules may give one place.
std::vector<std::string> placesOfEachRule(const std::string& stored, const std::string& documentStoredPath,
                                          const std::string& folder)
{
    const size_t separator = stored.rfind('/');
    // A bare name is never taken from the working folder.
    if (separator == std::string::npos)
        return {folder + "/" + stored};
    std::vector<std::string> places = {stored, folder + "/" + stored.substr(separator + 1)};
    int cut = 0;
    int keep = 0;
    if (computeRelativeLinkPath(documentStoredPath, stored, cut, folder, keep))
        places.push_back(rebasedLinkPath(stored, cut, folder, keep));
    return places;
}

}  // namespace

std::vector<std::string> linkLookupPlaces(const std::string& stored, const std::string& documentStoredPath,
                                          const std::string& folder)
{
    std::vector<std::string> places;
    // The returned vector lives until the loop ends, so its strings can be moved out. The first of
    // two equal places stays, which preserves the rule order.
    for (std::string& place : placesOfEachRule(stored, documentStoredPath, folder))
        if (std::find(places.begin(), places.end(), place) == places.end())
            places.push_back(std::move(place));
    return places;
}

std::string resolveLinkPath(const std::string& stored, const std::string& documentStoredPath,
                            const std::string& folder, bool forProduct)
{
    if (holdsNul(stored))
        return stored;
    // By rule, not by place: a file found nowhere is taken from the last rule,
    // the re-based path when there is one, even where an earlier rule gave it.
    const std::vector<std::string> places = placesOfEachRule(stored, documentStoredPath, folder);
    std::string found;
    // The result may differ in case from the place, since findExistingFile gives the name as it is
    // on disk.
    for (const std::string& place : places)
        if (findExistingFile(place, found))
            return found;
    // More than one place means that stored holds a '/'; a bare name yields exactly one and falls
    // through to it.
    if (!forProduct && places.size() > 1)
        return stored;
    return places.back();
}
