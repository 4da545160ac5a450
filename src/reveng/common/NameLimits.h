#pragma once

#include <string>
#include <vector>

namespace zentaro {

class TProjekt;

namespace reveng {

// After a model was read from a database: each name longer than the model's database definition
// takes (ScriptObstacles), one warning line each, for the run's log. The names stay as read; the
// model check and the generation refuse those the database cannot take until the user shortens them.
std::vector<std::string> NamesOverTheLimits(const TProjekt& model);

}  // namespace reveng
}  // namespace zentaro
