/*
 * Runs a headless browser over local HTML pages, either to check their links, images and texts or
 * to take a picture. For a check, a harness page is written to the scratch folder. Its script
 * loads the start pages in frames, follows links to further pages, and puts its findings into a
 * marked pre element at the end. The browser prints the finished document, from which ResultLines
 * takes the findings back out. Both ways share BrowserArgs and put their own options and the page
 * address after it.
 */
#include "support/BrowserCheck.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>

#include "model/xml/XmlEscape.h"

namespace zentaro::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBrowser = "chromium";

// Loads each page in a frame of its own, reads its document (a page that did not load gives the
// browser's error page, which the harness cannot read) and checks what it shows and links.
constexpr const char* kHarnessScript = R"js(
(async () => {
  const out = [];
  const docs = new Map();
  const queued = new Set();
  const queue = [];
  const anchors = [];
  const files = [];
  const show = (u) => decodeURIComponent(u.startsWith(base) ? u.substring(base.length) : u);
  const noHash = (u) => u.split('#')[0];
  const enqueue = (u, from) => {
    const key = noHash(u);
    if (!queued.has(key)) { queued.add(key); queue.push({url: key, from}); }
  };
  const load = (url) => new Promise((resolve) => {
    const frame = document.createElement('iframe');
    let settled = false;
    const finish = () => {
      if (settled) return;
      settled = true;
      let doc = null;
      try { doc = frame.contentDocument; } catch (e) { doc = null; }
      if (doc && noHash(doc.URL) !== url) doc = null;
      resolve(doc);
    };
    frame.onload = finish;
    setTimeout(finish, 10000);
    frame.src = url;
    document.body.appendChild(frame);
  });
  const fileLoads = (url) => new Promise((resolve) => {
    const xhr = new XMLHttpRequest();
    xhr.onload = () => resolve(true);
    xhr.onerror = () => resolve(false);
    try { xhr.open('GET', url); xhr.send(); } catch (e) { resolve(false); }
  });
  const isPage = (u) => /\.html?$/i.test(noHash(u));
  START_URLS.forEach((u) => enqueue(u, 'start'));
  while (queue.length) {
    const {url, from} = queue.shift();
    const doc = await load(url);
    if (!doc) { out.push('FAIL page ' + show(url) + ' (linked from ' + show(from) + ')'); continue; }
    docs.set(url, doc);
    out.push('OK page ' + show(url));
    const shown = doc.body ? doc.body.textContent : '';
    TEXTS.forEach((text, n) => { if (shown.includes(text)) out.push('TEXT ' + show(url) + ' ' + n); });
    for (const img of doc.querySelectorAll('img')) {
      if (!(img.complete && img.naturalWidth > 0)) out.push('FAIL image ' + img.getAttribute('src') + ' in ' + show(url));
    }
    for (const link of doc.querySelectorAll('link[href]')) {
      const target = new URL(link.getAttribute('href'), doc.URL);
      if (target.protocol !== 'file:') out.push('EXTERNAL ' + target.href); else files.push({url: target.href, from: url});
    }
    for (const frame of doc.querySelectorAll('frame[src], iframe[src]')) {
      enqueue(new URL(frame.getAttribute('src'), doc.URL).href, url);
    }
    for (const a of doc.querySelectorAll('a[href]')) {
      const target = new URL(a.getAttribute('href'), doc.URL);
      if (target.protocol !== 'file:') { out.push('EXTERNAL ' + target.href); continue; }
      if (isPage(target.href)) enqueue(target.href, url); else files.push({url: target.href, from: url});
      if (target.hash) anchors.push({url: noHash(target.href), name: decodeURIComponent(target.hash.substring(1)), from: url});
    }
  }
  for (const {url, from} of files) {
    if (!(await fileLoads(url))) out.push('FAIL file ' + show(url) + ' (linked from ' + show(from) + ')');
  }
  for (const {url, name, from} of anchors) {
    const doc = docs.get(url);
    if (doc && !(doc.getElementById(name) || doc.getElementsByName(name).length)) {
      out.push('FAIL anchor ' + show(url) + '#' + name + ' (linked from ' + show(from) + ')');
    }
  }
  out.push('DONE');
  const pre = document.createElement('pre');
  pre.id = 'zentaro-result';
  pre.textContent = out.join('\n');
  document.body.appendChild(pre);
})();
)js";

std::string FileUrl(const fs::path& file) {
    std::string url = "file://";
    // Unsigned, because isalnum must not get a negative value and a byte above 7F has to print as
    // two hex digits.
    for (const unsigned char c : fs::absolute(file).lexically_normal().string()) {
        if (std::isalnum(c) || std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            url += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing zero.
            char encoded[4];
            std::snprintf(encoded, sizeof encoded, "%%%02X", c);
            url += encoded;
        }
    }
    return url;
}

// A browser that hangs is stopped after a few minutes.
std::vector<std::string> BrowserArgs(const fs::path& scratch) {
    // The harness reads the documents of its frames, which the browser allows between local files
    // only with the file access option; without it each page would be reported as not loaded. The
    // profile lies in the scratch folder, apart from the user's own. The address must be added
    // last by the caller.
    return {"timeout",
            "300",
            kBrowser,
            "--headless",
            "--no-sandbox",
            "--disable-gpu",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--user-data-dir=" + (scratch / "browser-profile").string(),
            "--allow-file-access-from-files",
            "--virtual-time-budget=60000"};
}

// A JavaScript string literal of UTF-8 text; "<" is escaped so that no text ends the script.
std::string JsString(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (c == '<') {
            // A JavaScript \x takes exactly two digits, so a following letter such as "b" is not
            // drawn into the escape.
            literal += "\\x3c";
        } else if (c == '\n') {
            literal += "\\n";
        } else {
            literal += c;
        }
    }
    return literal + "\"";
}

// Returns the harness's findings line by line, or nothing when the element or its end is missing,
// as when the browser was stopped early. A finished run has "DONE" as its last line.
std::vector<std::string> ResultLines(const std::string& dom) {
    // Matches only the serialised element. The harness source in the same output writes the name
    // in single quotes, and the searched texts have their "<" escaped.
    const std::string open = "<pre id=\"zentaro-result\">";
    const size_t from = dom.find(open);
    const size_t to = from == std::string::npos ? from : dom.find("</pre>", from);
    std::vector<std::string> lines;
    if (to == std::string::npos) {
        return lines;
    }
    // The dumped document is markup, so characters such as "&" in the findings arrive escaped.
    const std::string text = XmlUnescape(dom.substr(from + open.size(), to - from - open.size()));
    size_t start = 0;
    // The comparison includes the end, so an empty text gives one empty line, and a text ending in
    // a line break gives an empty last line.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

bool BrowserAvailable() {
    return ProgramOnPath(kBrowser);
}

// The start pages are paths below root, and the findings name pages relative to it. A text that a
// page shows is reported by its index in texts, counted from 0.
BrowserCheck CheckPagesInBrowser(const fs::path& root, const std::vector<std::string>& startPages,
                                 const fs::path& scratch, const std::vector<std::string>& texts) {
    fs::create_directories(scratch);
    std::string starts;
    for (const std::string& page : startPages) {
        // The address can stand between plain quotes, since FileUrl has encoded quotes and
        // backslashes. The texts need JsString instead.
        starts += (starts.empty() ? "\"" : ", \"") + FileUrl(root / page) + "\"";
    }
    std::string shownTexts;
    for (const std::string& text : texts) {
        shownTexts += (shownTexts.empty() ? "" : ", ") + JsString(text);
    }
    const fs::path harness = scratch / "harness.html";
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before the browser reads it. The base ends in a slash, which leaves "a.html" when
    // the script cuts it off an address.
    std::ofstream(harness, std::ios::binary)
        << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><script>const base = \"" << FileUrl(root)
        << "/\";\n"
        << "const START_URLS = [" << starts << "];\n"
        << "const TEXTS = [" << shownTexts << "];" << kHarnessScript << "</script></body></html>";
    std::vector<std::string> args = BrowserArgs(scratch);
    args.push_back("--dump-dom");
    args.push_back(FileUrl(harness));
    BrowserCheck check;
    check.run = RunProgram(args, "");
    check.lines = ResultLines(check.run.output);
    return check;
}

// Draws into the scratch folder first and moves the picture to png only when there is one, so a
// failed run leaves an earlier png in place.
BrowserShot ScreenshotInBrowser(const fs::path& page, const fs::path& png, const fs::path& scratch, int width,
                                int height) {
    fs::create_directories(scratch);
    const fs::path drawn = fs::absolute(scratch / ("shot-" + png.filename().string()));
    std::error_code ec;
    // A picture from an earlier run would otherwise pass for the result of this one. That there
    // may be none to remove is no error, so ec is not looked at.
    fs::remove(drawn, ec);
    std::vector<std::string> args = BrowserArgs(scratch);
    args.push_back("--hide-scrollbars");
    args.push_back("--window-size=" + std::to_string(width) + "," + std::to_string(height));
    args.push_back("--screenshot=" + drawn.string());
    args.push_back(FileUrl(page));
    BrowserShot shot;
    shot.run = RunProgram(args, "");
    if (!fs::is_regular_file(drawn, ec) || fs::file_size(drawn, ec) == 0) {
        return shot;
    }
    // Beside the target first, so that the rename stays on one file system.
    fs::create_directories(png.parent_path(), ec);
    // The process number keeps two runs for the same target from writing to one temporary file.
    const fs::path beside = png.parent_path() / ("." + png.filename().string() + "." + std::to_string(::getpid()));
    // Copied, not renamed, since the scratch folder may be on another file system. If the target
    // folder could not be made, the copy fails and its error stays in ec.
    fs::copy_file(drawn, beside, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        // Replaces the target in one step, so a reader sees the old picture or the whole new one.
        fs::rename(beside, png, ec);
    }
    shot.written = !ec;
    if (ec) {
        // The browser itself may have succeeded, so the reason is added to its output, where the
        // caller can show it.
        shot.run.output += "\ncannot place " + png.string() + ": " + ec.message();
    }
    return shot;
}

}  // namespace zentaro::testing
