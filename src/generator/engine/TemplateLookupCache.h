#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "generator/calc/CalcProgram.h"

namespace zentaro {

class TProjekt;
class TTemplate;

// The named templates a generation calls, each name found once (a search walks every template
// list of the model and its definitions) and each macro template's text scanned once. A name that
// an entity template of the model carries depends on the table and is searched every time.
// Clear whenever the model's templates may have changed.
class TemplateLookupCache {
public:
    void Clear();

    // As TProjekt::FindTemplate over every level; level receives the level found.
    TTemplate* Find(const TProjekt& model, const std::string& name, int32_t ownerEntityId, int& level);

    // The program of a macro template: its lines joined by CR LF, scanned by scan.
    template <class Scan>
    std::shared_ptr<const CalcProgram> MacroBody(const TTemplate& found, Scan scan) {
        std::shared_ptr<const CalcProgram>& body = bodies_[&found];
        if (!body) {
            body = scan(JoinedLines(found));
        }
        return body;
    }

private:
    struct Entry {
        bool byOwner = false;  // an entity template has the name
        TTemplate* found = nullptr;
        int level = 0;
    };

    static std::string JoinedLines(const TTemplate& found);

    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<const TTemplate*, std::shared_ptr<const CalcProgram>> bodies_;
};

}  // namespace zentaro
