#pragma once

#include <string>
#include <vector>

// Paths that come from document content. Documents store Windows paths
// ("C:\Users\...\x.CATPart") or bare names; they are read here as paths of
// this system: '\' becomes '/', a drive prefix goes, and only regular files
// count as existing. A path holding a NUL names no file at all.

// The stored text as a path of this system.
std::string toLocalPath(const std::string& stored);

// The existing regular file the path names: the path itself, else a file of
// its folder whose name differs from the path's file name only in case (the
// first in name order). False for a path holding a NUL.
bool findExistingFile(const std::string& path, std::string& found);
bool fileExists(const std::string& path);

// The folder of a document path: up to, not including, its last separator
// ('\' when it stands after the last '/', else '/'); the whole path when it
// has neither.
std::string folderOfPath(const std::string& path);

// The folder in which the links of the document at that path are looked up:
// its folder, or "." for a path without separator (a document in the working
// folder), where the folder would be the document's own name.
std::string linkFolderOfPath(const std::string& path);

// Re-bases a link's stored path from the document's stored folder onto the
// folder the document was actually found in. documentPath and linkPath are
// stored paths (their own separator each: '/' when they hold one, else '\'),
// folder is the actual folder ('/' separated). On 1, the re-based path is the
// first keep characters of folder, a separator, and linkPath without its first
// cut characters (rebasedLinkPath joins them); 0 when no re-basing applies.
int computeRelativeLinkPath(const std::string& documentPath, const std::string& linkPath, int& cut,
                            const std::string& folder, int& keep);
std::string rebasedLinkPath(const std::string& linkPath, int cut, const std::string& folder, int keep);

// The places where a link's stored path (already a path of this system) is
// looked for, in order, each once: the path itself when it names a folder, the
// same file name in folder, then the re-based path when there is one. A bare
// name is only ever looked up in folder, never in the working folder.
std::vector<std::string> linkLookupPlaces(const std::string& stored, const std::string& documentStoredPath,
                                          const std::string& folder);

// Where a link's stored path leads: the first of its lookup places that
// exists, else the last of them. For the links of a part's properties
// (forProduct false) a stored path naming a folder that leads nowhere gives
// the stored path again.
std::string resolveLinkPath(const std::string& stored, const std::string& documentStoredPath,
                            const std::string& folder, bool forProduct);
