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
// The temporary file is named path + kAtomicTempInfix + six characters.
inline constexpr const char* kAtomicTempInfix = ".tmp";
bool WriteFileAtomic(const std::string& path, const std::string& bytes);

// Removes the regular files of folder named prefix followed by exactly six
// letters or digits (what mkstemp makes of "XXXXXX"): temporary files a
// process of ours left when it was killed. Nothing else is touched; returns
// how many were removed.
int RemoveLeftoverTempFiles(const std::string& folder, const std::string& prefix);
bool ReadFile(const std::string& path, std::string* bytes);
bool FileExists(const std::string& path);
