// Sorts the entities of the active model by their number of columns, most first: a record list
// of "ObjectLists" with a text and a number property, sorted descending (entities with as many
// columns keep the model's order), written to the "Log" page.
function Main() {
  if (typeof Model == 'undefined' || Model == null) {
    Log.Writeln('No model: run this script from a model window.');
    return;
  }
  var list = ObjectLists.New();
  list.Name = 'Entities by columns';
  list.DefineProperty('Entity', 0);   // text
  list.DefineProperty('Columns', 2);  // integer
  for (var i = 0; i < Model.EntityCount(); i++) {
    var entity = Model.Entities(i);
    var record = list.New();
    record.Entity = entity.Name;
    record.Columns = entity.CountAttributes;
  }
  list.Descending = true;
  list.Sort('Columns');
  for (var j = 0; j < list.Count; j++) {
    var sorted = list.Objects(j);
    Log.Writeln(sorted.Columns + '  ' + sorted.Entity);
  }
}
