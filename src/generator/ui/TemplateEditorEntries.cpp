/*
 * Keeps one set of dialog slots, built empty on first use.
 */
#include "generator/ui/TemplateEditorEntries.h"

namespace zentaro {

TemplateEditorEntries& TemplateEditorDialogs() {
    static TemplateEditorEntries entries;
    return entries;
}

}  // namespace zentaro
