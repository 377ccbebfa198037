#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tidvex {

// The user's home folder without a trailing "/", as the uninstaller's fixed path lists use
// it: $HOME (else the password database), read once on first use. Tests and tools may put
// another folder in its place with overrideHome (nullopt returns to the real one).
std::string home();
void overrideHome(std::optional<std::string> folder);

// Where the uninstaller's related-file search and the orphan search look. Every Locations
// is built afresh, so the Application Support subfolders are read again each time. Fixed
// system folders go through paths::system() so tests can point them at a fixture.
class Locations {
public:
    // A named list of folders; order kept, duplicates possible.
    struct SearchCategory {
        std::string name;
        std::vector<std::string> paths;
    };

    Locations();

    std::string cacheDir;
    std::string tempDir;
    SearchCategory appSearch;      // "Apps"
    SearchCategory reverseSearch;  // "Reverse"
    // Folders that are never themselves an application's file, whatever it is called or
    // identified: every fixed location of both searches and every folder above one, and the
    // standard subfolders of both Library folders; standardised. The Application Support
    // folders added from the listing are each one application's and are not among them.
    std::set<std::string> reservedFolders;

    // The 18 standard Library subfolder names (compared exactly).
    static const std::vector<std::string>& standardLibrarySubdirectories();
    static bool isStandardLibrarySubdirectory(const std::string& name);
    // The user cache folder and the temporary folder ($TMPDIR, empty when unset).
    static std::pair<std::string, std::string> darwinCT();
    // Names of the folders (links followed, hidden ones included) in the home folder's
    // "Library/Application Support", in listing order; empty when it cannot be listed.
    static std::vector<std::string> listAppSupportDirectories();
};

}  // namespace tidvex
