#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "model/common/Text.h"
#include "model/xml/XmlZeroBytes.h"

namespace zentaro {

class ByteReader;
class ByteWriter;
class FileLock;
class TProjekt;

// Model files: the binary ".dm2" (also read as ".dmr" and ".DV2") and
// the XML ".dmx". The readers fill a freshly created model; what went wrong reaches the user
// in one error box and the caller frees the model. Damaged references found in a loaded model
// (attributes and relationships of entities that are not there) are shown as one warning.
//
// The reader by the extension: ".dmx" (blanks and letter case ignored) XML, anything else
// binary. False after a failure, which was shown.
bool LoadModelFile(TProjekt& project, const std::filesystem::path& file);
// The binary file, then the steps after loading: orphan removal, FileName, the file lock,
// placement repair and update, upgrades by the file's program version. Zero bytes left out of
// its texts are shown as one warning.
bool LoadFromFile(TProjekt& project, const std::filesystem::path& file);
// The read loop over a whole binary file (sections in any order), then the target database,
// the model's variables and the lists' next IDs. Throws on any failure (LoadError for a damaged
// stream, EDefinitionNotFound for an unknown database ...); nothing is shown.
void LoadFromStream(TProjekt& project, std::span<const uint8_t> data);
// LoadFromStream, then RemoveOrphanAttributes.
void LoadFromMemory(TProjekt& project, std::span<const uint8_t> data);
// One tag of the project section; an unknown tag is a load error naming TProjekt.
void ReadProjectTag(TProjekt& project, ByteReader& reader, uint16_t tag);
// The whole binary file: MODIFIED of the title block becomes now, every attribute runs its
// before-save step. A DATABASEID outside 0 .. 65535 (the file keeps 16 bits) throws
// EModelFileError before anything is written. Texts of more than 10000 characters are stored
// cut, as the format demands; cutTexts, when given, receives one line per cut field
// ("Entity \"Order\": DESCRIPTION").
void WriteToStream(TProjekt& project, ByteWriter& writer, StringList* cutTexts = nullptr);
// Saves under that name, XML for ".dmx" and binary otherwise: asks before writing over a
// read-only file, keeps a backup ("model.~m2") when BackupOnSave and the global option say so,
// writes a temporary file and renames it over the target, then clears the modified flag. A
// binary file that would cut texts asks first: Yes writes the XML file of the same name with
// ".dmx" instead, No writes the texts cut and leaves the model modified, Cancel writes nothing.
// A file another program holds locked is not written. Whatever fails leaves the old file, the
// modified flag and the lock as they were, is shown, and answers false. Objects an XML file
// cannot hold are shown as a warning after the save. FileName is not changed (written receives
// the file actually written). Saving the model's own file keeps its lock all through: the new
// file is locked before it replaces the old one, and the model holds it afterwards also where it
// held none before (a file name given since, a file missing at loading). writtenLock, when given
// and the model may lock files, receives the lock of another file written, taken before it
// appeared under its name (a caller that makes the model go by that file hands it over with
// TProjekt::TakeFileLock).
bool SaveModelToFile(TProjekt& project, const std::filesystem::path& file, std::filesystem::path* written = nullptr,
                     FileLock* writtenLock = nullptr);
// The model goes by that file from now on (a script's or a client's "ModelFileName"); nothing is
// loaded or saved. The lock of the file it went by is let go, so that the next save of the model
// checks the new file as a save under another name does (a file another program holds is not
// written) and then locks it.
void SetModelFileName(TProjekt& project, const std::filesystem::path& file);
// The XML file alone, written atomically (no question, backup, events or flags). Throws
// EFileError when it cannot be written.
void SaveToXmlFile(TProjekt& project, const std::filesystem::path& file, StringList* notWritten = nullptr);
// The XML file's lines, header first. notWritten, when given, receives one line per object the
// tree has no place for (an attribute of a missing entity, a DFD object on a missing level ...).
void WriteXml(TProjekt& project, StringList& lines, StringList* notWritten = nullptr);
// The same lines as one text, each line ended by CR LF (the file's bytes).
std::string WriteXmlText(TProjekt& project, StringList* notWritten = nullptr);
// The XML file, then the steps after loading (orphan removal, target database, placements,
// upgrades, next IDs, the model's variables); the model gets no FileName and no lock. Zero bytes
// left out of its texts are shown as one warning.
bool LoadFromXmlFile(TProjekt& project, const std::filesystem::path& file);
// Its work, the file read in parts of chunkSize bytes; throws on any failure, shows nothing.
// Answers the zero bytes left out of the texts.
XmlZeroBytes LoadFromXmlFileInParts(TProjekt& project, const std::filesystem::path& file, size_t chunkSize);
// LoadFromXmlFile's work on a text; throws on any failure, shows nothing.
XmlZeroBytes LoadFromXmlText(TProjekt& project, std::string text);
// Attributes whose entity is missing and relationships whose parent or child is missing, one
// line each; empty for a sound model.
StringList FindDamagedReferences(const TProjekt& project);

}  // namespace zentaro
