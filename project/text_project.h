#pragma once

#include "core/editor_error.h"
#include "core/image_write.h"
#include "core/rom_session.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace vantor {

// The text project: every table of the image as a JSON file (party.json, levels.json, shops.json,
// jobs.json, weapons.json, armour.json, items.json, spells.json, enemies.json, ai.json,
// formations.json, groups.json, zones.json, palettes.json) plus project.json, and back.
//
// The main window and vantor-cli both use these entry points:
//   export: exportProject(session, dir) writes the files and says what it wrote;
//   import: planImport(session, dir) reads and checks every file and works out every changed
//           byte without writing; show plan.summary(), ask, then write plan.request through the
//           one write path: commitWrite(context, source, plan.request) in a window (so every
//           window hears of it), applyImport(session, plan) elsewhere. An empty plan writes nothing.

constexpr int projectFormatVersion = 1;

// The files of a project by file name ("enemies.json"), as they are written.
using ProjectFiles = std::map<QString, QByteArray>;

// Every table of the image as JSON text, and project.json. The same image always gives the same
// bytes. Throws EditorError, naming the file, when a table cannot be read from the image.
ProjectFiles exportProjectFiles(const RomSession& session);

struct ExportSummary {
    QString dir;        // the folder written, as given
    QStringList files;  // the file names written, in table order, project.json last
    int records = 0;    // records in the table files

    QString text() const;  // "15 files written to mod (3,187 records)."
};

// Writes every file into `dir`, making the folder when it is missing; each file is replaced
// whole through QSaveFile. A `dir` that is a file, the image itself included, is refused, and
// nothing is written when a table cannot be read.
ExportSummary exportProject(const RomSession& session, const QString& dir);

struct TableSummary {
    QString table;  // "enemies"
    int records = 0;
    int bytes = 0;
};

struct ImportPlan {
    // Every changed byte in one batch, what = "Import DIR"; `seen` holds the bytes the plan was
    // worked out against, so a file changed since is not overwritten unasked.
    WriteRequest request;
    std::vector<TableSummary> tables;  // the tables with changes, in file order
    QStringList notes;                 // "notes.json is not a project file; it was not read."

    bool isEmpty() const { return request.batch.isEmpty(); }
    // "enemies: 3 records, 7 bytes; shops: 1 record, 2 bytes", or "Nothing to change."
    QString summary() const;
};

// The files do not validate. message() is every problem, one a line, each naming the file,
// the record and the field: "enemies.json: record 12 (Drip Bat): hp: 70000 is above 65535".
class ProjectImportError : public EditorError {
public:
    explicit ProjectImportError(const QStringList& problems);
    const QStringList& problems() const { return problems_; }

private:
    QStringList problems_;
};

// Reads the project files present in `dir` and works out the import; writes nothing. A field or
// record a file leaves out keeps the image's value. Throws ProjectImportError when anything in
// the files is wrong, EditorError when the folder or the image cannot be read.
ImportPlan planImport(const RomSession& session, const QString& dir);
// The same from files in memory; `what` names the write in the history ("Import mod").
ImportPlan planImportFiles(const RomSession& session, const ProjectFiles& files, const QString& what);
// "Import mod": the history's name of an import from `dir`.
QString importName(const QString& dir);

// Writes the plan through the one write path: one history entry, all or nothing.
WriteResult applyImport(const RomSession& session, const ImportPlan& plan);

} // namespace vantor
