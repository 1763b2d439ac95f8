#pragma once
// The program's vocabulary for files: its own name and folder, the parts of a path,
// folder scans, existence and size tests and folder creation. Paths are system paths
// ('\' separators); lower-casing touches the letters A to Z only. Failures come back
// as false, 0 or empty text and are not logged.
#include "base/utils/Types.h"

// The executable's name without folder and extension, lower-cased, cut before "-develop".
WString GetModuleName();
// The same rule applied to a given executable path.
WString GetModuleNameOf(const WString& modulePath);
// The folder the program's data lies in, without a trailing backslash: the one chosen by
// EnterApplicationFolder, else the executable's folder.
WString GetApplicationPath();
// Settles, before anything reads data, the folder the program works in: the executable's
// folder when it holds the start-up definition "<module name>.def" (the data laid out
// around the program), else the working folder when it does (the build's run:
// build/skyroute started in build/data). It becomes the working folder too, so that
// relative names reach it. False, with nothing changed, when neither holds it.
bool EnterApplicationFolder();
// The current user's application data folder (created when missing).
WString GetRoamingFolder();

// File name without folder and extension.
WString GetFileName(const WString& path, bool lower);
// Everything after the last backslash (a slash does not separate here).
WString GetFileNameWithExtension(const WString& path);
// The extension with its dot, lower-cased; empty when there is none.
WString GetExtension(const WString& path);
// Drive and folder, lower-cased, without the trailing separator.
WString GetFolder(const WString& path);
// name: lower-cased file name without extension; folder: as GetFolder.
void SplitPath(const WString& path, WString& name, WString& folder);
void SplitPathNarrow(const String& path, WString& name, WString& folder);
void ToBackslashes(WString& path);
// The folder of path without the first base.size() characters, or "." when nothing is left.
bool GetRelativeFolder(const WString& base, const WString& path, WString& relative);

// Appends the files of folder whose extension (with its dot) matches without regard to
// case; returns how many were appended. Files found below the first level are always
// appended lower-cased.
uint32 FindFiles(const WString& folder, const WString& extension, bool recursive, WStringList& out,
                 bool lower);
bool FileExists(const WString& path);
// The file in the folder (a separator is added when the folder lacks one). An empty folder
// tests the name as given, not a path from the root; only regular files count.
bool FileExists(const WString& folder, const WString& file);
// True when the folder exists or could be made (one level only).
bool EnsureFolder(const WString& path);
bool GetFileSize(const WString& path, uint64& size);

// Whether the application runs in any of the network roles of mask; false without one.
bool HasNetworkMode(uint32 mask);

// Reads a whole file in one go; false when it is missing or unreadable.
bool ReadWholeFile(const WString& path, STDvector<uint8>& out);
