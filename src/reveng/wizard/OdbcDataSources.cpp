#include "reveng/wizard/OdbcDataSources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "model/common/Cp1250.h"
#include "project/files/TextFile.h"

namespace zentaro::reveng {

namespace {

// One [section] of an odbc.ini file with its lines as they stand (comments kept).
struct IniSection {
    std::string name;
    StringList lines;
};

// The lines before the first section, then the sections.
struct IniText {
    StringList head;
    std::vector<IniSection> sections;
};

IniText ReadIni(const std::filesystem::path& file) {
    IniText ini;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string trimmed = TrimBlanks(line);
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            ini.sections.push_back({TrimBlanks(trimmed.substr(1, trimmed.size() - 2)), {}});
        } else if (ini.sections.empty()) {
            ini.head.push_back(line);
        } else {
            ini.sections.back().lines.push_back(line);
        }
    }
    return ini;
}

std::string IniToText(const IniText& ini) {
    std::ostringstream out;
    for (const std::string& line : ini.head) {
        out << line << '\n';
    }
    for (const IniSection& section : ini.sections) {
        out << '[' << section.name << "]\n";
        for (const std::string& line : section.lines) {
            out << line << '\n';
        }
    }
    return out.str();
}

// The name=value lines of a section, trimmed, without comments.
StringList Values(const IniSection& section) {
    StringList values;
    for (const std::string& line : section.lines) {
        const std::string trimmed = TrimBlanks(line);
        const size_t eq = trimmed.find('=');
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#' || eq == std::string::npos) {
            continue;
        }
        values.push_back(TrimBlanks(trimmed.substr(0, eq)) + "=" + TrimBlanks(trimmed.substr(eq + 1)));
    }
    return values;
}

bool IsSection(const IniSection& section, std::string_view name) {
    return cp1250::SameTextAscii(section.name, name);
}

void AddSources(const std::filesystem::path& file, bool system, std::vector<OdbcDataSource>& sources) {
    for (const IniSection& section : ReadIni(file).sections) {
        if (IsSection(section, "ODBC Data Sources") || IsSection(section, "ODBC")) {
            continue;
        }
        OdbcDataSource source{section.name, {}, {}, system};
        for (const std::string& value : Values(section)) {
            if (cp1250::SameTextAscii(value.substr(0, value.find('=')), "Driver")) {
                source.driver = value.substr(value.find('=') + 1);
            } else {
                source.attributes.push_back(value);
            }
        }
        sources.push_back(std::move(source));
    }
}

void Refuse(const std::string& text, const char* what) {
    if (text.find_first_of("\r\n") != std::string::npos) {
        throw std::invalid_argument(std::string("The ") + what + " must be one line.");
    }
}

void CheckSource(const OdbcDataSource& source) {
    if (TrimBlanks(source.name).empty() || source.name.find_first_of("[]=") != std::string::npos) {
        throw std::invalid_argument("A data source name must not be empty nor hold [, ] or =.");
    }
    Refuse(source.name, "data source name");
    Refuse(source.driver, "driver");
    for (const std::string& attribute : source.attributes) {
        Refuse(attribute, "attribute");
        const size_t eq = attribute.find('=');
        if (eq == std::string::npos || TrimBlanks(attribute.substr(0, eq)).empty()) {
            throw std::invalid_argument("An attribute is written as name=value: " + attribute);
        }
    }
}

std::filesystem::path HomeFile(const char* name) {
    const char* home = std::getenv("HOME");
    return home != nullptr ? std::filesystem::path(home) / name : std::filesystem::path(name);
}

}  // namespace

OdbcIniFiles OdbcIniFiles::FromEnvironment() {
    OdbcIniFiles files;
    const char* user = std::getenv("ODBCINI");
    files.user = user != nullptr && *user != 0 ? std::filesystem::path(user) : HomeFile(".odbc.ini");
    const char* folder = std::getenv("ODBCSYSINI");
    const std::filesystem::path systemFolder = folder != nullptr && *folder != 0 ? folder : "/etc";
    files.system = systemFolder / "odbc.ini";
    files.drivers = systemFolder / "odbcinst.ini";
    return files;
}

std::vector<OdbcDataSource> ListOdbcDataSources(const OdbcIniFiles& files) {
    std::vector<OdbcDataSource> sources;
    AddSources(files.user, false, sources);
    if (files.system != files.user) {
        AddSources(files.system, true, sources);
    }
    return sources;
}

StringList ListOdbcDrivers(const OdbcIniFiles& files) {
    StringList drivers;
    for (const IniSection& section : ReadIni(files.drivers).sections) {
        if (!IsSection(section, "ODBC") && !IsSection(section, "ODBC Drivers")) {
            drivers.push_back(section.name);
        }
    }
    return drivers;
}

void SaveUserDataSource(const OdbcIniFiles& files, const OdbcDataSource& source, const std::string& replaced) {
    CheckSource(source);
    IniText ini = ReadIni(files.user);
    IniSection written{source.name, {"Driver=" + source.driver}};
    written.lines.insert(written.lines.end(), source.attributes.begin(), source.attributes.end());
    const std::string& old = replaced.empty() ? source.name : replaced;
    auto place = std::find_if(ini.sections.begin(), ini.sections.end(),
                              [&old](const IniSection& s) { return IsSection(s, old); });
    if (place != ini.sections.end()) {
        *place = std::move(written);
    } else {
        ini.sections.push_back(std::move(written));
    }
    SaveTextFileAtomically(files.user, IniToText(ini));
}

void RemoveUserDataSource(const OdbcIniFiles& files, const std::string& name) {
    IniText ini = ReadIni(files.user);
    const auto removed = std::erase_if(ini.sections, [&name](const IniSection& s) { return IsSection(s, name); });
    if (removed != 0) {
        SaveTextFileAtomically(files.user, IniToText(ini));
    }
}

}  // namespace zentaro::reveng
