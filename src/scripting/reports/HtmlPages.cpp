/*
 * Builds the HTML files that make up one page of a report: a frameset and the top, left and body
 * pages shown in its frames. HtmlFramesetPage writes only links to the frame files, so their names
 * must match the files that the other pages are saved to. Those pages start with the head from
 * WritePageHead and add their own content. For the top and left pages, Css() decides between
 * markup with class names and markup with colours and fonts written into the tags.
 */
#include "scripting/reports/HtmlPages.h"

#include "model/common/Maker.h"
#include "scripting/objects/ScriptTextFile.h"
#include "scripting/reports/HtmlText.h"
#include "scripting/reports/ReportText.h"
#include "scripting/reports/THTMLDocument.h"
#include "scripting/reports/TZNAO_HTML.h"

namespace zentaro {

namespace {

// Ends with the ">" that closes the frame tag, so the text before it must leave the tag open and
// end with a space.
constexpr const char* kFrameAttributes = "frameborder=\"0\" marginheight=\"0\" marginwidth=\"0\">";

std::string FrameLink(const THTMLDocument& page, int kind) {
    return HtmlFileLink(page.FrameFileName(kind));
}

// Opens the body element and leaves it open, because the page menu may follow; HtmlTopPage closes
// it.
void AppendTitleWithCss(std::string& text, const THTMLDocument& page) {
    const TZNAO_HTML& html = page.Html();
    AppendLine(text, "<body class=\"topPage\">");
    AppendLine(text, "<div class=\"title\">");
    // The titles are joined with + and stay out of Format, where a "%" in a title would be read as
    // a placeholder.
    AppendLine(text, "  <div class=\"title1\">" + html.Title() + "</div>");
    AppendLine(text, "  <div class=\"separator1\">&nbsp;</div>");
    AppendLine(text, "  <div class=\"title2\">" + page.Title() + "</div>");
    AppendLine(text, "  <div class=\"separator2\">&nbsp;</div>");
    AppendLine(text, "  <div class=\"titleimage\">");
    AppendLine(text, Format("  <a href=\"%s\" target=\"_blank\">", kMakerWebAddress));
    AppendLine(text, Format("  <img src=\"Img/logo.gif\" alt=\"Made with %s -  %s/\" border=\"0\">", kProgramTitle,
                            kMakerWebAddress));
    AppendLine(text, "  </a>");
    AppendLine(text, "  </div>");
    AppendLine(text, "</div>");
}

// The counterpart for reports without CSS: colours, margins and fonts stand in the tags. It leaves
// the body open too, so HtmlTopPage can end both variants in the same way.
void AppendTitleWithoutCss(std::string& text, const THTMLDocument& page) {
    const TZNAO_HTML& html = page.Html();
    AppendLine(text,
               "<body bgcolor=\"#FFCC00\" marginheight=\"0\" marginwidth=\"0\" leftmargin=\"0\" topmargin=\"0\" "
               "link=\"#FFFFFF\" vlink=\"#FFFFFF\" alink=\"#FFFFFF\">");
    AppendLine(text, "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" bgcolor=\"#FFCC00\">");
    AppendLine(text, "  <tr width=\"100%\" height=\"50\">");
    AppendLine(text, "    <td bgcolor=\"#FFCC00\">");
    AppendLine(text, "       <font face=\"verdana, tahoma, arial\" size=\"2\">&nbsp;&nbsp;</font>");
    AppendLine(text, "       <font color=\"#000000\" size=\"+2\" face=\"verdana, tahoma, arial\">");
    AppendLine(text, "         <b>" + html.Title() + "&nbsp;-</b>");
    AppendLine(text, "         " + page.Title());
    AppendLine(text, "       </font>");
    AppendLine(text, "    </td>");
    AppendLine(text, "");
    AppendLine(text, "    <td bgcolor=\"#FFCC00\" align=\"right\">");
    AppendLine(text, Format("      <a href=\"%s\" target=\"_blank\">", kMakerWebAddress));
    AppendLine(text, "        <img src=\"Img/logo.gif\" width=\"37\" height=\"38\"");
    AppendLine(text, Format("        alt=\"Made with %s - %s/\"", kProgramTitle, kMakerWebAddress));
    AppendLine(text, "        border=\"0\" align=\"absmiddle\" hspace=\"10\">");
    AppendLine(text, "      </a>");
    AppendLine(text, "    </td>");
    AppendLine(text, "");
    AppendLine(text, "  </tr>");
    AppendLine(text, "</table>");
    AppendLine(text, "");
}

// Writes one table row with a cell for each document of the report, in the report's order.
void AppendPageMenu(std::string& text, const THTMLDocument& page) {
    const TZNAO_HTML& html = page.Html();
    const bool css = html.Css();
    AppendLine(text, css ? "<table cellpadding=\"0\" cellspacing=\"0\" class=\"topMenu\" width=\"100%\">"
                         : "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" "
                           "bgcolor=\"#000000\">");
    AppendLine(text, "  <tr>");
    const int count = html.CountDocuments();
    for (int i = 0; i < count; ++i) {
        const THTMLDocument& item = html.HtmlPage(i);
        if (css) {
            AppendLine(text, "    <td>");
        } else {
            AppendLine(text, "    <td nowrap height=\"26\">");
            AppendLine(text, "      <font face=\"verdana, tahoma, arial\" size=\"2\">&nbsp;&nbsp;</font>");
            AppendLine(text, "");
            AppendLine(text, "      <font size=\"1\" face=\"verdana\">");
        }
        // Compares addresses, not names. The page must be the very object the report holds, since
        // a copy would be shown as a link to itself instead of as the selected entry.
        if (&item == &page) {
            AppendLine(text, css ? "      <div class=\"selected\">" + item.MenuItem() + "</div>"
                                 : "      <font color=\"#FFFFFF\"> " + item.MenuItem() + "</font>");
        } else {
            // The menu sits in a frame of its own, and the link leads to another page's frameset.
            // "_top" makes that replace the whole window; without it the new frameset would open
            // inside the menu frame.
            const std::string link = "      <a href=\"" + HtmlFileLink(item.PageFileName()) + "\" target=\"_top\">";
            if (css) {
                AppendLine(text, link + item.MenuItem() + "</a>");
            } else {
                AppendLine(text, link);
                AppendLine(text, "      <b> " + item.MenuItem() + "</b></a>");
            }
        }
        // The bullet separates entries, so the last one gets none: with three documents it follows
        // the first and the second.
        if (!css && i < count - 1) {
            AppendLine(text, "      <img src=\"Img/bullet.gif\" width=\"6\" height=\"6\" alt=\"\" border=\"0\">");
            AppendLine(text, "");
        }
        AppendLine(text, "    </td>");
    }
    // This last cell takes up the spare width, which keeps the entries together at the left.
    AppendLine(text, "    <td width=\"100%\"> </td>");
    AppendLine(text, "  </tr>");
    AppendLine(text, "</table>");
    AppendLine(text, "");
}

}  // namespace

std::string HtmlFramesetPage(const THTMLDocument& page) {
    const TZNAO_HTML& html = page.Html();
    std::string text;
    AppendLine(text,
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\"  "
               "\"http://www.w3.org/TR/html4/frameset.dtd\">");
    AppendLine(text, "<html>" + html.GetHeader());
    AppendLine(text, "<head>");
    AppendLine(text, Format("  <title>%s HTML report</title>", kProgramTitle));
    AppendLine(text, "</head>");
    // The two frames give four layouts. With both, an outer frameset holds the menu row above an
    // inner one with the left and body columns. With the top menu alone, the outer one holds the
    // menu and the body. With the left menu alone, the columns stand without an outer frameset.
    // With neither, the outer one has a single row for the body.
    const bool top = page.ExistsFrame(THTMLDocument::kTopMenu);
    const bool left = page.ExistsFrame(THTMLDocument::kLeftMenu);
    // A lone body frame still needs a frameset around it, or browsers show nothing.
    const bool outer = top || !left;
    if (top) {
        // Two rows: 76 pixels for the menu and the rest for whatever comes next, either the inner
        // frameset or the body frame. Exactly one of them has to follow to fill the second row.
        AppendLine(text, "  <frameset rows=\"76,*\" border=\"0\">");
        AppendLine(text,
                   "    <frame src = \"" + FrameLink(page, THTMLDocument::kTopMenu) +
                       "\" name=\"menu\" scrolling=\"auto\" " +
                       (html.Css() ? kFrameAttributes : "frameborder=\"no\" marginheight=\"0\" marginwidth=\"0\">"));
        AppendLine(text, "");
    } else if (outer) {
        AppendLine(text, "  <frameset rows=\"*\" border=\"0\">");
    }
    const std::string body = FrameLink(page, THTMLDocument::kBody);
    if (left) {
        // The left menu keeps its own width and the body takes the remainder. The frames must come
        // in this order, as columns are filled from left to right.
        AppendLine(text, "    <frameset COLS=\"" + page.LeftFrameWidth() + ",*\" border=\"0\">");
        AppendLine(text, "      <frame src = \"" + FrameLink(page, THTMLDocument::kLeftMenu) +
                             "\" name=\"leftmenu\" scrolling=\"auto\" " + kFrameAttributes);
        AppendLine(text, "      <frame src = \"" + body + "\" name=\"body\" scrolling=\"yes\" " + kFrameAttributes);
        AppendLine(text, "    </frameset>");
        AppendLine(text, "    <noframes>Frames not supported</noframes>");
    } else {
        AppendLine(text, "    <frame src = \"" + body + "\" name=\"body\" scrolling=\"auto\" " + kFrameAttributes);
    }
    AppendLine(text, "");
    // Closes the outer frameset under the same condition that opened it; the inner one has already
    // been closed in its own branch.
    if (outer) {
        AppendLine(text, "  </frameset>");
    }
    AppendLine(text, "</html>");
    AppendLine(text, "");
    return text;
}

std::string HtmlTopPage(const THTMLDocument& page) {
    const TZNAO_HTML& html = page.Html();
    // The order matters: the title functions open the body, the menu goes inside it, and the
    // closing tags come last.
    std::string text = html.WritePageHead();
    if (html.Css()) {
        AppendTitleWithCss(text, page);
    } else {
        AppendTitleWithoutCss(text, page);
    }
    // A report with one document has nowhere else to go, so it gets the title without a menu.
    if (html.CountDocuments() > 1) {
        AppendPageMenu(text, page);
    }
    AppendLine(text, "</body>");
    AppendLine(text, "</html>");
    return text;
}

// A page without bookmarks is still a complete document with an empty body, so the left frame has
// something to load.
std::string HtmlLeftPage(const THTMLDocument& page) {
    const TZNAO_HTML& html = page.Html();
    const TBookMarks& marks = page.Bookmarks();
    std::string text = html.WritePageHead();
    if (html.Css()) {
        AppendLine(text, "<body class=\"leftPage\">");
    } else {
        AppendLine(text, "<body bgcolor=\"#EBEBEB\" link=\"#333333\" vlink=\"#333333\" alink=\"#FFFF00\"");
        AppendLine(text, "topmargin=\"10\" leftmargin=\"0\" marginheight=\"10\" marginwidth=\"0\">");
    }
    AppendLine(text, "");
    if (marks.Count() > 0 && html.Css()) {
        // With CSS the references are joined without breaks and added as one line, so spacing them
        // is left to the style and to ReferenceText.
        std::string links;
        for (int i = 0; i < marks.Count(); ++i) {
            links += marks.ReferenceText(i);
        }
        AppendLine(text, "<div class=\"bookmark\">");
        AppendLine(text, links);
        AppendLine(text, "</div>");
        AppendLine(text, "");
    } else if (marks.Count() > 0) {
        AppendLine(text, "<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\" width=\"500\">");
        AppendLine(text, "  <tr>");
        AppendLine(text, "    <td>");
        AppendLine(text, "      <font face=\"verdana\" size=\"2\">");
        AppendLine(text, "      &nbsp;&nbsp;");
        AppendLine(text, "");
        for (int i = 0; i < marks.Count(); ++i) {
            // Without CSS the break goes before every entry but the first, whose indent was
            // written ahead of the loop.
            if (i > 0) {
                AppendLine(text, "      <br>&nbsp;&nbsp;");
                AppendLine(text, "");
            }
            AppendLine(text, marks.ReferenceText(i));
        }
        AppendLine(text, "    </td>");
        AppendLine(text, "  </tr>");
        AppendLine(text, "</table>");
        AppendLine(text, "");
    }
    AppendLine(text, "</body>");
    // Added without AppendLine, so this page ends right after the tag, unlike the top page.
    text += "</html>";
    return text;
}

// Adds no body or closing tags of its own, so they have to come with BodyContent. The top and left
// pages write theirs after the same head.
std::string HtmlBodyPage(const THTMLDocument& page) {
    std::string text = page.Html().WritePageHead();
    text += page.BodyContent();
    text += "\r\n";
    return text;
}

void WriteHtmlBodyPage(const THTMLDocument& page, ScriptTextWriter& out) {
    // The head ends with its line break, so its lines are the text's first ones.
    out.Text(page.Html().WritePageHead());
    // Passes the body on line by line, so a long report needn't be joined into one string as in
    // HtmlBodyPage. The head has to be written first, because the writer receives the pieces in
    // file order.
    for (const std::string& line : page.Lines()) {
        out.Line(line, true);
    }
    out.Line("", false);
}

}  // namespace zentaro
