#include "AppendOpenFails.h"

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int g_error = 0;
int g_refused = 0;

} // namespace

// The program's own code calls open() (Qt calls open64(), which this leaves alone); linked into a test
// program, this one is used in place of the C library's.
extern "C" int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (g_error != 0 && (flags & O_APPEND)) {
        ++g_refused;
        errno = g_error;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

AppendOpenFails::AppendOpenFails(int error)
{
    g_error = error;
    g_refused = 0;
}

AppendOpenFails::~AppendOpenFails()
{
    g_error = 0;
}

int AppendOpenFails::refused() const
{
    return g_refused;
}
