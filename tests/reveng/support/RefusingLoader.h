#pragma once

#include <set>
#include <string>

#include "reveng/access/LibraryLoader.h"

namespace zentaro::testing {

// The system's loader, except that it refuses the named library files.
class RefusingLoader : public access::LibraryLoader {
public:
    explicit RefusingLoader(std::set<std::string> refused = {}) : refused_(std::move(refused)) {}

    void* Open(const std::string& file) override { return refused_.count(file) ? nullptr : system_.Open(file); }
    void* Symbol(void* library, const char* name) override { return system_.Symbol(library, name); }
    void Close(void* library) override { system_.Close(library); }

private:
    std::set<std::string> refused_;
    access::DlLoader system_;
};

}  // namespace zentaro::testing
