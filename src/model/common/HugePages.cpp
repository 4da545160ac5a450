#include "model/common/HugePages.h"

#include <sys/mman.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace zentaro {

void AdviseHugePages(void* data, size_t size) {
    constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
    if (data == nullptr || size < 8 * kHugePage) {
        return;
    }
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (start + size) & ~(kHugePage - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

void RestartWithHugePageHeap(char** argv) {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    const std::string before = tunables != nullptr ? tunables : "";
    if (before.find("glibc.malloc.hugetlb") != std::string::npos) {
        return;
    }
    std::string mode;
    std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), mode);
    if (mode.find("[madvise]") == std::string::npos) {
        return;
    }
    // The file itself, not /proc/self/exe, so the process keeps its name.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string with = before.empty() ? "glibc.malloc.hugetlb=1" : before + ":glibc.malloc.hugetlb=1";
    if (error || ::setenv("GLIBC_TUNABLES", with.c_str(), 1) != 0) {
        return;
    }
    ::execv(self.c_str(), argv);
    if (tunables != nullptr) {
        ::setenv("GLIBC_TUNABLES", before.c_str(), 1);
    } else {
        ::unsetenv("GLIBC_TUNABLES");
    }
}

}  // namespace zentaro
