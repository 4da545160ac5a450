#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zentaro {

class TZNAO;

// The named items of one script run, in the order the script gets them: objects the caller keeps,
// objects of the run (freed with the set, after the engine), the engine itself, and null.
class ScriptObjects {
public:
    struct Item {
        std::string name;
        const TZNAO* object = nullptr;  // nullptr: null, or the engine
        bool engine = false;
        bool global = false;  // the object's members are globals of the script
    };

    // An object the caller keeps (a shared object, the model); nullptr is named as null.
    void Name(std::string name, const TZNAO* object, bool global = false);
    // An object of the run.
    template <class T>
    T& Own(std::string name, std::unique_ptr<T> object, bool global = false) {
        T& made = *object;
        Name(std::move(name), &made, global);
        owned_.push_back(std::move(object));
        return made;
    }
    // The run's engine ("Scripting").
    void NameEngine(std::string name);

    const std::vector<Item>& Items() const { return items_; }

private:
    std::vector<Item> items_;
    std::vector<std::unique_ptr<TZNAO>> owned_;
};

}  // namespace zentaro
