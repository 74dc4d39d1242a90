// Files, folders and text files.
//
// Content paths ("data/gui_main.gui") are relative to the program folder and
// use "/"; when the exact name is missing they are resolved ignoring case,
// part by part. Paths that start with "/" or name an existing file as given
// are used as they are (user-folder paths are absolute).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Text.h"

// The folder of the executable; start-up changes the current directory to it.
std::string ProgramFolder();
void SetProgramFolder(const std::string& folder);  // tests
// Resolves a content or absolute path to an existing file system path when
// possible (case-insensitive fallback); otherwise returns it unchanged
// (relative paths then made relative to the program folder).
std::string ResolvePath(UStringView path);
std::string ResolvePath(const std::string& utf8Path);

std::string CurrentDir();
bool ChangeDir(const std::string& dir);

// 0 missing, 1 file, 2 directory.
int FileKind(UStringView path);
// Makes one folder (no parents); true when it exists afterwards.
bool MakeDirectory(UStringView path);
bool DeleteFile(UStringView path);
bool DeleteDirectoryTree(UStringView path);
// Removes a folder only when it holds nothing.
bool DeleteEmptyDirectory(UStringView path);
bool RenameFile(UStringView from, UStringView to);
std::vector<UString> ListDirectory(UStringView path);  // names only, sorted

// The common application-data folder: $XDG_DATA_HOME, else ~/.local/share.
UString CommonAppDataFolder();

// Reads a whole text file: a UTF-16 (LE or BE) or UTF-8 byte-order mark
// selects the encoding, otherwise one byte per character.
// Returns false when the file cannot be read.
bool ReadTextFile(UStringView path, UString& out);
// Whole file as bytes; false when it cannot be read.
bool ReadBinaryFile(UStringView path, std::vector<uint8_t>& out);
// At most the first `limit` bytes; false when the file cannot be read.
bool ReadBinaryFileHead(UStringView path, size_t limit, std::vector<uint8_t>& out);

// Every write goes through WriteFileAtomic: a temporary file beside the
// target, flushed, then renamed over it. False when any step fails (the old
// file is then untouched).
bool WriteFileAtomic(UStringView path, const void* data, size_t size);
// One byte per character when every code unit fits in a byte, otherwise
// UTF-16LE with a byte-order mark.
bool WriteTextFile(UStringView path, UStringView text);
// One byte per character whatever the characters (codes above 255 keep
// their low byte), as the options file is written.
bool WriteLatin1File(UStringView path, UStringView text);

// Removes the temporary files that WriteFileAtomic left behind when the
// program was killed during a write: files named "." + target + ".tmp" and
// six letters or digits, in `folder` and its folders down to `depth` levels
// (symbolic links are not followed). Returns how many were removed.
int RemoveWriteLeftovers(UStringView folder, int depth);

// Test hook: make every WriteFileAtomic fail after writing `bytesBeforeFail`
// bytes of the temporary file (-1 turns the failure off).
void SetWriteFailureForTests(long long bytesBeforeFail);

// A little-endian binary stream for the model reader. Reading past the end
// raises TStreamReadException.
class TStreamReadException : public std::exception {
public:
    const char* what() const noexcept override { return "Error reading from stream"; }
};

class TBinaryStream {
public:
    TBinaryStream() = default;
    explicit TBinaryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
    static bool Open(UStringView path, TBinaryStream& out);

    int32_t ReadInt();
    float ReadFloat();
    uint8_t ReadByte();
    // Zero-terminated 8-bit string (terminator consumed).
    std::string ReadCString();
    std::string ReadBytes(size_t n);

    size_t Pos() const { return pos_; }
    size_t Size() const { return data_.size(); }
    void Seek(size_t pos);  // clamped to Size()
    bool Eof() const { return pos_ >= data_.size(); }

private:
    void need(size_t n) const;
    std::vector<uint8_t> data_;
    size_t pos_ = 0;
};
