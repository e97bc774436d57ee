// stallfs MOUNTPOINT FOLDER LIMIT_SECONDS
//
// Shows the regular files of FOLDER, read-only, at MOUNTPOINT: a FUSE file system spoken to
// over /dev/fuse directly, so that it needs no library. It answers until told otherwise:
//   SIGUSR1  every request from now on goes unanswered (stat() waits, as on a stalled share)
//   SIGUSR2  reads from now on go unanswered (a file opens, then its reads wait)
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
#include <sys/uio.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t stallAll = 0;
volatile sig_atomic_t stallReads = 0;
volatile sig_atomic_t leave = 0;

std::string folder;
std::vector<std::string> names; // node 2 + i is names[i]

void onSignal(int number)
{
    if (number == SIGUSR1)
        stallAll = 1;
    else if (number == SIGUSR2)
        stallReads = 1;
    else if (number != SIGALRM)
        leave = 1;
}

void reply(int fd, uint64_t unique, int error, const void *body = nullptr, size_t size = 0)
{
    fuse_out_header header{};
    header.len = uint32_t(sizeof header + (error ? 0 : size));
    header.error = -error;
    header.unique = unique;
    iovec parts[2] = {{&header, sizeof header}, {const_cast<void *>(body), error ? 0 : size}};
    if (writev(fd, parts, error || size == 0 ? 1 : 2) < 0 && errno != ENOENT)
        std::perror("stallfs: writev");
}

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

bool statNode(uint64_t node, struct stat &status)
{
    if (node == FUSE_ROOT_ID)
        return ::stat(folder.c_str(), &status) == 0;
    if (node < 2 || node - 2 >= names.size())
        return false;
    return ::stat((folder + "/" + names[node - 2]).c_str(), &status) == 0;
}

void serve(int fd, const char *request, size_t length)
{
    const auto *in = reinterpret_cast<const fuse_in_header *>(request);
    const char *body = request + sizeof *in;
    if (in->opcode == FUSE_FORGET || in->opcode == FUSE_BATCH_FORGET || in->opcode == FUSE_INTERRUPT)
        return; // never answered
    if (stallAll || (stallReads && in->opcode == FUSE_READ))
        return; // held for ever: the caller waits
    switch (in->opcode) {
    case FUSE_INIT: {
        const auto *init = reinterpret_cast<const fuse_init_in *>(body);
        fuse_init_out out{};
        out.major = FUSE_KERNEL_VERSION;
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
        const std::string name(body, strnlen(body, length - sizeof *in));
        for (size_t i = 0; i < names.size(); ++i) {
            struct stat status;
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
    default:
        reply(fd, in->unique, ENOSYS);
        return;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: stallfs MOUNTPOINT FOLDER LIMIT_SECONDS\n");
        return 1;
    }
    const std::string point = argv[1];
    folder = argv[2];
    const int limit = std::atoi(argv[3]);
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
    const std::string options = "fd=" + std::to_string(fd) + ",rootmode=40000,user_id=" + std::to_string(getuid())
        + ",group_id=" + std::to_string(getgid());
    if (::mount("stallfs", point.c_str(), "fuse.stallfs", MS_NOSUID | MS_NODEV | MS_RDONLY, options.c_str()) != 0) {
        std::fprintf(stderr, "stallfs: mount: %s\n", std::strerror(errno));
        return 2;
    }

    struct sigaction action{};
    action.sa_handler = onSignal; // no SA_RESTART: a signal ends the wait for the next request
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
    sigaction(SIGUSR2, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGALRM, &action, nullptr);
    std::printf("mounted\n");
    std::fflush(stdout);

    std::vector<char> buffer(FUSE_MIN_READ_BUFFER + 1024 * 1024);
    time_t stalledSince = 0;
    while (!leave) {
        if ((stallAll || stallReads) && stalledSince == 0)
            stalledSince = time(nullptr);
        if (stalledSince != 0 && time(nullptr) - stalledSince >= limit)
            break;
        if (stalledSince != 0)
            alarm(1); // wakes the read below to look at the limit again
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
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
