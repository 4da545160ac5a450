#pragma once

namespace zentaro {

class TProjekt;
class TSchema;

// Builds the content of a new model from the schema's records: dictionary types, the selected
// tables as entities with their attributes, indexes, keys, relationships and checks, code and
// text objects, users, roles and permissions, the two scripts. The project's target database is
// set. The records keep two changes: the column ordinals and the sorted order of the key, column
// and index lists. ERVFatalError, ERVNoFatalError (logged when made) or the model's own errors
// stop it with the project half built.
void ConvertToModel(TSchema& schema, TProjekt& project);

}  // namespace zentaro
