#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unistd.h>

// One temporary folder for the whole fuzzing run; each input is written into
// it. A memory file system keeps the flushes of each save cheap.
inline const std::string& fuzzFolder()
{
    static const std::string folder = [] {
        std::string tmpl = access("/dev/shm", W_OK) == 0 ? "/dev/shm/kestrin-fuzz-XXXXXX"
                                                         : "/tmp/kestrin-fuzz-XXXXXX";
        if (!mkdtemp(tmpl.data()))
            throw std::runtime_error("cannot create a temporary folder");
        return tmpl + "/";
    }();
    return folder;
}
