#include "model/xml/XmlEscape.h"

#include "model/common/Cp1250.h"

namespace zentaro {

std::string XmlEscape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    AppendXmlEscaped(out, s);
    return out;
}

void AppendXmlEscaped(std::string& out, std::string_view s, bool quotes) {
    size_t run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char* entity = nullptr;
        switch (s[i]) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = quotes ? "&quot;" : nullptr;
                break;
            default:
                break;
        }
        if (entity == nullptr) {
            continue;
        }
        out.append(s.data() + run, i - run);
        out += entity;
        run = i + 1;
    }
    out.append(s.data() + run, s.size() - run);
}

std::string XmlUnescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    AppendXmlUnescaped(out, s);
    return out;
}

void AppendXmlUnescaped(std::string& out, std::string_view s) {
    struct Entity {
        std::string_view name;
        char value;
    };
    static constexpr Entity kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'},
    };
    for (size_t i = 0; i < s.size();) {
        const size_t amp = s.find('&', i);
        out.append(s.substr(i, amp == std::string_view::npos ? std::string_view::npos : amp - i));
        if (amp == std::string_view::npos) {
            break;
        }
        i = amp;
        bool replaced = false;
        for (const auto& e : kEntities) {
            if (cp1250::SameTextAscii(s.substr(i, e.name.size()), e.name)) {
                out += e.value;
                i += e.name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += s[i++];
        }
    }
}

}  // namespace zentaro
