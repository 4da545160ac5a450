#include "project/files/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "model/common/Text.h"

namespace zentaro {

std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw EFileError(Format("Unable to read file \"%s\": %s", file.string().c_str(), std::strerror(errno)));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw EFileError(Format("Unable to read file \"%s\"", file.string().c_str()));
    }
    return text.str();
}

}  // namespace zentaro
