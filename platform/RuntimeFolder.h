#pragma once

#include <string>

namespace kestrin {

// Where the running programs of one user meet (the sockets a second start
// talks to, a lock that the data folder cannot hold): a folder no other user
// can write, so no one else can plant a socket or a link there.

// 0 when path names a folder itself (not a link to one) that belongs to this
// user and that no other user may write; EPERM when it belongs to someone
// else or others may write to it, ENOTDIR for anything else, or the system's
// code when it cannot be examined.
int CheckPrivateFolder(const std::string& path);

// The user's runtime folder ($XDG_RUNTIME_DIR) when it passes
// CheckPrivateFolder; otherwise a folder of our own, "kestrin-<user id>" in
// $TMPDIR or /tmp, created owner-only and checked the same way (one that
// someone else made there first is never used). folder receives the path
// without a final separator. Returns 0, or the reason no private folder is
// available (folder then empty).
int PrivateRuntimeFolder(std::string& folder);

// True when the process at the other end of the connected local socket fd
// runs as this user (the system's record of the peer, not its word).
bool PeerIsThisUser(int fd);

} // namespace kestrin
