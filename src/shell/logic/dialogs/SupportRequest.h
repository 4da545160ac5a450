#pragma once

#include <optional>
#include <string>

namespace zentaro {

// The values a support request carries. The addresses are the program's own.
struct SupportRequest {
    static constexpr const char* kFormAddress = "https://www.kelvora.example/zentaro/support";
    static constexpr const char* kMailAddress = "support@kelvora.example";
    // The categories of the dialog's list, in list order.
    static constexpr const char* kCategories[] = {"Support", "Sales", "Bug reporting",
                                                  "New features request / suggestion", "Other question or comment"};

    std::string version;
    std::string templateVersion;
    std::string database;  // the chosen database's ID, "." for none
    std::string category;  // "sup", "sal", "bug", "sug", "oth"
    std::string subject;   // UTF-8
    std::string system;
};

// The codes: the category by its list index (an index outside the list gives "oth"), the
// database by its ID, and the system the program runs on ("lnx").
std::string SupportCategoryCode(int index);
std::string SupportDatabaseCode(std::optional<int> databaseId);
std::string SupportSystemCode();

}  // namespace zentaro
