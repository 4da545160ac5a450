#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace zentaro {

// The help pages by context number, read from the help folder's "contexts.txt": one
// "number=page" line per context, "#" starting a comment. A context without a page shows the
// index page.
class HelpMap {
public:
    static constexpr const char* kMapFile = "contexts.txt";
    static constexpr const char* kIndexPage = "index.html";

    static HelpMap FromText(std::string_view text);
    // A missing file gives an empty map.
    static HelpMap Load(const std::filesystem::path& helpFolder);

    std::string PageOf(int32_t context) const;
    const std::map<int32_t, std::string>& Pages() const { return pages_; }

private:
    std::map<int32_t, std::string> pages_;
};

}  // namespace zentaro
