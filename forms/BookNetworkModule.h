#pragma once

#include "exchange/carddav/BookNetwork.h"

#include <QString>

#include <string>
#include <vector>

namespace kestrin {

// The module of the address books' network side, kestrin-carddav.so, is
// looked for beside the executable (a build tree) and then in the folder the
// install rules put it in, relative to the executable's own folder (an
// installed tree: ../lib/kestrin-editor/ or the multiarch lib folder). Never
// from an environment variable or the current folder.
std::vector<QString> BookNetworkCandidates(const std::string& executablePath);

// The network side, loaded at its first use; the loader keeps it until the
// process ends, so a second call finds it loaded. Null, with problem set to
// the reason for the user (a clause naming the file, without a full stop),
// when it cannot be loaded.
BookNetwork* LoadBookNetwork(const std::string& executablePath, QString& problem);

} // namespace kestrin
