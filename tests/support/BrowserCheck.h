#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/RunProgram.h"

// Loads written HTML pages in headless Chromium, an independent reader of what the program writes.
namespace zentaro::testing {

bool BrowserAvailable();

struct BrowserCheck {
    ProgramResult run;               // the browser's exit code and output
    std::vector<std::string> lines;  // the harness's result lines; empty when it did not finish
};

// Walks every page reachable from the start pages (named relative to root) through frames and
// links of the file system, each in a frame of a harness page, in one browser run whose scratch
// files go to scratch. Result lines, in the order found, files named relative to root:
//   "OK page <file>"                        a page loaded and can be read
//   "TEXT <file> <n>"                       the page's body shows texts[n] (UTF-8)
//   "FAIL page <file> (linked from <file>)" a frame or link to a page that does not load
//   "FAIL image <src> in <file>"            an image that did not decode
//   "FAIL file <file> (linked from <file>)" a style sheet or other linked file that does not load
//   "FAIL anchor <file>#<name> (linked from <file>)"  no element of that name or id in the target
//   "EXTERNAL <address>"                    a link to another site, listed, not loaded
//   "DONE"
BrowserCheck CheckPagesInBrowser(const std::filesystem::path& root, const std::vector<std::string>& startPages,
                                 const std::filesystem::path& scratch, const std::vector<std::string>& texts = {});

struct BrowserShot {
    ProgramResult run;     // the browser's exit code and output
    bool written = false;  // the picture is in place and not empty
};

// A picture of the page as the browser shows it in a window of that size. The browser writes it
// into scratch; it replaces png in one step, so that a run of the same test beside this one never
// sees half a picture or takes this one's away.
BrowserShot ScreenshotInBrowser(const std::filesystem::path& page, const std::filesystem::path& png,
                                const std::filesystem::path& scratch, int width = 1024, int height = 768);

}  // namespace zentaro::testing
