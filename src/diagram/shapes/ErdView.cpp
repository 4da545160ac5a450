#include "diagram/shapes/ErdView.h"

namespace zentaro {

ErdViewSettings ViewSettingsOf(const TSubmodel& submodel) {
    ErdViewSettings s;
    s.displayLevel = submodel.DISPLAYLEVEL;
    s.physicalView = submodel.PHYSICALVIEW;
    s.displayIndexes = submodel.DISPLAYINDEXES;
    s.syntaxHighlighting = submodel.SYNTAXHIGHLIGHTING;
    s.alignInColumns = submodel.ALIGNINCOLUMNS;
    s.fullRoleNames = submodel.FULLROLENAME;
    s.dictionaryTypes = submodel.DISPLAYUSERTYPE;
    s.straightLines = submodel.STRAIGHTRELATIONSHIPS;
    s.relationshipNames = submodel.DISPLAYRELNAMES;
    return s;
}

}  // namespace zentaro
