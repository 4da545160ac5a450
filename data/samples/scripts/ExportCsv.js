// Saves the entities of the active model with their columns as "entities.csv": a relative file
// name of TextStream.SaveToFile lands in the files folder of the settings.
function CsvField(value) {
  var text = String(value);
  if (/[",\r\n]/.test(text)) {
    return '"' + text.replace(/"/g, '""') + '"';
  }
  return text;
}

function Main() {
  if (typeof Model == 'undefined' || Model == null) {
    Log.Writeln('No model: run this script from a model window.');
    return;
  }
  TextStream.Clear();
  TextStream.Writeln('Entity,Column,Data type');
  var rows = 0;
  for (var i = 0; i < Model.EntityCount(); i++) {
    var entity = Model.Entities(i);
    for (var j = 0; j < entity.CountAttributes; j++) {
      var attribute = entity.Attributes(j);
      TextStream.Writeln([entity.TableName, attribute.ColName, attribute.SQLDataType].map(CsvField).join(','));
      rows++;
    }
  }
  TextStream.SaveToFile('entities.csv');
  Log.Writeln(rows + ' columns saved to entities.csv in the files folder');
}
