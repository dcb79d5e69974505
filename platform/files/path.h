// Paths and folders. Both '\' and '/' separate (the module appends '\' to the
// host's folder texts); on disk every path is normalised to '/'. A relative
// path is taken from the process's current directory. Names are UTF-8 on
// disk, with the case as written. Thread-safe; calls touch the file system
// directly and do not block on platform locks.
#pragma once

#include <string>
#include <string_view>

// '\' -> '/', runs of separators collapsed to one.
std::string NormalizePath(std::string_view path);
// folder + name with exactly one separator between them; folder texts may or
// may not end in a separator. An empty folder gives the name as is.
std::string JoinPath(std::string_view folder, std::string_view name);

bool FileExists(std::string_view path);    // an existing regular file
bool FolderExists(std::string_view path);  // an existing directory
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolders(std::string_view path);
