#pragma once

#include <string>

namespace zentaro {

class ScriptTextWriter;
class THTMLDocument;

// The texts of the files of one page of an HTML report, with CR LF line ends.
// The frameset: the top menu above the left menu and the body, of those that exist.
std::string HtmlFramesetPage(const THTMLDocument& page);
// The report title, the page name and the maker's logo, then a menu of all pages when there are
// several.
std::string HtmlTopPage(const THTMLDocument& page);
// The page's bookmarks as links into the body frame.
std::string HtmlLeftPage(const THTMLDocument& page);
// What the script wrote; the script writes the body element itself.
std::string HtmlBodyPage(const THTMLDocument& page);
// The same written line by line, as the text stream saves HtmlBodyPage's text.
void WriteHtmlBodyPage(const THTMLDocument& page, ScriptTextWriter& out);

}  // namespace zentaro
