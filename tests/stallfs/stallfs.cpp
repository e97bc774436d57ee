// stallfs MOUNTPOINT FOLDER LIMIT_SECONDS [writable]
//
// Shows the regular files of FOLDER, read-only, at MOUNTPOINT: a FUSE file system spoken to
// over /dev/fuse directly, so that it needs no library. With "writable" it shows the whole of
// FOLDER instead, folders included, and passes writes, renames and removals on to it. It
// answers until told otherwise:
//   SIGUSR1  every request from now on goes unanswered (stat() waits, as on a stalled share)
//   SIGUSR2  reads from now on go unanswered (a file opens, then its reads wait)
//   SIGHUP   it answers again, the requests it held first, in the order they came
//   SIGTERM  it goes: every waiting call fails, and the mount is taken away.
// A stall lasts at most LIMIT_SECONDS, after which it goes as on SIGTERM, so that a test whose
// program waits in the kernel fails instead of hanging. Prints "mounted" once it serves.
// Mounting needs root (CAP_SYS_ADMIN) and /dev/fuse; it says why not and exits 2 otherwise.

#include <linux/fuse.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// The signal handler only sets these flags; serve() and the loop in main() act on them. This is
// the type a handler may write while the program reads it.
volatile sig_atomic_t stallAll = 0;
volatile sig_atomic_t stallReads = 0;
volatile sig_atomic_t leave = 0;
volatile sig_atomic_t resume = 0;

std::string folder;
// Filled once, before mounting, so an index keeps its meaning for the whole run and a file added
// to FOLDER later is not shown. The root is node 1, so names[0] is node 2.
std::vector<std::string> names; // node 2 + i is names[i]

// SIGALRM sets no flag: its arrival is enough, as it ends the read() in main() with EINTR. Of the
// signals main() installs, SIGTERM and SIGINT are left to set leave.
void onSignal(int number)
{
    if (number == SIGUSR1)
        stallAll = 1;
    else if (number == SIGUSR2)
        stallReads = 1;
    else if (number == SIGHUP)
        resume = 1;
    else if (number != SIGALRM)
        leave = 1;
}

// Sends one answer, with header and body in a single writev(), because the kernel takes each write
// to the device as one whole reply. The unique number ties it to its request. Errors go out
// negative and without a body: ENOENT, which is 2, gives error -2 and a length of 16, the header
// alone.
void reply(int fd, uint64_t unique, int error, const void *body = nullptr, size_t size = 0)
{
    fuse_out_header header{};
    header.len = uint32_t(sizeof header + (error ? 0 : size));
    header.error = -error;
    header.unique = unique;
    iovec parts[2] = {{&header, sizeof header}, {const_cast<void *>(body), error ? 0 : size}};
    // ENOENT here means that the kernel no longer has the request, as after an interrupted call,
    // so there is nobody left to answer.
    if (writev(fd, parts, error || size == 0 ? 1 : 2) < 0 && errno != ENOENT)
        std::perror("stallfs: writev");
}

// The read-only form's attributes: kind, size, blocks and modification time come from the real
// file, while the permissions are fixed and the owner is this process. All three times show the
// modification time.
void fillAttr(fuse_attr &attr, uint64_t node, const struct stat &status)
{
    attr = {};
    attr.ino = node;
    attr.size = uint64_t(status.st_size);
    attr.blocks = uint64_t(status.st_blocks);
    attr.mtime = attr.atime = attr.ctime = uint64_t(status.st_mtime);
    attr.mode = S_ISDIR(status.st_mode) ? (S_IFDIR | 0755) : (S_IFREG | 0444);
    attr.nlink = S_ISDIR(status.st_mode) ? 2 : 1;
    attr.uid = getuid();
    attr.gid = getgid();
    attr.blksize = 4096;
}

// Asks the disk at each call, so a changed size shows at once, and a file removed since the start
// gives false. The status is filled only when this returns true.
bool statNode(uint64_t node, struct stat &status)
{
    if (node == FUSE_ROOT_ID)
        return ::stat(folder.c_str(), &status) == 0;
    if (node < 2 || node - 2 >= names.size())
        return false;
    return ::stat((folder + "/" + names[node - 2]).c_str(), &status) == 0;
}


// The writable form: every node is a path inside FOLDER, looked up again at each request.
std::vector<std::string> paths; // node 2 + i is paths[i], relative to FOLDER

// Gives an empty string for a node outside the table, so that the system call made with it fails.
std::string pathOf(uint64_t node)
{
    if (node == FUSE_ROOT_ID)
        return folder;
    if (node < 2 || node - 2 >= paths.size())
        return {};
    return folder + "/" + paths[node - 2];
}

// The parent must be the root or a node that nodeFor() has given out, as its index is not checked
// here.
std::string relativeOf(uint64_t parent, const std::string &name)
{
    if (parent == FUSE_ROOT_ID)
        return name;
    return paths[parent - 2] + "/" + name;
}

// Entries are renamed but never taken out, so a number the kernel remembers stays within the
// table. A new path is numbered after the push: as the third entry it makes the size 3 and gets
// node 4, which is index 2 plus 2.
uint64_t nodeFor(const std::string &relative)
{
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == relative)
            return i + 2;
    paths.push_back(relative);
    return paths.size() + 1;
}

// Unlike fillAttr(), passes on the real permissions, owner, link count and separate times down to
// the nanosecond; only the block size is fixed.
void fillRealAttr(fuse_attr &attr, uint64_t node, const struct stat &status)
{
    attr = {};
    attr.ino = node;
    attr.size = uint64_t(status.st_size);
    attr.blocks = uint64_t(status.st_blocks);
    attr.atime = uint64_t(status.st_atim.tv_sec);
    attr.mtime = uint64_t(status.st_mtim.tv_sec);
    attr.ctime = uint64_t(status.st_ctim.tv_sec);
    attr.atimensec = uint32_t(status.st_atim.tv_nsec);
    attr.mtimensec = uint32_t(status.st_mtim.tv_nsec);
    attr.ctimensec = uint32_t(status.st_ctim.tv_nsec);
    attr.mode = status.st_mode;
    attr.nlink = uint32_t(status.st_nlink);
    attr.uid = status.st_uid;
    attr.gid = status.st_gid;
    attr.blksize = 4096;
}

// Answers with the entry of a name just looked up or made; nothing cached, as in the other form.
void replyEntry(int fd, uint64_t unique, uint64_t parent, const std::string &name)
{
    const std::string relative = relativeOf(parent, name);
    struct stat status;
    // lstat() shows a symbolic link as itself instead of its target. It runs before nodeFor(), so
    // a name that does not exist adds no node.
    if (::lstat((folder + "/" + relative).c_str(), &status) != 0) {
        reply(fd, unique, errno);
        return;
    }
    fuse_entry_out out{};
    out.nodeid = nodeFor(relative);
    fillRealAttr(out.attr, out.nodeid, status);
    reply(fd, unique, 0, &out, sizeof out);
}

// With an open descriptor the answer holds even after the file has lost its name; with -1 the
// node's path is used.
void replyAttr(int fd, uint64_t unique, uint64_t node, int file)
{
    struct stat status;
    if ((file >= 0 ? ::fstat(file, &status) : ::lstat(pathOf(node).c_str(), &status)) != 0) {
        reply(fd, unique, errno);
        return;
    }
    fuse_attr_out out{};
    fillRealAttr(out.attr, node, status);
    reply(fd, unique, 0, &out, sizeof out);
}

// The result must come straight from the system call it reports, since errno is read only here.
void replyDone(int fd, uint64_t unique, int result)
{
    reply(fd, unique, result == 0 ? 0 : errno);
}

// A rename moves the nodes of the old path, and of everything under it, to the new one.
void renamed(const std::string &from, const std::string &to)
{
    // This pass must come first: after the second one, the entries just moved would match the new
    // name too and be wiped out. The wiped entries keep their places, so the nodes after them keep
    // their numbers.
    for (std::string &path : paths) {
        if (path == to || path.compare(0, to.size() + 1, to + "/") == 0)
            path = "\n"; // what stood at the new name is gone
    }
    // Renaming "a" to "b" turns "a" into "b" and "a/x" into "b/x". The slash in the comparison
    // keeps "ab" from being taken for something under "a".
    for (std::string &path : paths) {
        if (path == from)
            path = to;
        else if (path.compare(0, from.size() + 1, from + "/") == 0)
            path = to + path.substr(from.size());
    }
}

// Carries out one request on FOLDER with the matching system call and answers with its result or
// its errno. The handles given to the kernel are this process's own descriptors: they come back in
// reads, writes and syncs, and stay open until a release request closes them. Each case must reply
// exactly once, since a caller without a reply waits.
void serveWritable(int fd, const fuse_in_header *in, const char *body, size_t length)
{
    const size_t size = length - sizeof *in;
    const std::string path = pathOf(in->nodeid);
    switch (in->opcode) {
    case FUSE_LOOKUP:
        replyEntry(fd, in->unique, in->nodeid, std::string(body, strnlen(body, size)));
        return;
    case FUSE_GETATTR: {
        const auto *get = reinterpret_cast<const fuse_getattr_in *>(body);
        // The handle field means something only when its flag is set; otherwise the file is found
        // by its path.
        replyAttr(fd, in->unique, in->nodeid, get->getattr_flags & FUSE_GETATTR_FH ? int(get->fh) : -1);
        return;
    }
    case FUSE_SETATTR: {
        const auto *set = reinterpret_cast<const fuse_setattr_in *>(body);
        // The changes are made in turn. Once one fails, "?:" keeps its -1 and skips the later
        // calls, so errno below still belongs to the one that failed.
        int result = 0;
        if (set->valid & FATTR_MODE)
            result = result ?: ::chmod(path.c_str(), set->mode & 07777);
        // An id of -1 tells lchown() to leave that one as it is, so owner and group can change
        // separately.
        if (set->valid & (FATTR_UID | FATTR_GID))
            result = result ?: ::lchown(path.c_str(), set->valid & FATTR_UID ? set->uid : uid_t(-1),
                                        set->valid & FATTR_GID ? set->gid : gid_t(-1));
        if (set->valid & FATTR_SIZE)
            result = result ?: (set->valid & FATTR_FH ? ::ftruncate(int(set->fh), off_t(set->size))
                                                      : ::truncate(path.c_str(), off_t(set->size)));
        // utimensat() takes both times at once, so the one not asked for is marked UTIME_OMIT and
        // keeps its value.
        if (set->valid & (FATTR_ATIME | FATTR_MTIME)) {
            timespec times[2] = {{time_t(set->atime), long(set->atimensec)}, {time_t(set->mtime), long(set->mtimensec)}};
            if (!(set->valid & FATTR_ATIME))
                times[0].tv_nsec = UTIME_OMIT;
            if (!(set->valid & FATTR_MTIME))
                times[1].tv_nsec = UTIME_OMIT;
            result = result ?: ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
        }
        if (result != 0) {
            reply(fd, in->unique, errno);
            return;
        }
        replyAttr(fd, in->unique, in->nodeid, -1);
        return;
    }
    case FUSE_MKDIR: {
        const auto *make = reinterpret_cast<const fuse_mkdir_in *>(body);
        // The name follows the fixed part of the request and ends with a null byte.
        const std::string name(body + sizeof *make);
        // The caller's umask comes with the request: mode 0777 with umask 022 leaves 0755, from
        // which mkdir() then also takes this process's own umask.
        if (::mkdir((path + "/" + name).c_str(), make->mode & ~make->umask & 07777) != 0) {
            reply(fd, in->unique, errno);
            return;
        }
        replyEntry(fd, in->unique, in->nodeid, name);
        return;
    }
    case FUSE_CREATE: {
        const auto *create = reinterpret_cast<const fuse_create_in *>(body);
        const std::string name(body + sizeof *create);
        const int file = ::open((path + "/" + name).c_str(), int(create->flags) | O_CREAT | O_CLOEXEC,
                                create->mode & ~create->umask & 07777);
        if (file < 0) {
            reply(fd, in->unique, errno);
            return;
        }
        // Creating is a lookup and an open in one request, so the reply is both structures, one
        // right after the other.
        struct {
            fuse_entry_out entry;
            fuse_open_out open;
        } out{};
        struct stat status;
        ::fstat(file, &status);
        out.entry.nodeid = nodeFor(relativeOf(in->nodeid, name));
        fillRealAttr(out.entry.attr, out.entry.nodeid, status);
        // The descriptor stays open as the file's handle until FUSE_RELEASE.
        out.open.fh = uint64_t(file);
        out.open.open_flags = FOPEN_DIRECT_IO;
        reply(fd, in->unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_OPEN:
    case FUSE_OPENDIR: {
        const auto *open = reinterpret_cast<const fuse_open_in *>(body);
        // A file that must be made arrives as FUSE_CREATE, so the creation flags are dropped here.
        // A folder's handle serves its sync and release, while FUSE_READDIR opens the folder again
        // by path.
        const int flags = in->opcode == FUSE_OPENDIR ? O_RDONLY | O_DIRECTORY : int(open->flags) & ~(O_CREAT | O_EXCL);
        const int file = ::open(path.c_str(), flags | O_CLOEXEC);
        if (file < 0) {
            reply(fd, in->unique, errno);
            return;
        }
        fuse_open_out out{};
        out.fh = uint64_t(file);
        out.open_flags = FOPEN_DIRECT_IO;
        reply(fd, in->unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_READ: {
        const auto *read = reinterpret_cast<const fuse_read_in *>(body);
        std::vector<char> data(read->size);
        // At the end of the file pread() gives 0, and the empty reply tells the reader so; a short
        // read is passed on with its real size.
        const ssize_t got = ::pread(int(read->fh), data.data(), data.size(), off_t(read->offset));
        if (got < 0)
            reply(fd, in->unique, errno);
        else
            reply(fd, in->unique, 0, data.data(), size_t(got));
        return;
    }
    case FUSE_WRITE: {
        const auto *write = reinterpret_cast<const fuse_write_in *>(body);
        const ssize_t put = ::pwrite(int(write->fh), body + sizeof *write, write->size, off_t(write->offset));
        if (put < 0) {
            reply(fd, in->unique, errno);
            return;
        }
        fuse_write_out out{};
        // The count really written goes back, so a short write is seen as one by the caller.
        out.size = uint32_t(put);
        reply(fd, in->unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_READDIR: {
        const auto *read = reinterpret_cast<const fuse_read_in *>(body);
        std::vector<char> out;
        // The folder is read from its start at every request, and the entries already delivered
        // are skipped. Once all of them are skipped the reply is empty, which ends the listing.
        if (DIR *dir = ::opendir(path.c_str())) {
            uint64_t index = 0;
            while (const dirent *entry = ::readdir(dir)) {
                if (index++ < read->offset)
                    continue;
                const size_t nameLength = std::strlen(entry->d_name);
                // Records are padded to a multiple of 8 bytes: a name of 5 letters takes 24 + 5 =
                // 29, rounded up to 32.
                const size_t record = FUSE_DIRENT_ALIGN(FUSE_NAME_OFFSET + nameLength);
                // Only whole records may be sent. The kernel asks again from the last offset it
                // got, so this entry comes first in the next reply.
                if (out.size() + record > read->size)
                    break;
                // Zeroed, so that the padding after the name is defined.
                std::vector<char> bytes(record, 0);
                auto *item = reinterpret_cast<fuse_dirent *>(bytes.data());
                item->ino = entry->d_ino;
                // The offset is the number of entries passed so far, this one included: the third
                // entry carries 3, and a request from offset 3 skips three and goes on with the
                // fourth.
                item->off = index;
                item->namelen = uint32_t(nameLength);
                item->type = entry->d_type;
                std::memcpy(item->name, entry->d_name, nameLength);
                out.insert(out.end(), bytes.begin(), bytes.end());
            }
            ::closedir(dir);
        }
        reply(fd, in->unique, 0, out.data(), out.size());
        return;
    }
    case FUSE_UNLINK:
        replyDone(fd, in->unique, ::unlink((path + "/" + std::string(body)).c_str()));
        return;
    case FUSE_RMDIR:
        replyDone(fd, in->unique, ::rmdir((path + "/" + std::string(body)).c_str()));
        return;
    case FUSE_RENAME:
    case FUSE_RENAME2: {
        const auto *rename = reinterpret_cast<const fuse_rename_in *>(body);
        // The newer request has a longer fixed part, so its names begin later. The new folder's
        // node is the first field in both, which is why it can be read through the older
        // structure.
        const char *both = body + (in->opcode == FUSE_RENAME ? sizeof(fuse_rename_in) : sizeof(fuse_rename2_in));
        // Flags ask for things plain rename() cannot do, such as not replacing a file or swapping
        // two, so they are refused instead of ignored.
        if (in->opcode == FUSE_RENAME2 && reinterpret_cast<const fuse_rename2_in *>(body)->flags != 0) {
            reply(fd, in->unique, EINVAL);
            return;
        }
        const std::string from(both);
        // The two names stand one after the other, each ended by a null byte: in "a\0bc\0" the
        // second begins at 1 + 1 = 2.
        const std::string to(both + from.size() + 1);
        const std::string fromRelative = relativeOf(in->nodeid, from);
        const std::string toRelative = relativeOf(rename->newdir, to);
        if (::rename((folder + "/" + fromRelative).c_str(), (folder + "/" + toRelative).c_str()) != 0) {
            reply(fd, in->unique, errno);
            return;
        }
        // Only after the rename has succeeded, so that the table keeps matching what is on disk.
        renamed(fromRelative, toRelative);
        reply(fd, in->unique, 0);
        return;
    }
    case FUSE_FSYNC:
    case FUSE_FSYNCDIR:
        replyDone(fd, in->unique, ::fsync(int(reinterpret_cast<const fuse_fsync_in *>(body)->fh)));
        return;
    case FUSE_RELEASE:
    case FUSE_RELEASEDIR:
        ::close(int(reinterpret_cast<const fuse_release_in *>(body)->fh));
        reply(fd, in->unique, 0);
        return;
    case FUSE_STATFS: {
        struct statvfs disk;
        if (::statvfs(folder.c_str(), &disk) != 0) {
            reply(fd, in->unique, errno);
            return;
        }
        fuse_statfs_out out{};
        out.st.blocks = disk.f_blocks;
        out.st.bfree = disk.f_bfree;
        out.st.bavail = disk.f_bavail;
        out.st.files = disk.f_files;
        out.st.ffree = disk.f_ffree;
        out.st.bsize = uint32_t(disk.f_bsize);
        out.st.frsize = uint32_t(disk.f_frsize);
        out.st.namelen = uint32_t(disk.f_namemax);
        reply(fd, in->unique, 0, &out, sizeof out);
        return;
    }
    // Nothing is left to flush, as each write has already gone through pwrite().
    case FUSE_FLUSH:
    case FUSE_ACCESS:
        reply(fd, in->unique, 0);
        return;
    default:
        reply(fd, in->unique, ENOSYS);
        return;
    }
}

bool writable = false;
std::vector<std::vector<char>> held; // the requests not answered while stalled

// Handles one request, either fresh from the device or a held one given again by main(). The order
// of the checks matters: requests that take no reply are dropped before they could be held, and
// the stall is tested before either form can answer.
void serve(int fd, const char *request, size_t length)
{
    const auto *in = reinterpret_cast<const fuse_in_header *>(request);
    const char *body = request + sizeof *in;
    // Forgetting needs no work either, as both node tables keep their entries until the end.
    if (in->opcode == FUSE_FORGET || in->opcode == FUSE_BATCH_FORGET || in->opcode == FUSE_INTERRUPT)
        return; // never answered
    if (stallAll || (stallReads && in->opcode == FUSE_READ)) {
        // Copied, because main() reads the next request into the same buffer.
        held.emplace_back(request, request + length); // the caller waits
        return;
    }
    // The opening handshake is the same for both forms, so it stays in the switch below.
    if (writable && in->opcode != FUSE_INIT) {
        serveWritable(fd, in, body, length);
        return;
    }
    switch (in->opcode) {
    case FUSE_INIT: {
        const auto *init = reinterpret_cast<const fuse_init_in *>(body);
        fuse_init_out out{};
        out.major = FUSE_KERNEL_VERSION;
        // Both sides must speak the older of the two minor versions: a kernel at 31 and headers at
        // 38 settle on 31.
        out.minor = init->minor < FUSE_KERNEL_MINOR_VERSION ? init->minor : FUSE_KERNEL_MINOR_VERSION;
        out.max_readahead = init->max_readahead;
        out.max_background = 16;
        out.congestion_threshold = 12;
        out.max_write = 65536;
        out.time_gran = 1;
        reply(fd, in->unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_LOOKUP: {
        // The length is bounded by the request, in case no null byte comes before its end.
        const std::string name(body, strnlen(body, length - sizeof *in));
        for (size_t i = 0; i < names.size(); ++i) {
            struct stat status;
            // Only the root has entries in this form. A listed file that has since gone from disk
            // fails in statNode() and ends as ENOENT.
            if (in->nodeid == FUSE_ROOT_ID && names[i] == name && statNode(i + 2, status)) {
                fuse_entry_out out{}; // nothing cached: every stat() asks again
                out.nodeid = i + 2;
                fillAttr(out.attr, out.nodeid, status);
                reply(fd, in->unique, 0, &out, sizeof out);
                return;
            }
        }
        reply(fd, in->unique, ENOENT);
        return;
    }
    case FUSE_GETATTR: {
        struct stat status;
        if (!statNode(in->nodeid, status)) {
            reply(fd, in->unique, ENOENT);
            return;
        }
        fuse_attr_out out{};
        fillAttr(out.attr, in->nodeid, status);
        reply(fd, in->unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_OPEN:
    case FUSE_OPENDIR: {
        // No file is opened here and the handle stays 0: FUSE_READ finds the file by its node, so
        // the release below has nothing to close.
        fuse_open_out out{};
        out.open_flags = FOPEN_DIRECT_IO; // every read comes here, none from a cache
        reply(fd, in->unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_READ: {
        const auto *read = reinterpret_cast<const fuse_read_in *>(body);
        if (in->nodeid < 2 || in->nodeid - 2 >= names.size()) {
            reply(fd, in->unique, EIO);
            return;
        }
        const int file = ::open((folder + "/" + names[in->nodeid - 2]).c_str(), O_RDONLY);
        std::vector<char> data(read->size);
        // A file that could not be opened takes the same path as a failed read, and both end as
        // EIO. Past the end of the file pread() gives 0, an empty reply.
        const ssize_t got = file < 0 ? -1 : ::pread(file, data.data(), data.size(), off_t(read->offset));
        if (file >= 0)
            ::close(file);
        if (got < 0)
            reply(fd, in->unique, EIO);
        else
            reply(fd, in->unique, 0, data.data(), size_t(got));
        return;
    }
    case FUSE_READDIR:
        // A file can still be opened by a caller that knows its name, since that goes through
        // FUSE_LOOKUP.
        reply(fd, in->unique, 0, nullptr, 0); // an empty listing
        return;
    case FUSE_STATFS: {
        fuse_statfs_out out{};
        out.st.bsize = out.st.frsize = 4096;
        out.st.namelen = 255;
        reply(fd, in->unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_RELEASE:
    case FUSE_RELEASEDIR:
    case FUSE_FLUSH:
    case FUSE_ACCESS:
        reply(fd, in->unique, 0);
        return;
    // Tells the kernel that this file system has no such operation, instead of leaving the caller
    // waiting.
    default:
        reply(fd, in->unique, ENOSYS);
        return;
    }
}

} // namespace

// Mounts, then serves requests one at a time until a signal, the limit or an unmount ends the
// loop. Exits with 1 on wrong arguments, 2 when the device or the mount is refused, and 0
// otherwise, also when the limit ran out.
int main(int argc, char **argv)
{
    if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "writable") == 0)) {
        std::fprintf(stderr, "usage: stallfs MOUNTPOINT FOLDER LIMIT_SECONDS [writable]\n");
        return 1;
    }
    writable = argc == 5;
    const std::string point = argv[1];
    folder = argv[2];
    const int limit = std::atoi(argv[3]);
    // Used by the read-only form alone. Folders, symbolic links and entries whose type the disk's
    // file system does not report are left out; if FOLDER cannot be read, the list stays empty.
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *entry = readdir(dir))
            if (entry->d_type == DT_REG)
                names.emplace_back(entry->d_name);
        closedir(dir);
    }

    const int fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "stallfs: /dev/fuse: %s\n", std::strerror(errno));
        return 2;
    }
    // The descriptor ties the mount to the device just opened. The root mode is octal 40000, which
    // is S_IFDIR: the root is a folder.
    const std::string options = "fd=" + std::to_string(fd) + ",rootmode=40000,user_id=" + std::to_string(getuid())
        + ",group_id=" + std::to_string(getgid());
    // With MS_RDONLY the kernel itself refuses writes, so the read-only form has no cases for
    // them.
    if (::mount("stallfs", point.c_str(), "fuse.stallfs", MS_NOSUID | MS_NODEV | (writable ? 0 : MS_RDONLY), options.c_str()) != 0) {
        std::fprintf(stderr, "stallfs: mount: %s\n", std::strerror(errno));
        return 2;
    }

    struct sigaction action{};
    action.sa_handler = onSignal; // no SA_RESTART: a signal ends the wait for the next request
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
    sigaction(SIGUSR2, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGALRM, &action, nullptr);
    // Printed after the handlers are in place, so a test that waits for this line can signal at
    // once without ending the process by a default action.
    std::printf("mounted\n");
    // Into a pipe the line would otherwise stay in the buffer while the loop below waits.
    std::fflush(stdout);

    // Must hold the largest write allowed in FUSE_INIT, 65536 bytes, together with its headers;
    // the extra megabyte leaves ample room.
    std::vector<char> buffer(FUSE_MIN_READ_BUFFER + 1024 * 1024);
    time_t stalledSince = 0;
    while (!leave) {
        if (resume) {
            resume = 0;
            // Cleared before the held requests are served, or serve() would only hold them again.
            stallAll = 0;
            stallReads = 0;
            stalledSince = 0;
            alarm(0);
            std::vector<std::vector<char>> waiting;
            // Swapped out first, because a new stall during this round makes serve() append to
            // held while the loop walks the old list.
            waiting.swap(held);
            for (const std::vector<char> &request : waiting)
                serve(fd, request.data(), request.size());
            continue;
        }
        // Counted from the first pass that sees the stall, and not restarted by a second stall
        // signal: with a limit of 30, a stall seen at second 100 ends the loop at 130. Only SIGHUP
        // sets it back.
        if ((stallAll || stallReads) && stalledSince == 0)
            stalledSince = time(nullptr);
        if (stalledSince != 0 && time(nullptr) - stalledSince >= limit)
            break;
        if (stalledSince != 0)
            alarm(1); // wakes the read below to look at the limit again
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            // Goes back to the top, where the flags set by the signal are looked at.
            if (errno == EINTR || errno == EAGAIN)
                continue;
            break; // ENODEV: unmounted
        }
        serve(fd, buffer.data(), size_t(got));
    }
    // Closing the device ends the connection: every call still waiting fails at once.
    ::close(fd);
    ::umount2(point.c_str(), MNT_DETACH);
    return 0;
}
