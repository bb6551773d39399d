// The wrappers below take the place of the C library's for the whole test
// program; without a watch they only pass each call on.
#undef _FORTIFY_SOURCE
#include "OpenedFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Read before the mutex is taken, so calls made without a watch never lock.
std::atomic<bool> g_watching{false};
// Guards both lists below, since files may be opened from several threads.
std::mutex g_mutex;
std::vector<std::string> g_opened;
std::vector<std::string> g_refused;

// True when the call is to fail unopened. Only reading counts: a page can make
// the view read, never write (and the test's own FIFO watch opens for writing).
bool Note(const char* path, int flags)
{
    // The access mode is a masked value, not a bit: O_RDONLY is 0 on Linux and cannot be tested
    // with a plain "and". O_RDWR is not counted either.
    if (!g_watching || !path || (flags & O_ACCMODE) != O_RDONLY) return false;
    std::lock_guard<std::mutex> lock(g_mutex);
    // Noted before the refusal check, so refused paths are listed too.
    g_opened.emplace_back(path);
    for (const std::string& refused : g_refused)
        if (refused == path) return true;
    return false;
}

template <typename Function> Function Next(const char* name)
{
    // RTLD_NEXT looks past this program's own definition; a plain lookup by name could find the
    // wrapper again and call it forever.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t ModeOf(int flags, va_list arguments)
{
    // The mode argument is passed only with these flags, and reading it otherwise is undefined.
    // O_TMPFILE has several bits, so all of them must match.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

using Open = int (*)(const char*, int, ...);
using OpenAt = int (*)(int, const char*, int, ...);

int Missing()
{
    errno = ENOENT;
    return -1;
}

} // namespace

// Needs a last parameter named flags and leaves a local named mode, which is 0 when the caller
// gave none.
#define VT_MODE_ARGUMENT                                                                                               \
    va_list arguments;                                                                                                 \
    va_start(arguments, flags);                                                                                        \
    const mode_t mode = ModeOf(flags, arguments);                                                                      \
    va_end(arguments)

extern "C" {

int open(const char* path, int flags, ...)
{
    VT_MODE_ARGUMENT;
    // Looked up once, at the first call.
    static const Open next = Next<Open>("open");
    return Note(path, flags) ? Missing() : next(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    VT_MODE_ARGUMENT;
    static const Open next = Next<Open>("open64");
    return Note(path, flags) ? Missing() : next(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    VT_MODE_ARGUMENT;
    static const OpenAt next = Next<OpenAt>("openat");
    return Note(path, flags) ? Missing() : next(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...)
{
    VT_MODE_ARGUMENT;
    static const OpenAt next = Next<OpenAt>("openat64");
    return Note(path, flags) ? Missing() : next(folder, path, flags, mode);
}

} // extern "C"

OpenedFiles::OpenedFiles(const QStringList& refuse)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_opened.clear();
    g_refused.clear();
    for (const QString& path : refuse) g_refused.push_back(path.toStdString());
    // Set last, once both lists are ready. The lists are global, so a new watch clears what an
    // earlier one noted.
    g_watching = true;
}

OpenedFiles::~OpenedFiles()
{
    g_watching = false;
}

QStringList OpenedFiles::Paths() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    QStringList paths;
    for (const std::string& path : g_opened) paths.append(QString::fromStdString(path));
    return paths;
}
