#pragma once

#include <string>
#include <string_view>

namespace platform {

// A path names an existing ordinary file (not a directory, not a hidden file).
bool fileExists(const std::string &path);

// Looks in directory dir for a regular file whose name equals name without
// regard to letter case. Gives the full path of the first match, or empty.
std::string findFileNoCase(const std::string &dir, std::string_view name);

// Deletes a file; false when it could not (also when it did not exist).
bool removeFile(const std::string &path);

// Renames from to to; an existing target is replaced.
bool renameFile(const std::string &from, const std::string &to);

// Moves the file from to the name to of the same folder, never replacing
// what is there: when to is taken (even by a link or a folder), nothing
// moves and the reason is EEXIST. Tries a hard link and the removal of
// from first; where the file system refuses hard links (FAT and exFAT, some
// network shares), a rename that refuses to replace (RENAME_NOREPLACE) and,
// where even that flag is not understood, a rename right after seeing that
// to is free. That last step is safe only in a folder nobody else makes
// names in meanwhile (one held by FolderLock). False, with the system's
// error number in errorNumber, when it could not move.
bool moveWithoutReplacing(const std::string &from, const std::string &to,
                          int *errorNumber = nullptr);

// Replaces the whole file with bytes: writes a temporary file beside it,
// flushes it to disk and renames it into place, so that a crash leaves either
// the old or the new file, never half of one. Sets error (and errorNumber,
// the system's error number) on failure. The temporary file lies beside the
// file, hidden, named temporaryPrefix(name) + six letters or digits, a name
// nobody else gives a file. The name itself is replaced: a symbolic link,
// FIFO, device or directory standing under it is refused (ELOOP for a link,
// EISDIR otherwise) and nothing is written.
bool replaceFileAtomically(const std::string &path, std::string_view bytes,
                           std::string *error = nullptr, int *errorNumber = nullptr);

// The same within a folder held open (dirFd, a descriptor of the folder
// dir, which names it in messages): name, a file of that folder, is replaced
// by a temporary file made beside it, hidden and named as above, created only
// where nothing of its name is (not even a link) and never through a link,
// flushed and renamed onto name, which replaces whatever entry has that name
// (a link itself, not the file it points at). A failure leaves no temporary.
bool replaceFileAt(int dirFd, const std::string &dir, std::string_view name, std::string_view bytes,
                   std::string *error = nullptr, int *errorNumber = nullptr);

// "." + name + ".tmp-": the temporary files of a replacement of name are this
// followed by six letters or digits.
std::string temporaryPrefix(std::string_view name);

// Deletes what replaceFileAtomically leaves behind when the program is killed
// between writing its temporary file and renaming it: ordinary files in dir
// named temporaryPrefix(name) + exactly six ASCII letters or digits. Nothing
// else is touched (a parent's "Player3.dat.backup" stays). Call it only while
// the folder is the program's own (FolderLock): another copy's replacement
// in progress would lose its file. Returns how many were deleted.
int removeStaleTemporaries(const std::string &dir, std::string_view name);

// The probe files of isDirectoryWritable: probePrefix + six letters or
// digits. removeStaleProbes deletes those a kill left in dir, by the same
// rule as removeStaleTemporaries.
inline constexpr std::string_view probePrefix = ".numaro-probe-";
int removeStaleProbes(const std::string &dir);

// Makes the renames and deletions done in dir last on disk (an fsync of the
// folder: without it a power cut may undo a rename that had returned).
void syncDirectory(const std::string &dir);

// Reads a whole file; false when it cannot be read.
bool readWholeFile(const std::string &path, std::string &bytes);

// dir + "/" + name, with no doubled separator.
std::string joinPath(const std::string &dir, std::string_view name);

// True when path is an existing ordinary file this process may write to.
bool isFileWritable(const std::string &path);

// True when a file can be created in dir (tested by creating and removing a
// probe file). errorNumber, when given, tells why not.
bool isDirectoryWritable(const std::string &dir, int *errorNumber = nullptr);

} // namespace platform
