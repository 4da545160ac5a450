#pragma once

#include <filesystem>

#include "model/common/TNewList.h"

namespace zentaro {

class TProjekt;

// The open models in the order they were opened. It owns none of them: a model adds itself when
// it is created and takes itself out when it is destroyed.
class TListModels : public TNewList<TProjekt> {};

// The open model that goes by that file (under any spelling or link), or nullptr.
TProjekt* FindModelOfFile(const TListModels& models, const std::filesystem::path& file);

}  // namespace zentaro
