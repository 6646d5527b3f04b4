/*
 * Finds a per-user folder for sockets and locks that only this user can write. It tries
 * $XDG_RUNTIME_DIR first, then falls back to a folder it creates in the temporary folder. It also
 * checks a socket peer's user id.
 */
#include "platform/RuntimeFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrin {

int CheckPrivateFolder(const std::string& path)
{
    struct stat folder {};
    // lstat, not stat: a symbolic link to a folder fails the S_ISDIR test below with ENOTDIR.
    if (::lstat(path.c_str(), &folder) != 0)
        return errno;
    if (!S_ISDIR(folder.st_mode))
        return ENOTDIR;
    if (folder.st_uid != ::geteuid() || (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return EPERM;
    return 0;
}

int PrivateRuntimeFolder(std::string& folder)
{
    folder.clear();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && CheckPrivateFolder(runtime) == 0) {
        folder = runtime;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return 0;
    }
    const char* temp = std::getenv("TMPDIR");
    std::string own = temp && temp[0] == '/' ? temp : "/tmp";
    while (own.size() > 1 && own.back() == '/')
        own.pop_back();
    own += "/kestrin-" + std::to_string(::geteuid());
    // An existing entry is accepted here only to be checked next, so one owned by another user
    // fails with EPERM.
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    if (const int rc = CheckPrivateFolder(own))
        return rc;
    folder = own;
    return 0;
}

bool PeerIsThisUser(int fd)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

} // namespace kestrin
