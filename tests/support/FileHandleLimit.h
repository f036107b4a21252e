#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

// While it lives, this process can open no further file, as when every file handle it may have is in use;
// files already open stay usable. Works for any user, root included.
class FileHandleLimit
{
public:
    FileHandleLimit()
    {
        getrlimit(RLIMIT_NOFILE, &m_old);
        // A new file takes the lowest free handle number: a limit at that number refuses it.
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (lowestFree < 0)
            return;
        ::close(lowestFree);
        rlimit limit = m_old;
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~FileHandleLimit() { setrlimit(RLIMIT_NOFILE, &m_old); }
    FileHandleLimit(const FileHandleLimit&) = delete;
    FileHandleLimit& operator=(const FileHandleLimit&) = delete;

private:
    rlimit m_old{};
};
