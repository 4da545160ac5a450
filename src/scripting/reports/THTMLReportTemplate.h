#pragma once

#include <string>

#include "model/automation/TZNAO.h"

namespace zentaro {

// A report type that an HTML report template offers: its name, the caption the dialog lists and
// whether it uses a CSS style.
class THTMLReportTemplate : public TZNAO2 {
public:
    explicit THTMLReportTemplate(std::string name) : name_(std::move(name)) {}

    const char* ClassName() const override { return "THTMLReportTemplate"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    bool Css() const { return css_; }
    void SetCss(bool on) { css_ = on; }

private:
    std::string name_;
    std::string caption_;
    bool css_ = false;
};

}  // namespace zentaro
