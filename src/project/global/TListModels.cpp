/*
 * Finds an open model by file, comparing the path text first and asking the file system only if
 * the texts differ.
 */
#include "project/global/TListModels.h"

#include <system_error>

#include "project/projekt/TProjekt.h"

namespace zentaro {

TProjekt* FindModelOfFile(const TListModels& models, const std::filesystem::path& file) {
    for (TProjekt* model : models) {
        if (model->FileName.empty()) {
            continue;
        }
        // With ec, a path the file system cannot resolve counts as no match instead of throwing.
        std::error_code ec;
        if (model->FileName == file || std::filesystem::equivalent(model->FileName, file, ec)) {
            return model;
        }
    }
    return nullptr;
}

}  // namespace zentaro
