#pragma once

#include <string>
#include <vector>

namespace zentaro {
class TTemplate;
class TTemplateList;
}  // namespace zentaro

namespace zentaro::reveng {

// The category of reverse-engineering scripts.
inline constexpr int kReverseEngineeringCategory = 6;

// The wizard's templates: the enabled runnable reverse-engineering scripts of the lists, in list
// order, one per NAME. A later one of a listed name takes its place when its language code is
// the preferred one, or "enu" while the listed one's is not the preferred one (codes compared
// without regard to case). Sorted by caption.
std::vector<TTemplate*> ReverseEngineeringTemplates(const std::vector<const TTemplateList*>& lists,
                                                    const std::string& preferredLanguage);

}  // namespace zentaro::reveng
