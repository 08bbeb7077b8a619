#pragma once
// The program folder and path helpers. Paths use '/'; texts written the
// Windows way ("Config\Temp\") go through ToNativePath once.
#include <string>

// The folder of the executable with a trailing '/'. Tests may point it at a
// fixture folder with SetExeDirForTesting.
std::string ProgramDir();
void SetExeDirForTesting(const std::string& dir);

// Every '\' becomes '/'.
std::string ToNativePath(std::string path);

// The part after the last '/' or '\'.
std::string BaseName(const std::string& path);
// Up to and including the last '/' or '\' (empty when there is none).
std::string DirName(const std::string& path);

// Creates the folder and its parents, mode 0700 for the ones it creates.
bool MakeDirs(const std::string& dir);

// Writes the bytes to a temporary file beside the path (mode 0600) and
// renames it over the path. False when anything fails; nothing is left.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);
bool ReadFile(const std::string& path, std::string* bytes);
bool FileExists(const std::string& path);
