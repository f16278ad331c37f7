/*
 * Turns the open image into a folder of JSON files and back. On export, each table in
 * projectTables() gives one file of records, and project.json records the format version, the
 * program version and facts about the image. On import, planImport reads the folder's *.json files
 * with size limits, and planImportFiles checks project.json, lets each table turn its file into
 * changed bytes, and gathers every problem before refusing. It then merges all changes into one
 * write batch, together with the image's current bytes at those offsets. Nothing touches the image
 * until applyImport or the caller commits the plan's request.
 */
#include "project/text_project.h"

#include "core/checksum.h"
#include "core/editor_error.h"
#include "core/history_file.h"
#include "core/output_path.h"
#include "project/field_table.h"
#include "core/image_bytes.h"
#include "project/json_text.h"
#include "project/project_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <cmath>

namespace vantor {

namespace {

const QString projectFileName = QStringLiteral("project.json");
constexpr qint64 internalNameOffset = 0xFFC0;
// The most problems spelled out in a ProjectImportError message; the rest are only counted.
constexpr int shownProblems = 40;
// A bigger file is refused before it is read, and planImport also reads at most one byte past this
// to notice growth.
constexpr qint64 maxProjectFileSize = qint64(16) * 1024 * 1024;

QString programVersion()
{
    return QStringLiteral("%1.%2.%3").arg(VANTOR_VERSION_MAJOR).arg(VANTOR_VERSION_MINOR).arg(VANTOR_VERSION_PATCH);
}

QJsonObject projectInfo(const RomSession& session, const ImageBytes& image)
{
    QJsonObject info;
    info.insert(QStringLiteral("formatVersion"), projectFormatVersion);
    info.insert(QStringLiteral("programVersion"), programVersion());
    // True whenever the session reads the image past a copier header.
    info.insert(QStringLiteral("header"), session.headerOffset != 0);
    // The internal name is added only when the image holds all 16 bytes at that offset. The bytes
    // are taken as Latin-1, so every byte maps to one character.
    if (image.size() >= internalNameOffset + 16)
        info.insert(QStringLiteral("internalName"), QString::fromLatin1(image.mid(internalNameOffset, 16)));
    if (const std::optional<ChecksumState> state = checksumOf(image.rom())) {
        // The stored checksum is written as four uppercase hex digits, padded on the left: 0x1A2
        // becomes "01A2".
        info.insert(QStringLiteral("checksum"), QString::number(state->storedChecksum, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        info.insert(QStringLiteral("checksumCorrect"), state->isCorrect());
    }
    return info;
}

// A project written by a later version may mean something else by its fields.
void checkProjectInfo(const QByteArray& text)
{
    const QJsonDocument document = parseProjectJson(text, projectFileName);
    const QJsonValue version = document.object().value(QLatin1String("formatVersion"));
    // Compared as a double before any conversion: 1e308 has no integer to become.
    const double number = version.toDouble();
    // Rejects a missing or non-number version, fractions such as 1.5, and anything below 1. A NaN
    // fails the whole-number test because NaN never equals its own floor.
    if (!document.isObject() || !version.isDouble() || number != std::floor(number) || number < 1)
        throw EditorError(projectFileName + QStringLiteral(": formatVersion, a whole number, is missing"));
    // Versions older than or equal to this program's are read; with projectFormatVersion 1, a
    // version of 2 is refused here.
    if (number > projectFormatVersion) {
        throw EditorError(QStringLiteral("%1: format version %2 is newer than this program reads (%3)")
                              .arg(projectFileName, describeJson(version)).arg(projectFormatVersion));
    }
}

QString counted(int count, const char* one, const char* many)
{
    // Chooses the singular only for exactly 1: counted(1, "file", "files") gives "1 file", and 0
    // or 2 take the plural.
    return QStringLiteral("%1 %2").arg(QLocale::c().toString(count), QLatin1String(count == 1 ? one : many));
}

} // namespace

namespace {

// Every file, and how many records the table files hold.
ProjectFiles exportFiles(const RomSession& session, int* records)
{
    const ImageBytes image = ImageBytes::read(session);
    ProjectFiles files;
    for (const auto& table : projectTables()) {
        try {
            const QJsonArray array = table->exportRecords(image);
            if (records)
                *records += int(array.size());
            files[table->fileName()] = projectJsonText(QJsonDocument(array));
        } catch (const EditorError& error) {
            // The table's message is prefixed with its file name, so the user learns which table
            // could not be read.
            throw EditorError(QStringLiteral("%1: %2").arg(table->fileName(), error.message()));
        }
    }
    // project.json is built last from the same image snapshot as the tables.
    files[projectFileName] = projectJsonText(QJsonDocument(projectInfo(session, image)));
    return files;
}

} // namespace

ProjectFiles exportProjectFiles(const RomSession& session)
{
    return exportFiles(session, nullptr);
}

QString ExportSummary::text() const
{
    return QStringLiteral("%1 written to %2 (%3).").arg(counted(int(files.size()), "file", "files"), dir,
                                                        counted(records, "record", "records"));
}

// Refuses an empty path and an existing non-folder, telling apart the case where the path is the
// open image itself. Only after every file has been exported in memory does it create the folder,
// check each target, and write the files one by one.
ExportSummary exportProject(const RomSession& session, const QString& dir)
{
    if (dir.isEmpty())
        throw EditorError(QStringLiteral("No folder was given to export into."));
    const QFileInfo folder(dir);
    if (folder.exists() && !folder.isDir()) {
        if (folder.canonicalFilePath() == QFileInfo(session.romPath).canonicalFilePath())
            throw EditorError(QStringLiteral("%1 is the image itself; export into a folder.").arg(dir));
        throw EditorError(QStringLiteral("%1 is a file, not a folder.").arg(dir));
    }
    ExportSummary summary;
    summary.dir = dir;
    // Exported before mkpath, so a table that cannot be read leaves no new folder behind.
    const ProjectFiles files = exportFiles(session, &summary.records);
    if (!QDir().mkpath(dir))
        throw EditorError(QStringLiteral("The folder %1 cannot be made.").arg(dir));

    // The write order matches ExportSummary.files: tables in registry order, with project.json
    // last.
    QStringList order;
    for (const auto& table : projectTables())
        order << table->fileName();
    order << projectFileName;
    // Every file is checked before the first is written: a file in the folder that is (a link
    // to) the image or its history, or not a regular file, is never written through.
    for (const QString& name : order)
        checkOutputPath(QDir(dir).filePath(name), {session.romPath, historyPathFor(session.romPath)});
    for (const QString& name : order) {
        QSaveFile file(QDir(dir).filePath(name));
        const QByteArray& text = files.at(name);
        // QSaveFile writes to a temporary file and replaces the target only on commit. A failed or
        // short write therefore leaves that file as it was, while the files written before it
        // stay.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
            throw EditorError(QStringLiteral("%1 cannot be written: %2. The files before it were written.")
                                  .arg(QDir(dir).filePath(name), file.errorString()));
        }
        summary.files << name;
    }
    return summary;
}

QString ImportPlan::summary() const
{
    if (tables.empty())
        return QStringLiteral("Nothing to change.");
    QStringList parts;
    for (const TableSummary& table : tables) {
        parts << QStringLiteral("%1: %2, %3").arg(table.table, counted(table.records, "record", "records"),
                                                   counted(table.bytes, "byte", "bytes"));
    }
    return parts.join(QStringLiteral("; "));
}

// Keeps every problem in problems_, but the message lists only the first shownProblems. With 45
// problems it shows 40 lines and then "... and 5 more problems."
ProjectImportError::ProjectImportError(const QStringList& problems)
    : EditorError([&] {
          QStringList lines = problems.mid(0, shownProblems);
          if (problems.size() > shownProblems)
              lines << QStringLiteral("... and %1 more problems.").arg(problems.size() - shownProblems);
          return lines.join(QLatin1Char('\n'));
      }()),
      problems_(problems)
{
}

QString importName(const QString& dir)
{
    // The folder's own name, taken from its absolute path, so "mod/" and "./mod" both give "Import
    // mod". A root path has no name and falls back to the path as typed.
    const QString name = QFileInfo(QDir(dir).absolutePath()).fileName();
    return QStringLiteral("Import ") + (name.isEmpty() ? dir : name);
}

// Loads every *.json entry of the folder into memory, in name order, and plans from those bytes.
// Any entry that is not a regular file, or that is too large, stops the whole import before
// anything is planned.
ImportPlan planImport(const RomSession& session, const QString& dir)
{
    const QDir folder(dir);
    if (!QFileInfo(dir).isDir())
        throw EditorError(QStringLiteral("%1 is not a folder.").arg(dir));
    ProjectFiles files;
    // Devices, pipes and folders are listed too, so that they are refused by name, never read.
    const QStringList names = folder.entryList({QStringLiteral("*.json")},
                                               QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                               QDir::Name);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        const QFileInfo info(path);
        if (!info.isFile())
            throw EditorError(QStringLiteral("%1 is not a regular file (a folder, device, pipe or broken link); it was "
                                             "not read. Nothing was written.").arg(path));
        if (info.size() > maxProjectFileSize)
            throw EditorError(QStringLiteral("%1 has %2 bytes; a project file of more than 16 MiB is refused. Nothing "
                                             "was written.").arg(path).arg(info.size()));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw EditorError(QStringLiteral("%1 cannot be read: %2.").arg(path, file.errorString()));
        // Reads one byte past the limit, so a file that grew after its size was checked is caught
        // by the next test rather than silently cut short.
        files[name] = file.read(maxProjectFileSize + 1);
        if (files[name].size() > maxProjectFileSize)
            throw EditorError(QStringLiteral("%1 has grown past 16 MiB while being read. Nothing was written.").arg(path));
    }
    return planImportFiles(session, files, importName(dir));
}

ImportPlan planImportFiles(const RomSession& session, const ProjectFiles& files, const QString& what)
{
    ImportPlan plan;
    plan.request.what = what;
    // project.json is optional; when present, a bad or newer version stops the import before any
    // table is read.
    if (const auto info = files.find(projectFileName); info != files.end()) {
        try {
            checkProjectInfo(info->second);
        } catch (const EditorError& error) {
            throw ProjectImportError({error.message()});
        }
    }

    QStringList known{projectFileName};
    bool anyTable = false;
    for (const auto& table : projectTables()) {
        known << table->fileName();
        // At least one table file must be present, or there is nothing to import.
        anyTable = anyTable || files.count(table->fileName());
    }
    for (const auto& [name, text] : files) {
        if (!known.contains(name))
            plan.notes << QStringLiteral("%1 is not a project file; it was not read.").arg(name);
    }
    if (!anyTable) {
        // known starts with project.json, so removing the first entry leaves only the table file
        // names for the message.
        known.removeFirst();
        throw EditorError(QStringLiteral("There is nothing to import: none of %1 is there.").arg(known.join(QStringLiteral(", "))));
    }

    const ImageBytes image = ImageBytes::read(session);
    QStringList errors;
    // Sorted by offset, which the run building below relies on. insert keeps a value already at an
    // offset, so where two tables write the same byte, the one earlier in projectTables() order
    // keeps it.
    std::map<qint64, quint8> bytes;
    for (const auto& table : projectTables()) {
        const auto file = files.find(table->fileName());
        if (file == files.end())
            continue;
        TableChanges changes;
        try {
            const QJsonDocument document = parseProjectJson(file->second, table->fileName());
            if (!document.isArray()) {
                errors << table->fileName() + QStringLiteral(": a list of records is needed, one object a record");
                continue;
            }
            // importRecords appends its problems to `errors` rather than throwing, so every table
            // is checked and all problems are reported together.
            changes = table->importRecords(document.array(), image, errors);
        } catch (const EditorError& error) {
            errors << error.message();
            continue;
        }
        // A table whose file changes nothing is left out of the summary.
        if (changes.records.empty())
            continue;
        plan.tables.push_back({table->name(), int(changes.records.size()), changes.byteCount()});
        for (const auto& [index, record] : changes.records)
            bytes.insert(record.begin(), record.end());
    }
    // Any problem in any file refuses the whole import, so no table is half applied.
    if (!errors.isEmpty())
        throw ProjectImportError(errors);

    // What the image held at every byte to be written, run by run.
    LoadedBytes seen;
    qint64 runStart = -1;
    QByteArray run;
    for (const auto& [offset, value] : bytes) {
        plan.request.batch.writeByte(offset, value);
        // Starts a new run at every gap in the offsets. runStart begins at -1 with an empty run,
        // so the first offset always opens one. Offsets 10, 11, 12 and 20 give a run of 3 bytes at
        // 10 and a run of 1 byte at 20.
        if (runStart + run.size() != offset) {
            if (!run.isEmpty())
                seen.remember(runStart, run);
            runStart = offset;
            run.clear();
        }
        // Records what the image holds now at each offset, so the write can tell whether the file
        // changed after this plan was made.
        run += char(image.at(offset));
    }
    if (!run.isEmpty())
        seen.remember(runStart, run);
    plan.request.seen = seen;
    return plan;
}

WriteResult applyImport(const RomSession& session, const ImportPlan& plan)
{
    // An empty plan returns a default result without opening the image for writing.
    if (plan.isEmpty())
        return {};
    return writeImage(session, plan.request);
}

} // namespace vantor
