// Lists the entities of the active model with the number of their columns on the "Log" page:
// walking the model's entities and reading their properties.
function Main() {
  if (typeof Model == 'undefined' || Model == null) {
    Log.Writeln('No model: run this script from a model window.');
    return;
  }
  var count = Model.EntityCount();
  for (var i = 0; i < count; i++) {
    var entity = Model.Entities(i);
    Log.Writeln(entity.Name + ': ' + entity.CountAttributes + ' columns');
  }
  Log.Writeln(count + ' entities');
}
