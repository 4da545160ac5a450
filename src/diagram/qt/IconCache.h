#pragma once

#include <QIcon>
#include <functional>
#include <map>
#include <string>

namespace zentaro {

// Icons by name, each taken once from its source and shared by every item that shows it: an icon
// of its own per item would read and draw its picture again.
class IconCache {
public:
    using Source = std::function<QIcon(const char* name)>;

    explicit IconCache(Source source) : source_(std::move(source)) {}

    const QIcon& Icon(const char* name);

private:
    Source source_;
    std::map<std::string, QIcon, std::less<>> icons_;
};

}  // namespace zentaro
