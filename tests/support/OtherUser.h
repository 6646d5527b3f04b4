#pragma once

#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

namespace kestrin::test {

// Another user a test can act as: nobody, reachable only when the tests run
// as root (as in CI). Tests that need one skip themselves otherwise.
struct OtherUser {
    uid_t uid;
    gid_t gid;
};

inline std::optional<OtherUser> anotherUser()
{
    const passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (!nobody)
        return std::nullopt;
    return OtherUser{nobody->pw_uid, nobody->pw_gid};
}

// In a forked child: becomes that user for good, with system calls only (no
// lock another thread of the parent may have held at the fork). False when
// that failed.
inline bool become(const OtherUser& user)
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(user.gid, user.gid, user.gid) == 0 &&
           ::setresuid(user.uid, user.uid, user.uid) == 0;
}

} // namespace kestrin::test
