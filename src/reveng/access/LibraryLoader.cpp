/*
 * Wraps the system's dynamic loader and ties an opened library to an object's lifetime.
 */
#include "reveng/access/LibraryLoader.h"

#include <dlfcn.h>

namespace zentaro::access {

ELibraryLoadError::ELibraryLoadError(std::string file, const std::string& function)
    : EAccessError(function.empty() ? "Cannot load library '" + file + "'."
                                    : "Cannot load library '" + file + "': function " + function + " not found."),
      file_(std::move(file)) {}

void* DlLoader::Open(const std::string& file) {
    // RTLD_NOW makes unresolved functions fail here instead of at a later call; RTLD_LOCAL keeps
    // the library's symbols from serving others.
    return ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

void* DlLoader::Symbol(void* library, const char* name) {
    return library ? ::dlsym(library, name) : nullptr;
}

void DlLoader::Close(void* library) {
    if (library) {
        ::dlclose(library);
    }
}

// The handle is opened from file_, so file_ must stay declared before handle_.
SharedLibrary::SharedLibrary(LibraryLoader& loader, std::string file)
    : loader_(loader), file_(std::move(file)), handle_(loader_.Open(file_)) {
    if (handle_ == nullptr) {
        throw ELibraryLoadError(file_);
    }
}

SharedLibrary::~SharedLibrary() {
    loader_.Close(handle_);
}

}  // namespace zentaro::access
