#pragma once

#include <string>
#include <vector>

namespace zentaro {

// The CSS choice of the HTML report dialogs: whether the chosen report type uses a style, the
// "default (set by template)" / "others:" switch and the style chosen in the list. The radio
// buttons follow the CSS state; the style list also wants "others:".
class HtmlCssChoice {
public:
    // The style names of the list, sorted without regard to case, each name once; the first is
    // chosen. Texts are UTF-8.
    void SetStyles(std::vector<std::string> names);
    const std::vector<std::string>& Styles() const { return styles_; }

    void SetCssState(bool css) { css_ = css; }
    bool CssState() const { return css_; }
    void SetOthers(bool others) { others_ = others; }
    bool Others() const { return others_; }
    // -1: none.
    void ChooseStyle(int index);
    int ChosenStyle() const { return chosen_; }

    bool RadiosEnabled() const { return css_; }
    bool StyleListEnabled() const { return css_ && others_; }
    // The style a run gets: the chosen one with CSS on and "others:"; otherwise empty, which leaves
    // the choice to the report script.
    std::string CssName() const;

private:
    std::vector<std::string> styles_;
    bool css_ = false;
    bool others_ = false;
    int chosen_ = -1;
};

}  // namespace zentaro
