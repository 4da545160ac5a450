#pragma once

// The program's name as its pages and reports show it, and its maker's web address. The address
// lies under a reserved domain until the project has a site of its own.
namespace zentaro {

inline constexpr const char* kProgramTitle = "Zentaro 2";
inline constexpr const char* kMakerWebAddress = "https://www.kelvora.example/zentaro";

}  // namespace zentaro
