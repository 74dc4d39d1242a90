/*
 * Gives the rest of the program its file access on a POSIX system. Nearly every public call first
 * turns its path into a real one through ResolvePath, which tries the current folder, then the
 * program folder, matching names without regard to case. Whole-file reads then go through readAll
 * and writes through WriteFileAtomic, with the text functions only converting between bytes and
 * UTF-16 units around them. TBinaryStream works on a copy of the file in memory, so its reads
 * never touch the disk. Failures come back as false, zero or an empty result; only the stream's
 * reads throw.
 */
#include "Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Empty means no override, so ProgramFolder falls back to the executable's folder.
std::string& programFolderOverride() {
    static std::string folder;
    return folder;
}

// Shared by SetWriteFailureForTests and writeAllFd; a negative count means writes run to their
// end.
long long& writeFailureAfter() {
    static long long bytes = -1;
    return bytes;
}

// True for folders and devices too. stat follows symbolic links, so a link whose target is gone
// counts as missing.
bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// An empty `dir` yields the bare name, which keeps the path relative to the current folder;
// without that case it would turn into "/name".
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The entry of `dir` whose name equals `name` ignoring case (Polish letters
// included), or "" when there is none.
std::string findIgnoringCase(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    // Folded once before the loop; each entry is folded the same way, and the first match in
    // directory order wins.
    const UString want = LowerCase(fromUtf8(name));
    std::string found;
    while (dirent* e = ::readdir(d)) {
        if (LowerCase(fromUtf8(e->d_name)) == want) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Walks `rel` below `base` component by component, taking the exact name
// when it exists and a case-insensitive match otherwise.
bool resolveBelow(const std::string& base, const std::string& rel, std::string& out) {
    std::string cur = base;
    size_t pos = 0;
    // The last part ends at rel.size(), which sets `pos` to one past it and ends the loop. For
    // "a/b" the parts are [0,1) and [2,3), then pos is 4. An empty `rel` passes once with an empty
    // part and resolves to `base` itself.
    while (pos <= rel.size()) {
        size_t slash = rel.find('/', pos);
        if (slash == std::string::npos) slash = rel.size();
        std::string part = rel.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty() || part == ".") continue;
        std::string next = joinPath(cur, part);
        // ".." is joined as it stands, since it names no entry to match by case. For
        // "data/GUI.txt" where the disk has "Data/gui.txt", each part misses its exact name, is
        // looked up in the folder found so far, and the result is "Data/gui.txt".
        if (part != ".." && !exists(next)) {
            std::string match = findIgnoringCase(cur, part);
            if (match.empty()) return false;
            next = joinPath(cur, match);
        }
        cur = next;
    }
    // Set only when every part was found, so a failed attempt leaves `out` as it was for the
    // caller's next try.
    out = cur;
    return true;
}

std::string resolveFor(UStringView path) { return ResolvePath(path); }

// The file's bytes, or its first `limit` bytes.
bool readAll(const std::string& path, std::vector<uint8_t>& out, size_t limit = SIZE_MAX) {
    // Opened without waiting: a FIFO (or a device) put where a file belongs
    // would otherwise block the game until something writes to it. Only
    // regular files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return false;
    }
    // Straight into place at the size the file has; a file still growing
    // is read on to its end.
    out.resize(std::min(size_t(std::max<off_t>(st.st_size, 0)), limit));
    // fread may deliver less than fstat promised, for instance if the file shrank meanwhile; the
    // second resize cuts the buffer to the bytes that really came.
    out.resize(std::fread(out.data(), 1, out.size(), f));
    uint8_t buf[65536];
    size_t n;
    while (out.size() < limit && (n = std::fread(buf, 1, std::min(sizeof buf, limit - out.size()), f)) > 0)
        out.insert(out.end(), buf, buf + n);
    // Must be asked before fclose, which ends the stream's life. On an error `out` still holds the
    // bytes read so far, so callers go by the result.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool writeAllFd(int fd, const uint8_t* data, size_t size) {
    long long failAfter = writeFailureAfter();
    size_t limit = size;
    // With a failure set at 10 bytes and 100 to write, 10 bytes reach the file and the function
    // reports failure; with 100 or more allowed, the write succeeds normally.
    if (failAfter >= 0 && size_t(failAfter) < size) limit = size_t(failAfter);
    size_t done = 0;
    while (done < limit) {
        // write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on
        // from `done` until the limit is reached.
        ssize_t w = ::write(fd, data + done, limit - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(w);
    }
    return failAfter < 0 || size_t(failAfter) >= size;
}

// Permission bits for the file that will replace `target`: those of the existing file, or what a
// plain creation would give, such as 0644 under a umask of 022.
mode_t newFileMode(const std::string& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    // The mask can only be read by setting another one, so it is put back at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string ProgramFolder() {
    if (!programFolderOverride().empty()) return programFolderOverride();
    static const std::string folder = [] {
        char buf[PATH_MAX];
        // readlink adds no terminator; the string is built from the returned length.
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0) return CurrentDir();
        std::string exe(buf, size_t(n));
        size_t slash = exe.rfind('/');
        return slash == 0 ? std::string("/") : exe.substr(0, slash);
    }();
    return folder;
}

// An empty folder brings back the executable's own, which ProgramFolder works out once and keeps.
void SetProgramFolder(const std::string& folder) { programFolderOverride() = folder; }

std::string ResolvePath(UStringView path) { return ResolvePath(toUtf8(path)); }

std::string ResolvePath(const std::string& utf8Path) {
    if (utf8Path.empty()) return utf8Path;
    // User-folder paths are exact: given back without a look at the disk.
    if (utf8Path[0] == '/' || utf8Path[0] == '\\') return utf8Path;
    // Looks from the current folder, with the spelling untouched, before any directory has to be
    // scanned.
    if (exists(utf8Path)) return utf8Path;
    std::string p = utf8Path;
    std::replace(p.begin(), p.end(), '\\', '/');
    std::string out;
    // Relative: the current folder first (the model reader changes into a
    // model's folder), then the program folder.
    if (resolveBelow("", p, out)) return out;
    const std::string base = ProgramFolder();
    if (resolveBelow(base, p, out)) return out;
    // A file still to be written: its folder may yet be matched ignoring case.
    const size_t slash = p.rfind('/');
    // For "data/new.txt" where only "Data" exists below the program folder, the result is
    // "Data/new.txt" there, so a new file lands in the existing folder instead of needing a second
    // one that differs by case.
    if (slash != std::string::npos && slash > 0 && resolveBelow(base, p.substr(0, slash), out))
        return joinPath(out, p.substr(slash + 1));
    return joinPath(base, p);
}

std::string CurrentDir() {
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

// Relative paths are tried from the current folder first, so a change here also changes what later
// ResolvePath calls find.
bool ChangeDir(const std::string& dir) { return ::chdir(ResolvePath(dir).c_str()) == 0; }

int FileKind(UStringView path) {
    if (path.empty()) return 0;
    struct stat st;
    if (::stat(resolveFor(path).c_str(), &st) != 0) return 0;
    // Whatever is not a folder counts as a file, devices included; links are judged by their
    // target.
    return S_ISDIR(st.st_mode) ? 2 : 1;
}

bool MakeDirectory(UStringView path) {
    const std::string p = resolveFor(path);
    ::mkdir(p.c_str(), 0755);
    // The outcome of mkdir is not looked at: a folder that was already there counts as success,
    // while a file of that name gives false.
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFile(UStringView path) { return ::unlink(resolveFor(path).c_str()) == 0; }

bool DeleteEmptyDirectory(UStringView path) { return ::rmdir(resolveFor(path).c_str()) == 0; }

bool DeleteDirectoryTree(UStringView path) {
    std::error_code ec;
    const std::string p = resolveFor(path);
    // A missing path or a plain file is refused here, because remove_all would delete a file and
    // report no error for a missing path.
    if (!fs::is_directory(p, ec)) return false;
    fs::remove_all(p, ec);
    return !ec;
}

bool RenameFile(UStringView from, UStringView to) {
    return std::rename(resolveFor(from).c_str(), resolveFor(to).c_str()) == 0;
}

std::vector<UString> ListDirectory(UStringView path) {
    std::vector<UString> names;
    DIR* d = ::opendir(resolveFor(path).c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.push_back(fromUtf8(e->d_name));
    }
    ::closedir(d);
    // readdir gives entries in no set order; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

UString CommonAppDataFolder() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, so the result does not depend on the current folder.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            if (passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
        }
        base = std::string(home ? home : "") + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // The game makes only its own folder, without parents; a fresh account
    // may not have the data folder yet.
    std::error_code ec;
    // Errors are collected in `ec` and dropped: the path is returned even if the folder could not
    // be made.
    fs::create_directories(base, ec);
    return fromUtf8(base);
}

bool ReadTextFile(UStringView path, UString& out) {
    std::vector<uint8_t> b;
    if (!readAll(resolveFor(path), b)) return false;
    out.clear();
    const size_t n = b.size();
    if (n >= 2 && (b[0] == 0xFF && b[1] == 0xFE)) {
        out.reserve(n / 2);
        // Starts past the two-byte mark and takes low byte first: 05 01 becomes 0x0105. The i + 1
        // < n test drops an odd last byte instead of reading past the buffer.
        for (size_t i = 2; i + 1 < n; i += 2) out += char16_t(b[i] | (b[i + 1] << 8));
    } else if (n >= 2 && (b[0] == 0xFE && b[1] == 0xFF)) {
        out.reserve(n / 2);
        for (size_t i = 2; i + 1 < n; i += 2) out += char16_t((b[i] << 8) | b[i + 1]);
    } else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        out = fromUtf8(std::string_view(reinterpret_cast<const char*>(b.data()) + 3, n - 3));
    } else {
        out = fromLatin1(std::string_view(reinterpret_cast<const char*>(b.data()), n));
    }
    return true;
}

bool ReadBinaryFile(UStringView path, std::vector<uint8_t>& out) {
    return readAll(resolveFor(path), out);
}

bool ReadBinaryFileHead(UStringView path, size_t limit, std::vector<uint8_t>& out) {
    return readAll(resolveFor(path), out, limit);
}

namespace {

constexpr char kTempMark[] = ".tmp";
constexpr size_t kTempSuffix = 6;  // the XXXXXX that mkstemp fills

// "." + a target name + ".tmp" + six letters or digits.
bool isWriteLeftover(const std::string& name) {
    // The tail is 4 + 6 = 10 characters, sizeof counting the terminator that is taken off. The
    // shortest match is 12 long: a dot, one character of the target's name and the tail.
    const size_t tail = sizeof(kTempMark) - 1 + kTempSuffix;
    if (name.size() < 2 + tail || name[0] != '.') return false;
    const size_t mark = name.size() - tail;
    if (name.compare(mark, sizeof(kTempMark) - 1, kTempMark) != 0) return false;
    return std::all_of(name.end() - kTempSuffix, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

int removeLeftoversIn(const std::string& dir, int depth) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    std::vector<std::string> names;
    // All names are gathered and the folder closed before anything is deleted or entered, so
    // deletions cannot disturb the listing and descending holds no folder open.
    while (dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
    ::closedir(d);
    int removed = 0;
    for (const std::string& name : names) {
        const std::string path = joinPath(dir, name);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // Depth 0 looks in `dir` alone; 1 adds its direct subfolders.
            if (depth > 0) removed += removeLeftoversIn(path, depth - 1);
        } else if (S_ISREG(st.st_mode) && isWriteLeftover(name) && ::unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace

bool WriteFileAtomic(UStringView path, const void* data, size_t size) {
    const std::string target = resolveFor(path);
    if (target.empty()) return false;
    size_t slash = target.rfind('/');
    // The temporary file shares the target's folder because rename cannot cross file systems.
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string tmp = joinPath(dir, "." + name + kTempMark + std::string(kTempSuffix, 'X'));
    // mkstemp writes the chosen letters into its argument, so it needs a writable, terminated
    // buffer; the real name is copied back afterwards.
    std::vector<char> tmpl(tmp.begin(), tmp.end());
    tmpl.push_back('\0');
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    tmp = tmpl.data();
    // mkstemp creates the file readable by its owner only; the target's mode is applied before the
    // rename makes it visible.
    bool ok = ::fchmod(fd, newFileMode(target)) == 0;
    ok = ok && writeAllFd(fd, static_cast<const uint8_t*>(data), size);
    // The contents must be on disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place, so a folder that cannot be opened or synced does not turn
    // success into failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

int RemoveWriteLeftovers(UStringView folder, int depth) { return removeLeftoversIn(resolveFor(folder), depth); }

namespace {

// `text` one byte a code unit, in a single pass; false when some unit does
// not fit a byte. Fixed blocks of local copies let the compiler use vector
// instructions (a save's text is tens of thousands of units).
bool narrowed(UStringView text, std::string& bytes) {
    constexpr size_t kBlock = 16;
    bytes.resize(text.size());
    char16_t high = 0;
    size_t i = 0;
    for (; i + kBlock <= text.size(); i += kBlock) {
        char16_t in[kBlock];
        char out[kBlock];
        std::memcpy(in, text.data() + i, sizeof in);
        for (size_t j = 0; j < kBlock; ++j) {
            out[j] = char(in[j]);
            // OR never clears a bit, so one wide unit anywhere keeps the total above 255: 0x41 |
            // 0x105 is 0x145. One test at the end then serves the whole text.
            high |= in[j];
        }
        std::memcpy(bytes.data() + i, out, sizeof out);
    }
    // The up to 15 units left after the full blocks; 20 units make one block and 4 here.
    for (; i < text.size(); ++i) {
        bytes[i] = char(text[i]);
        high |= text[i];
    }
    return high <= 255;
}

}  // namespace

bool WriteTextFile(UStringView path, UStringView text) {
    std::string bytes;
    if (!narrowed(text, bytes)) {
        // narrowed has already filled the buffer with cut-off units, so it is started again. The
        // mark FF FE goes first, which ReadTextFile recognises, then each unit low byte first.
        bytes.clear();
        bytes.reserve(2 + text.size() * 2);
        bytes += '\xFF';
        bytes += '\xFE';
        for (char16_t c : text) {
            bytes += char(c & 0xFF);
            bytes += char(c >> 8);
        }
    }
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}

bool WriteLatin1File(UStringView path, UStringView text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t c : text) bytes += char(c & 0xFF);
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}

void SetWriteFailureForTests(long long bytesBeforeFail) { writeFailureAfter() = bytesBeforeFail; }

// --- TBinaryStream ---------------------------------------------------------

bool TBinaryStream::Open(UStringView path, TBinaryStream& out) {
    std::vector<uint8_t> bytes;
    if (!ReadBinaryFile(path, bytes)) return false;
    // `out` is replaced only after a complete read, and starts at position 0.
    out = TBinaryStream(std::move(bytes));
    return true;
}

void TBinaryStream::need(size_t n) const {
    // Compares with the bytes remaining, as pos_ + n could wrap for a huge n. With 10 bytes and
    // pos_ at 8, 2 remain and need(4) throws. Readers call this before moving pos_, so a failed
    // read leaves the position alone.
    if (n > data_.size() - std::min(pos_, data_.size())) throw TStreamReadException();
}

int32_t TBinaryStream::ReadInt() {
    need(4);
    // Built from unsigned bytes, so the result does not depend on the machine's byte order: 01 02
    // 00 00 gives 513.
    uint32_t v = uint32_t(data_[pos_]) | (uint32_t(data_[pos_ + 1]) << 8) |
                 (uint32_t(data_[pos_ + 2]) << 16) | (uint32_t(data_[pos_ + 3]) << 24);
    pos_ += 4;
    return int32_t(v);
}

float TBinaryStream::ReadFloat() {
    int32_t bits = ReadInt();
    float f;
    // Copies the bit pattern without converting the number: 0x3F800000 becomes 1.0.
    std::memcpy(&f, &bits, 4);
    return f;
}

uint8_t TBinaryStream::ReadByte() {
    need(1);
    return data_[pos_++];
}

std::string TBinaryStream::ReadCString() {
    auto begin = data_.begin() + std::ptrdiff_t(std::min(pos_, data_.size()));
    auto zero = std::find(begin, data_.end(), uint8_t(0));
    if (zero == data_.end()) throw TStreamReadException();  // no terminator before the end
    std::string s(begin, zero);
    // Steps over the terminator too: "ab" moves the position by 3.
    pos_ += s.size() + 1;
    return s;
}

// Zero bytes are kept, unlike in ReadCString; the length alone ends the string.
std::string TBinaryStream::ReadBytes(size_t n) {
    need(n);
    std::string s(reinterpret_cast<const char*>(data_.data()) + pos_, n);
    pos_ += n;
    return s;
}

void TBinaryStream::Seek(size_t pos) { pos_ = std::min(pos, data_.size()); }
