#pragma once

#include <memory>
#include <string>

#include "reveng/access/AccessError.h"

namespace zentaro::access {

// Opens the database client libraries at run time. The program hands one loader down to every
// link; tests put one in front that refuses chosen names.
class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    // nullptr when the library cannot be loaded.
    virtual void* Open(const std::string& file) = 0;
    // nullptr when the library does not export the name.
    virtual void* Symbol(void* library, const char* name) = 0;
    virtual void Close(void* library) = 0;
};

// The system's dynamic loader. Libraries stay mapped after their last Close: client libraries
// leave threads and exit handlers behind, which must not outlive their code.
class DlLoader : public LibraryLoader {
public:
    void* Open(const std::string& file) override;
    void* Symbol(void* library, const char* name) override;
    void Close(void* library) override;
};

// One opened library, closed again with the object.
class SharedLibrary {
public:
    // Raises ELibraryLoadError when the loader cannot open the file.
    SharedLibrary(LibraryLoader& loader, std::string file);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    const std::string& File() const { return file_; }

    // Binds a function pointer by its exported name; nullptr when absent.
    template <class F>
    F Find(const char* name) const {
        return reinterpret_cast<F>(loader_.Symbol(handle_, name));
    }
    // The same, raising ELibraryLoadError naming the library and the function when absent.
    template <class F>
    F Need(const char* name) const {
        F f = Find<F>(name);
        if (f == nullptr) {
            throw ELibraryLoadError(file_, name);
        }
        return f;
    }

private:
    LibraryLoader& loader_;
    std::string file_;
    void* handle_;
};

}  // namespace zentaro::access

// In a constructor's initialiser list: binds the member `name` to the library's function of the same
// name, e.g. ZENTARO_NEED(lib, PQexec) for `decltype(&::PQexec) PQexec;`.
#define ZENTARO_NEED(library, name) name((library).Need<decltype(&::name)>(#name))
